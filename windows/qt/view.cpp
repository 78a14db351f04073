#include "windows/qt/view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <span>

#ifdef Q_OS_WIN
#ifndef NOMINMAX  // MinGW's C++ library defines it already
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "assets/assets.h"
#include "language/catalogue.h"
#include "language/language.h"
#include "windows/qt/label.h"
#include "windows/qt/look.h"

namespace contabrio::view {
namespace {

std::size_t Index(WindowId window) { return static_cast<std::size_t>(window); }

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

Qt::Alignment AlignmentFor(Align align) {
  switch (align) {
    case Align::Left:
      return Qt::AlignLeft;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Center:
      return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

// Who names each text box for a screen reader: the label beside it, or for
// the answer box the whole question.
struct BoxName {
  ControlId box;
  std::vector<ControlId> labels;
};
const std::vector<BoxName>& BoxNames() {
  static const std::vector<BoxName> names = {
      {F_Principale::T_Nome, {F_Principale::L_Nome}},
      {F_Principale::T_Difficolta, {F_Principale::L_Difficolta}},
      {F_Principale::T_Numero, {F_Principale::L_Numero}},
      {F_Imput::T_valore,
       {F_Imput::L_Quanto, F_Imput::T_I1, F_Imput::T_Simbolo, F_Imput::T_I2}},
  };
  return names;
}

// The author text is kept with CR LF line ends; Qt's documents want LF.
QString PlainLines(const std::string& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

void SetPlainLines(QTextEdit& edit, const std::string& text, Qt::Alignment alignment) {
  edit.setPlainText(PlainLines(text));
  QTextCursor all(edit.document());
  all.select(QTextCursor::Document);
  QTextBlockFormat lines;
  lines.setAlignment(alignment);
  all.mergeBlockFormat(lines);
  edit.moveCursor(QTextCursor::Start);
}

}  // namespace

// ---------------------------------------------------------------- FormWindow

FormWindow::FormWindow(View& view, const WindowDesign& design)
    : QWidget(nullptr, FlagsFor(design)), view_(view), design_(design) {
  setObjectName(ToQString(design.name));
  setWindowTitle(ToQString(design.caption));
  if (design.id != WindowId::F_Principale) setWindowModality(Qt::ApplicationModal);
  if (design.icon) {
    // The 32, 48 and 64 pixel images only. On X11 every image of the window
    // icon is decoded and sent with the window, and the window manager reads
    // them all before it maps it: the 128 and 256 pixel ones held the main
    // window back by 7 ms. Launchers and task bars draw the installed theme
    // icon, which has every size.
    QIcon icon;
    for (std::string_view path : std::span(assets::kWindowIcon).first(3))
      icon.addFile(ToQString(path));
    setWindowIcon(icon);
  }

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
  show();
  raise();
  activateWindow();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Closing goes through the model: for the main window it runs Form_Unload,
  // which ends the program; the other windows are hidden by the model.
  WindowModel& model = view_.Model();
  if (model.Ended()) {
    event->accept();
    return;
  }
  event->ignore();
  model.PlayerClose(design_.id);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A window that cannot be moved goes back where it was put; the window
  // manager may still let the player drag it.
  if (pinned_ && isVisible() && pos() != *pinned_)
    QTimer::singleShot(0, this, [this] {
      if (pinned_ && pos() != *pinned_) move(*pinned_);
    });
}

#ifdef Q_OS_WIN
bool FormWindow::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
  // Windows: refuse the system's move command, whether from the title bar
  // or the keyboard, for a window that cannot be moved.
  if (pinned_ && type == "windows_generic_MSG") {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MOVE) {
      *result = 0;
      return true;
    }
  }
  return QWidget::nativeEvent(type, message, result);
}
#endif

// ---------------------------------------------------------------------- View

View::View(WindowModel& model) : model_(model) {
  static const bool standIns = (InstallFontStandIns(), true);
  Q_UNUSED(standIns);
  model_.SetObserver(this);
  connect(qApp, &QApplication::focusChanged, this, &View::OnFocusChanged);
}

View::~View() {
  disconnect(qApp, nullptr, this, nullptr);
  model_.SetObserver(nullptr);
  // The main window goes last: the author window is transient for it.
  for (std::size_t i = windows_.size(); i-- > 0;) windows_[i].window.reset();
}

View::Built* View::Find(WindowId window) {
  Built& b = windows_[Index(window)];
  return b.window ? &b : nullptr;
}

const View::Built* View::Find(WindowId window) const {
  const Built& b = windows_[Index(window)];
  return b.window ? &b : nullptr;
}

FormWindow* View::Window(WindowId window) const {
  const Built* b = Find(window);
  return b ? b->window.get() : nullptr;
}

QWidget* View::Widget(ControlId control) const {
  const Built* b = Find(control.window);
  if (!b || control.index >= b->controls.size()) return nullptr;
  return qobject_cast<QWidget*>(b->controls[control.index]);
}

QAction* View::Action(ControlId menuItem) const {
  const Built* b = Find(menuItem.window);
  if (!b || menuItem.index >= b->controls.size()) return nullptr;
  return qobject_cast<QAction*>(b->controls[menuItem.index]);
}

QMenu* View::Menu(ControlId menu) const {
  return qobject_cast<QMenu*>(Widget(menu));
}

FormWindow& View::Build(WindowId id) {
  Built& built = windows_[Index(id)];
  if (built.window) return *built.window;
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
    QPixmap mascot(ToQString(assets::kMascot));
    picture_->setPixmap(mascot);
    picture_->setGeometry(0, 0, assets::kMascotWidth, assets::kMascotHeight);
  }
  BuildControls(window, built);
  SetTabOrder(design, built);

