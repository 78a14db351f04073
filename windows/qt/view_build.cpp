// SPDX-License-Identifier: GPL-3.0-or-later
// Building the windows from their design tables: a FormWindow for each, and
// one widget per control at its twip place.

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWindow>
#include <limits>

#include "assets/assets.h"
#include "language/catalogue.h"
#include "language/language.h"
#include "textbox/text_box.h"
#include "windows/qt/accessibility.h"
#include "windows/qt/label.h"
#include "windows/qt/look.h"
#include "windows/qt/read_only_text.h"
#include "windows/qt/view.h"

namespace contabrio::view {
namespace {

// Pixels between a several-line box's frame and its text: half Qt's default,
// as close to the frame as a one-line box sets its text.
constexpr int kTextMargin = 2;

}  // namespace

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
    QWidget* parent =
        c.parent >= 0 ? qobject_cast<QWidget*>(built.controls[c.parent]) : window.Client();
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
          // A text of several lines is shown read-only alone.
          auto* edit = c.has(flag::kReadOnly) ? new ReadOnlyText(parent) : new QTextEdit(parent);
          edit->setAcceptRichText(false);
          edit->setLineWrapMode(QTextEdit::NoWrap);
          edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          edit->document()->setDocumentMargin(kTextMargin);
          widget = edit;
        } else {
          auto* edit = new TextBox(parent);
          edit->setMaxLength(c.maxLength > 0 ? c.maxLength : std::numeric_limits<int>::max());
          edit->setReadOnly(c.has(flag::kReadOnly));
          edit->setAlignment(AlignmentFor(c.align));
          edit->setCaptions([this](TextBox::Command command) {
            return EditCaption(command, language::ItalianTest(model_));
          });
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
    if (c.font)
      widget->setFont(ToFont(*c.font));
    else if (design.font)
      widget->setFont(ToFont(*design.font));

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

QString View::EditCaption(TextBox::Command command, bool italian) {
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
  return pair ? ToQString(pair->in(italian)) : QString();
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
