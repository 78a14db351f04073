// SPDX-License-Identifier: GPL-3.0-or-later
// Building the windows from their design tables: a top-level window of the
// design's size and border, and one widget per control at its twip place.

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "assets/assets.h"
#include "language/catalogue.h"
#include "language/language.h"
#include "windows/qt/accessibility.h"
#include "windows/qt/label.h"
#include "windows/qt/look.h"
#include "windows/qt/text_box.h"
#include "windows/qt/view.h"
#include "windows/qt/window_manager.h"

namespace contabrio::view {
namespace {

Qt::WindowFlags FlagsFor(const WindowDesign& design) {
  switch (design.border) {
    case Border::None:
      return Qt::Window | Qt::FramelessWindowHint;
    case Border::FixedSingle:
      // A title bar and no button at all. A normal window rather than a
      // dialog: on X11 both get the same hints (move, no close), and only a
      // normal one keeps its taskbar button.
      return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::MSWindowsFixedSizeDialogHint;
    case Border::FixedDialog:
      return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  }
  return Qt::Window;
}

// Pixels between a several-line box's frame and its text: half Qt's default,
// as close to the frame as a one-line box sets its text.
constexpr int kTextMargin = 2;

}  // namespace

FormWindow::FormWindow(View& view, const WindowDesign& design)
    : QWidget(nullptr, FlagsFor(design)), view_(view), design_(design) {
  setObjectName(ToQString(design.name));
  setWindowTitle(ToQString(design.caption));
  if (design.modal) setWindowModality(Qt::ApplicationModal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  client_ = new QWidget(this);
  client_->setObjectName(objectName() + QStringLiteral(".client"));
  client_->setFixedSize(ClientSize(design));
  client_->setAutoFillBackground(true);
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, ToColor(design.background));
  client_->setPalette(palette);
  if (design.font) client_->setFont(ToFont(*design.font));
  layout->addWidget(client_);
}

QMenuBar* FormWindow::MenuBar() {
  if (!menuBar_) {
    // The menu bar keeps the system's font and colours, as menus do.
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
    // First of the window's children, as it is first on screen: a screen
    // reader finds the menu before the controls.
    menuBar_->lower();
  }
  return menuBar_;
}

void FormWindow::ShowFromModel() {
  if (!placed_) {
    placed_ = true;
    layout()->activate();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (QWidget* main = view_.Window(WindowId::F_Principale); main && main != this)
      screen = main->screen();
    QRect frame(QPoint(0, 0), size());
    if (screen) frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    if (!design_.movable) pinned_ = pos();
  }
  winId();
  if (!design_.movable) ForbidMoving(*windowHandle());
  show();
  // A window mapped for the first time comes up on top and with the input;
  // asking the window manager for that as well keeps it busy while the
  // first frame waits, so a new window asks once that frame is out
  // (View::FinishBuilding). A window shown again asks at once.
  if (view_.Finished(design_.id)) BringForward();
}

void FormWindow::BringForward() {
  raise();
  activateWindow();
}

FormWindow& View::Build(WindowId id) {
  FormWindow& window = Build(id, Finish::Now);
  FinishBuilding(id);
  return window;
}

FormWindow& View::Build(WindowId id, Finish finish) {
  Built& built = windows_[static_cast<std::size_t>(id)];
  if (built.window) return *built.window;
  built.finished = false;
  const WindowDesign& design = model_.Design(id);
  built.window = std::make_unique<FormWindow>(*this, design);
  FormWindow& window = *built.window;
  // A window without a taskbar button of its own belongs to the main window:
  // transient for it, not its child, so that it takes no icon from it.
  if (FormWindow* main = Window(WindowId::F_Principale); !design.taskbar && main) {
    window.winId();
    main->winId();
    window.windowHandle()->setTransientParent(main->windowHandle());
  }
  window.Client()->installEventFilter(this);

  if (design.mascot) {
    // Drawn first, so every control lies over it.
    picture_ = new QLabel(window.Client());
    picture_->setObjectName(QStringLiteral("Picture"));
    picture_->setPixmap(QPixmap(ToQString(assets::kMascot)));
    picture_->setGeometry(Pixels(*design.mascot));
  }
  BuildControls(window, built);
  SetTabOrder(design, built);
  // The labels that name a box are its buddies: a screen reader knows them
  // as its labels and reads them with the box, not once more on their own.
  for (std::uint8_t box = 0; box < design.controls.size(); ++box)
    for (std::uint8_t label : design.controls[box].namedBy)
      if (auto* namer = qobject_cast<QLabel*>(built.controls[label]))
        namer->setBuddy(qobject_cast<QWidget*>(built.controls[box]));
  if (design.description)
    for (std::uint8_t i = 0; i < design.controls.size(); ++i)
      if (design.controls[i].kind == ControlKind::Label)
        LabelTheWindow(qobject_cast<QWidget*>(built.controls[i]), &window);
  // In the main window, which shows as long as the program runs: in a
  // dialog, Orca says the dialog's title before each announcement.
  if (design.role == WindowRole::Main) announcement_ = new Announcement(window.Client());

  // Everything the model holds now, caption first.
  if (model_.Exists(id)) {
    window.setWindowTitle(ToQString(model_.Caption(id)));
    for (std::uint8_t i = 0; i < design.controls.size(); ++i) Refresh({id, i});
  }
  window.layout()->activate();
  if (finish == Finish::Now) FinishBuilding(id);
  return window;
}

void View::FinishBuilding(WindowId id) {
  Built& built = windows_[static_cast<std::size_t>(id)];
  if (!built.window || built.finished) return;
  built.finished = true;
  const WindowDesign& design = built.window->Design();
  if (design.icon) {
    QIcon icon;
    for (std::string_view path : assets::kWindowIcon) icon.addFile(ToQString(path));
    built.window->setWindowIcon(icon);
  }
  for (std::uint8_t i = 0; i < design.controls.size(); ++i)
    if (const Pointer pointer = design.controls[i].pointer; pointer != Pointer::Standard)
      if (auto* widget = qobject_cast<QWidget*>(built.controls[i]))
        widget->setCursor(ToCursor(pointer));
  // Only the window that takes the input comes forward: one shown before
  // another that covers it must not rise over that one.
  if (built.window->isVisible() && model_.InputWindow() == id) built.window->BringForward();
}

void View::BuildControls(FormWindow& window, Built& built) {
  const WindowDesign& design = window.Design();
  built.controls.assign(design.controls.size(), nullptr);
  for (std::uint8_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& c = design.controls[i];
    const ControlId id{design.id, i};
    QWidget* parent = c.parent >= 0 ? qobject_cast<QWidget*>(built.controls[c.parent])
                                    : window.Client();
    QWidget* widget = nullptr;
    QPalette palette;
    switch (c.kind) {
      case ControlKind::Label: {
        auto* label = new Label(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(AlignmentFor(c.align) | Qt::AlignTop);
        label->setWordWrap(c.has(flag::kWrap));
        widget = label;
        break;
      }
      case ControlKind::TextBox:
        if (c.has(flag::kMultiLine)) {
          auto* edit = new QTextEdit(parent);
          edit->setAcceptRichText(false);
          edit->setLineWrapMode(QTextEdit::NoWrap);
          edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          edit->document()->setDocumentMargin(kTextMargin);
          if (c.has(flag::kReadOnly)) {
            edit->setReadOnly(true);
            // The caret can be placed and text selected, by mouse and keys.
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                          Qt::TextSelectableByKeyboard);
          }
          widget = edit;
        } else {
          auto* edit = new TextBox(parent);
          edit->setMaxLength(c.maxLength > 0 ? c.maxLength : std::numeric_limits<int>::max());
          edit->setReadOnly(c.has(flag::kReadOnly));
          edit->setAlignment(AlignmentFor(c.align));
          edit->setCaptions([this](TextBox::Command command) { return EditCaption(command); });
          edit->setTakenKey([this, window = id.window](const QKeySequence& keys) {
            return MenuShortcutFor(window, keys) != nullptr;
          });
          connect(edit, &TextBox::textEdited, this, [this, id] { OnTextEdited(id); });
          widget = edit;
        }
        break;
      case ControlKind::CommandButton: {
        auto* button = new QPushButton(parent);
        // Enter and Esc go through the model, which knows the default and
        // cancel buttons; Qt's own default-button logic stays out.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, [this, id] { model_.PlayerClick(id); });
        widget = button;
        break;
      }
      case ControlKind::OptionButton: {
        auto* option = new QRadioButton(parent);
        option->setFocusPolicy(Qt::StrongFocus);
        connect(option, &QRadioButton::clicked, this, [this, id] { OnOptionClicked(id); });
        widget = option;
        break;
      }
      case ControlKind::Frame: {
        auto* frame = new Group(parent);
        frame->setFrameShape(c.has(flag::kNoBorder) ? QFrame::NoFrame : QFrame::Box);
        widget = frame;
        break;
      }
      case ControlKind::Menu: {
        QMenu* menu = window.MenuBar()->addMenu(ToQString(c.text));
        menu->setObjectName(ToQString(c.name));
        built.controls[i] = menu;
        continue;
      }
      case ControlKind::MenuItem: {
        auto* menu = qobject_cast<QMenu*>(built.controls[c.parent]);
        QAction* action = menu->addAction(ToQString(c.text));
        action->setObjectName(ToQString(c.name));
        if (!c.shortcut.empty())
          action->setShortcut(QKeySequence(ToQString(c.shortcut), QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, [this, id] { model_.PlayerClick(id); });
        built.controls[i] = action;
        continue;
      }
    }

    built.controls[i] = widget;
    widget->setObjectName(ToQString(c.name));
    widget->setGeometry(Pixels(c.box));
    if (c.font) widget->setFont(ToFont(*c.font));
    else if (design.font) widget->setFont(ToFont(*design.font));

    palette = widget->palette();
    if (c.foreground) {
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, ToColor(*c.foreground));
    }
    if (c.background) {
      // The role each kind paints its background with: Base for a text box,
      // Button for buttons (an option button keeps the white of its circle).
      palette.setColor(c.kind == ControlKind::TextBox ? QPalette::Base : widget->backgroundRole(),
                       ToColor(*c.background));
      widget->setAutoFillBackground(c.kind != ControlKind::TextBox &&
                                    c.kind != ControlKind::CommandButton &&
                                    !c.has(flag::kTransparent));
    }
    widget->setPalette(palette);
    if (!c.tooltip.empty()) widget->setToolTip(ToQString(c.tooltip));
    Watch(widget);
  }
}

QString View::EditCaption(TextBox::Command command) {
  const language::TextPair* pair = nullptr;
  switch (command) {
    case TextBox::Command::Undo: pair = &language::kUndo; break;
    case TextBox::Command::Redo: pair = &language::kRedo; break;
    case TextBox::Command::Cut: pair = &language::kCut; break;
    case TextBox::Command::Copy: pair = &language::kCopy; break;
    case TextBox::Command::Paste: pair = &language::kPaste; break;
    case TextBox::Command::Delete: pair = &language::kDelete; break;
    case TextBox::Command::SelectAll: pair = &language::kSelectAll; break;
  }
  return pair ? ToQString(pair->in(language::ItalianTest(model_))) : QString();
}

void View::Watch(QWidget* widget) {
  widget->installEventFilter(this);
  if (auto* edit = qobject_cast<QTextEdit*>(widget)) edit->viewport()->installEventFilter(this);
}

void View::SetTabOrder(const WindowDesign& design, const Built& built) {
  // Qt lets only the selected option of an exclusive group take the Tab, as
  // the order wants.
  QWidget* previous = nullptr;
  for (std::uint8_t i : TabStops(design)) {
    auto* widget = qobject_cast<QWidget*>(built.controls[i]);
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace contabrio::view