  // Everything the model holds now, caption first.
  if (model_.Exists(id)) {
    window.setWindowTitle(ToQString(model_.Caption(id)));
    for (std::uint8_t i = 0; i < design.controls.size(); ++i) Refresh({id, i});
  }
  window.layout()->activate();
  return window;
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
          edit->document()->setDocumentMargin(2);
          if (c.has(flag::kReadOnly)) {
            edit->setReadOnly(true);
            // The caret can be placed and text selected, by mouse and keys.
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                          Qt::TextSelectableByKeyboard);
          }
          widget = edit;
        } else {
          auto* edit = new QLineEdit(parent);
          edit->setMaxLength(c.maxLength > 0 ? c.maxLength : std::numeric_limits<int>::max());
          edit->setReadOnly(c.has(flag::kReadOnly));
          connect(edit, &QLineEdit::textEdited, this, [this, id] { OnTextEdited(id); });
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
        auto* frame = new QFrame(parent);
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
    if (c.pointer != Pointer::Standard) widget->setCursor(ToCursor(c.pointer));
    Watch(widget);
  }
  // Text boxes are drawn over the labels they stand in.
  for (std::uint8_t i = 0; i < design.controls.size(); ++i)
    if (design.controls[i].kind == ControlKind::TextBox)
      if (auto* w = qobject_cast<QWidget*>(built.controls[i])) w->raise();
}

void View::Watch(QWidget* widget) {
  widget->installEventFilter(this);
  if (auto* edit = qobject_cast<QTextEdit*>(widget)) edit->viewport()->installEventFilter(this);
}

void View::SetTabOrder(const WindowDesign& design, const Built& built) {
  // The option group is one stop, at the place of its first member; Qt lets
  // only the selected option of an exclusive group take the Tab.
  struct Stop {
    int place;
    int tab;
    QWidget* widget;
  };
  std::vector<Stop> stops;
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& c = design.controls[i];
    if (!c.takesFocus()) continue;
    int place = c.tabIndex;
    if (c.kind == ControlKind::OptionButton)
      for (const ControlDesign& other : design.controls)
        if (other.kind == ControlKind::OptionButton && other.parent == c.parent)
          place = std::min(place, other.tabIndex);
    stops.push_back({place, c.tabIndex, qobject_cast<QWidget*>(built.controls[i])});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.place != b.place ? a.place < b.place : a.tab < b.tab;
  });
  for (std::size_t i = 1; i < stops.size(); ++i)
    QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

std::optional<ControlId> View::ControlOf(const QObject* object) const {
  for (; object; object = object->parent()) {
    for (std::size_t w = 0; w < windows_.size(); ++w) {
      const auto& controls = windows_[w].controls;
      auto it = std::find(controls.begin(), controls.end(), object);
      if (it != controls.end())
        return ControlId{static_cast<WindowId>(w),
                         static_cast<std::uint8_t>(it - controls.begin())};
    }
    if (qobject_cast<const FormWindow*>(object)) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<WindowId> View::WindowOf(const QObject* object) const {
  for (; object; object = object->parent())
    if (auto* form = qobject_cast<const FormWindow*>(object)) return form->Id();
  return std::nullopt;
}

// ------------------------------------------------------- model -> widgets

void View::Refresh(ControlId id) {
  Built* built = Find(id.window);
  if (!built || !model_.Exists(id.window)) return;
  const ControlDesign& c = model_.Design(id);
  const std::string* content = model_.Peek(id);
  if (!content) return;
  QObject* object = built->controls[id.index];
  switch (c.kind) {
    case ControlKind::Label:
      static_cast<QLabel*>(object)->setText(ToQString(*content));
      if (c.has(flag::kAutoSize)) FitToText(id);
      RefreshNames(id.window);
      break;
    case ControlKind::TextBox:
      if (auto* line = qobject_cast<QLineEdit*>(object)) {
        // Writing back the text the player just typed would move the caret.
        QString text = ToQString(*content);
        if (line->text() != text) line->setText(text);
      } else if (auto* edit = qobject_cast<QTextEdit*>(object)) {
        if (edit->toPlainText() != PlainLines(*content)) SetPlainLines(*edit, *content, AlignmentFor(c.align));
      }
      break;
    case ControlKind::CommandButton:
      static_cast<QPushButton*>(object)->setText(ToQString(*content));
      break;
    case ControlKind::OptionButton:
      static_cast<QRadioButton*>(object)->setText(ToQString(*content));
      RefreshOptions(id.window);
      break;
    case ControlKind::Frame:
      // The frame shows no caption.
      break;
    case ControlKind::Menu:
      static_cast<QMenu*>(object)->setTitle(ToQString(*content));
      break;
    case ControlKind::MenuItem:
      static_cast<QAction*>(object)->setText(ToQString(*content));
      if (id == F_Principale::C_Lingua) RefreshNames(id.window);
      break;
  }
}

void View::RefreshOptions(WindowId window) {
  Built* built = Find(window);
  if (!built) return;
  const auto& controls = model_.Design(window).controls;
  // An exclusive group cannot uncheck its checked button: check the one the
  // model has selected, and Qt clears the rest.
  for (std::uint8_t i = 0; i < controls.size(); ++i)
    if (controls[i].kind == ControlKind::OptionButton && model_.Value({window, i}) == -1)
      static_cast<QRadioButton*>(built->controls[i])->setChecked(true);
}

void View::RefreshNames(WindowId window) {
  Built* built = Find(window);
  if (!built) return;
  for (const BoxName& name : BoxNames()) {
    if (name.box.window != window) continue;
    QStringList parts;
    for (ControlId label : name.labels)
      if (const std::string* caption = model_.Peek(label)) parts << ToQString(*caption);
    if (QWidget* box = Widget(name.box))
      box->setAccessibleName(parts.join(QLatin1Char(' ')).simplified());
  }
  if (window == WindowId::F_Principale && picture_) {
    picture_->setAccessibleName(
        ToQString(language::kMascotDescription.in(language::ItalianTest(model_))));
  }
}

void View::FitToText(ControlId id) {
  auto* label = qobject_cast<QLabel*>(Widget(id));
  if (!label) return;
  const ControlDesign& c = model_.Design(id);
  const QRect box = Pixels(c.box);
  const QSize fit = label->sizeHint();
  QRect r(box.topLeft(), fit);
  // A centred label keeps its centre, the others their left edge.
  if (c.align == Align::Center) r.moveLeft(box.center().x() - fit.width() / 2);
  else if (c.align == Align::Right) r.moveRight(box.right());
  label->setGeometry(r);
}

void View::WindowCaptionChanged(WindowId window) {
  if (FormWindow* w = Window(window)) w->setWindowTitle(ToQString(model_.Caption(window)));
}

void View::ControlChanged(ControlId control) { Refresh(control); }

void View::WindowShown(WindowId window) {
  // The other windows, their pictures and fonts are built the first time
  // they show, not when the model creates them.
  FormWindow& w = Build(window);
  if (std::optional<ControlId> focus = model_.Focus(); focus && focus->window == window)
    FocusMoved(*focus);
  w.ShowFromModel();
}

void View::WindowHidden(WindowId window) {
  FormWindow* w = Window(window);
  if (!w) return;
  w->hide();
  // The window under it takes input again.
  if (!model_.Ended())
    if (FormWindow* next = Window(model_.InputWindow()); next && next->isVisible())
      next->activateWindow();
}

void View::FocusMoved(ControlId control) {
  if (QWidget* w = Widget(control)) w->setFocus(Qt::OtherFocusReason);
}

void View::ProgramEnded() {
  for (Built& b : windows_)
    if (b.window) b.window->hide();
}

// ------------------------------------------------------- widgets -> model

void View::OnTextEdited(ControlId id) {
  auto* line = qobject_cast<QLineEdit*>(Widget(id));
  if (!line) return;
  QString text = line->text();
  // Qt's length limit counts UTF-16 units and can cut a character in two;
  // the half left over is no character and would reach the model as "?".
  if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
  model_.PlayerType(id, ToStdString(text));
  // The model may have refused or cut the text: show what it holds.
  Refresh(id);
}

void View::OnOptionClicked(ControlId id) {
  model_.PlayerSelect(id);
  RefreshOptions(id.window);
}

void View::OnFocusChanged(QWidget* /*old*/, QWidget* now) {
  if (!now || model_.Ended()) return;
  if (std::optional<ControlId> id = ControlOf(now)) model_.PlayerFocus(*id);
}

bool View::MainWindowShortcut(const QKeyEvent& key) {
  const Built* main = Find(WindowId::F_Principale);
  if (!main) return false;
  const QKeySequence pressed(key.keyCombination().key() |
                             (key.modifiers() & ~Qt::KeypadModifier));
  for (QObject* object : main->controls)
    if (auto* action = qobject_cast<QAction*>(object))
      if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
        action->trigger();
        return true;
      }
  return false;
}

bool View::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      std::optional<WindowId> window = WindowOf(watched);
      if (!window) break;
      auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      if (modifiers == Qt::NoModifier &&
          (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter presses the focused button, else the window's default one.
        if (std::optional<ControlId> id = ControlOf(watched)) model_.PlayerFocus(*id);
        model_.PlayerEnter(*window);
        return true;
      }
      if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Escape) {
        model_.PlayerEscape(*window);
        return true;
      }
      // A text box claims Ctrl+C for copying before the menu sees it: the
      // menu's keys win in the main window.
      if (*window == WindowId::F_Principale && MainWindowShortcut(*key)) return true;
      break;
    }
    case QEvent::ToolTip:
      // A control without a tooltip shows none, not its frame's.
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget && widget->toolTip().isEmpty() && ControlOf(watched))
        return true;
      break;
    case QEvent::MouseButtonPress:
      // A label's Click is a press and a release on it; the press also
      // reaches the client area under it, which must not forget it.
      if (auto* label = qobject_cast<QLabel*>(watched);
          label && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        pressed_ = label;
      break;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* label = qobject_cast<QLabel*>(watched);
      if (label && label == pressed_ && mouse->button() == Qt::LeftButton) {
        pressed_ = nullptr;
        if (label->rect().contains(mouse->position().toPoint()))
          if (std::optional<ControlId> id = ControlOf(label)) model_.PlayerClick(*id);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace contabrio::view
