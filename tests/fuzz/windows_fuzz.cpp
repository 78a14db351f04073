// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the real windows on Qt's offscreen platform: the program is started
// in its Qt view over the real message boxes, and the input is a list of
// what the player does, each sent through the window system as Qt delivers
// it. After every step the windows must show what the model holds, the
// model's rules must hold, and the program may have ended only by the menu's
// Chiudi, by closing the main window, or by Yes on the overflow prompt.
//
// The input is a list of steps, each an operation byte and its operands
// (a missing operand reads as 0):
//   op % 10 == 0  key k, modifiers m: kKeys[k % size] with m's bits 1 Shift,
//                 2 Ctrl, 4 Alt, 8 Meta, 16 Keypad
//             1  Enter            2  Esc        3  Tab (m & 1: Shift+Tab), m
//             4  a menu key b: 0 F1, 1 F2, 2 Ctrl+C, else Alt with a letter
//             5  typed text: a length n, then n bytes of UTF-8, one key each
//             6  pasted text: a length n, a repeat r, then n bytes, pasted
//                r + 1 times over (r == 255: over and over to 16 Ki units)
//             7  a click on control c of kAllControls (a menu item through
//                its menu), or on the open message box's button c
//             8  closing window w as a window manager would (5 and above:
//                the open message box)
//             9  a random value b for the next draws: b / 256, 255 the
//                largest float below 1
// An operation byte of 240 or more is instead, by (op - 240) % 4:
//             0  an input method's event to the focus widget: preedit and
//                commit (a length and bytes each), replacement start and
//                length (a signed byte each), an attribute (type, start,
//                length: bytes)
//             1  a screen reader's call on the focus widget: call c, two
//                offsets (signed 16-bit; -32768 and 32767 stand for the
//                int's limits), a text (a length and bytes); its edits go
//                to read-only texts too, which must refuse them
//             2  the mouse on control c of kAllControls: kind (double
//                click, triple click, drag, Shift+click, middle click,
//                right click), x and dx (signed bytes from the centre)
//             3  a key with a text of several characters (a length and
//                bytes), held down r more times
// Alt+F4, as a key of op 0, is the window manager's: it closes the window
// that has the keyboard (the author window has no other way out).
// A message box waits in its own loop, as in the real program: the steps
// that follow go to it until it closes; when the input ends it is answered
// with Esc.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt_platform.h"
#include "qt_key_event.h"
#include "quiet_qt.h"
#include "support/program_rules.h"
#include "textbox/text_box.h"
#include "view_matches_model.h"
#include "windows/designs.h"
#include "windows/qt/read_only_text.h"

namespace {

using namespace contabrio;

[[noreturn]] void Violated(const std::string& what, const std::vector<std::string>& steps) {
  std::fprintf(stderr, "VIOLATED: %s\n  after the steps:\n", what.c_str());
  for (const std::string& step : steps) std::fprintf(stderr, "    %s\n", step.c_str());
  std::abort();
}

constexpr Qt::Key kKeys[] = {
    Qt::Key_A,         Qt::Key_C,       Qt::Key_I,       Qt::Key_P,      Qt::Key_V,
    Qt::Key_X,         Qt::Key_Z,       Qt::Key_0,       Qt::Key_1,      Qt::Key_5,
    Qt::Key_9,         Qt::Key_Minus,   Qt::Key_Period,  Qt::Key_Comma,  Qt::Key_Space,
    Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Left,    Qt::Key_Right,  Qt::Key_Up,
    Qt::Key_Down,      Qt::Key_Home,    Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return,  Qt::Key_Enter,  Qt::Key_Escape,
    Qt::Key_F1,        Qt::Key_F2,      Qt::Key_F4,      Qt::Key_F10,    Qt::Key_Menu,
    Qt::Key_Insert,    Qt::Key_Alt,     Qt::Key_Control, Qt::Key_E,      Qt::Key_S,
};

Qt::KeyboardModifiers Modifiers(std::uint8_t bits) {
  Qt::KeyboardModifiers m;
  if (bits & 1) m |= Qt::ShiftModifier;
  if (bits & 2) m |= Qt::ControlModifier;
  if (bits & 4) m |= Qt::AltModifier;
  if (bits & 8) m |= Qt::MetaModifier;
  if (bits & 16) m |= Qt::KeypadModifier;
  return m;
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string_view Bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string_view bytes(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The real platform, with the random values from the input and the message
// boxes answered by the steps that follow.
class FuzzPlatform : public app::QtPlatform {
 public:
  FuzzPlatform() : QtPlatform([](const QUrl&) { return true; }) {}
  void SeedRandom() override {}
  float NextRandom() override { return random; }
  Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title) override;
  void EndProgram() override {
    ++endings;
    QtPlatform::EndProgram();
  }

  std::function<void(QMessageBox&)> whileShown;  // plays steps into the box
  float random = 0.5f;
  int endings = 0;
  bool yesToPrompt = false;  // the last prompt was answered Yes
};

Answer FuzzPlatform::MessageBox(std::string_view text, Buttons buttons, std::string_view title) {
  std::unique_ptr<QMessageBox> box = app::MakeMessageBox(text, buttons, title);
  QPointer<QMessageBox> guard(box.get());
  // The steps go in from inside the box's own loop, as the player's input
  // would reach it.
  QTimer::singleShot(0, box.get(), [this, guard] {
    if (guard) whileShown(*guard);
  });
  box->exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  QAbstractButton* pressed = box->clickedButton();
  yesToPrompt = pressed && box->buttonRole(pressed) == QMessageBox::YesRole;
  return yesToPrompt ? Answer::Yes : Answer::No;
}

class Session {
 public:
  Session(const std::uint8_t* data, std::size_t size)
      : input_(data, size), model_(windows::Program(), platform_), view_(model_) {
    platform_.whileShown = [this](QMessageBox& box) { PlayIntoBox(box); };
  }

  void Play() {
    model_.Start();
    ends_ = std::make_unique<EndWatch>(*this);
    Settle();
    Check();
    while (!input_.Done() && !model_.Ended()) {
      Before before = Take();
      Step(nullptr);
      Settle();
      CheckEnd(before);
      if (model_.Ended()) break;
      Check();
    }
    if (Tracing()) std::fprintf(stderr, "%s\n", model_.Ended() ? "ended" : "input done");
  }

  // CONTABRIO_FUZZ_TRACE=1 prints each step as it is played.
  static bool Tracing() {
    static const bool tracing = qEnvironmentVariableIsSet("CONTABRIO_FUZZ_TRACE");
    return tracing;
  }

 private:
  struct Before {
    bool mainTakesInput;
    int endings;
  };
  Before Take() {
    closesOfMain_ = 0;
    chiudi_ = 0;
    platform_.yesToPrompt = false;
    return {!model_.Ended() && model_.InputWindow() == WindowId::F_Principale &&
                model_.IsShown(WindowId::F_Principale),
            platform_.endings};
  }

  // Sees the two ways out that come from the window system: the main
  // window's close and the menu's Chiudi.
  struct EndWatch : QObject {
    explicit EndWatch(Session& s) : session(s) {
      if (view::FormWindow* main = s.view_.Window(WindowId::F_Principale))
        main->installEventFilter(this);
      if (QAction* chiudi = s.view_.Action(F_Principale::Cm_Chiudi))
        QObject::connect(chiudi, &QAction::triggered, this, [this] { ++session.chiudi_; });
    }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Close) ++session.closesOfMain_;
      return false;
    }
    Session& session;
  };

  void CheckEnd(const Before& before) {
    if (!model_.Ended()) {
      if (platform_.endings != before.endings)
        Violated("the platform ended, the model did not", steps_);
      if (platform_.yesToPrompt) Violated("Yes on the prompt did not end the program", steps_);
      return;
    }
    if (platform_.endings != before.endings + 1) Violated("the program did not end once", steps_);
    const bool menu = chiudi_ > 0 && before.mainTakesInput;
    const bool close = closesOfMain_ > 0 && before.mainTakesInput;
    if (!menu && !close && !platform_.yesToPrompt)
      Violated("the program ended another way", steps_);
    if (auto broken = rules::EndRuleBroken(model_)) Violated(*broken, steps_);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<QMenu*>(w))
        Violated(w->objectName().toStdString() + " is still on screen after the end", steps_);
  }

  void Check() {
    if (auto broken = rules::StateRuleBroken(model_)) Violated(*broken, steps_);
    if (auto differs = rules::ViewDiffers(view_, model_)) Violated(*differs, steps_);
    // The focus is the window's only once the window system has activated
    // it; a popup menu holds the keyboard while it is open, and the menu bar
    // while Alt walks it.
    view::FormWindow* input = view_.Window(model_.InputWindow());
    if (input && input->isActiveWindow() && !QApplication::activePopupWidget() &&
        !qobject_cast<QMenuBar*>(input->focusWidget()))
      if (auto differs = rules::FocusDiffers(view_, model_)) Violated(*differs, steps_);
  }

  // Lets the window system deliver what it queued: activation, focus, the
  // timers of no delay.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QWindow* KeyboardWindow() {
    if (QWindow* w = QGuiApplication::focusWindow()) return w;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->windowHandle();
    if (view::FormWindow* main = view_.Window(model_.InputWindow())) return main->windowHandle();
    return nullptr;
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = KeyboardWindow();
    if (!window) return;
    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
      // The window manager takes the key and closes the window.
      if (QWidget* top = QApplication::activePopupWidget()) {
        top->close();
      } else if (QWidget* active = QApplication::activeWindow()) {
        CloseWindow(active);
      }
      return;
    }
    QTest::keyClick(window, key, modifiers);
  }

  void TypeText(const QString& text) {
    // One key event per character, each with its text, as a keyboard layout
    // or an input method delivers it.
    for (qsizetype i = 0; i < text.size() && !model_.Ended();) {
      const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString character = text.mid(i, n);
      i += n;
      QWindow* window = KeyboardWindow();
      if (!window) return;
      qt_handleKeyEvent(window, QEvent::KeyPress, 0, Qt::NoModifier, character, false, 1);
      qt_handleKeyEvent(window, QEvent::KeyRelease, 0, Qt::NoModifier, character, false, 1);
    }
  }

  void Click(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    if (!top->isVisible() || !top->windowHandle()) return;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
  }

  void ClickControl(ControlId id) {
    switch (model_.Design(id).kind) {
      case ControlKind::Menu: OpenMenu(view_.Menu(id)); return;
      case ControlKind::MenuItem: {
        QAction* action = view_.Action(id);
        if (!action) return;
        const ControlDesign& item = model_.Design(id);
        QMenu* menu = view_.Menu({id.window, static_cast<std::uint8_t>(item.parent)});
        if (!menu) return;
        if (!menu->isVisible()) OpenMenu(menu);
        Settle();
        if (menu->isVisible()) Click(menu, menu->actionGeometry(action).center());
        return;
      }
      default:
        if (QWidget* widget = view_.Widget(id); widget && widget->isVisible())
          Click(widget, widget->rect().center());
    }
  }

  void OpenMenu(QMenu* menu) {
    if (!menu) return;
    auto* bar = qobject_cast<QMenuBar*>(menu->menuAction()->associatedObjects().value(0));
    for (QObject* o : menu->menuAction()->associatedObjects())
      if (auto* b = qobject_cast<QMenuBar*>(o)) bar = b;
    if (bar && bar->isVisible()) Click(bar, bar->actionGeometry(menu->menuAction()).center());
  }

  void CloseWindow(QWidget* window) {
    // What a window manager's close does: a close event that the window
    // may refuse. Qt itself lets none through to a window that a modal one
    // blocks.
    if (!window->isVisible()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window) return;
    window->close();
  }

  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
  }

  static QString Shown(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  static std::string Printable(std::string_view bytes) {
    std::string shown;
    for (unsigned char c : bytes.substr(0, 40)) {
      if (c >= 0x20 && c < 0x7F && c != '\\') {
        shown += static_cast<char>(c);
      } else {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
        shown += buffer;
      }
    }
    if (bytes.size() > 40) shown += "... (" + std::to_string(bytes.size()) + " bytes)";
    return shown;
  }

  // One step of the input; `box` is the message box it goes to, if one is
  // open.
  void Step(QMessageBox* box) {
    const std::uint8_t raw = input_.Byte();
    if (raw >= 240) {
      MoreStep(raw - 240);
      return;
    }
    const std::uint8_t op = raw % 10;
    switch (op) {
      case 0: {
        const Qt::Key key = kKeys[input_.Byte() % std::size(kKeys)];
        const Qt::KeyboardModifiers modifiers = Modifiers(input_.Byte());
        Note("key " + QKeySequence(key | modifiers).toString().toStdString());
        Key(key, modifiers);
        break;
      }
      case 1:
        Note("Enter");
        Key(Qt::Key_Return, Qt::NoModifier);
        break;
      case 2:
        Note("Esc");
        Key(Qt::Key_Escape, Qt::NoModifier);
        break;
      case 3: {
        const bool back = input_.Byte() & 1;
        Note(back ? "Shift+Tab" : "Tab");
        Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        break;
      }
      case 4: {
        const std::uint8_t b = input_.Byte();
        if (b == 0) {
          Note("F1");
          Key(Qt::Key_F1, Qt::NoModifier);
        } else if (b == 1) {
          Note("F2");
          Key(Qt::Key_F2, Qt::NoModifier);
        } else if (b == 2) {
          Note("Ctrl+C");
          Key(Qt::Key_C, Qt::ControlModifier);
        } else {
          const auto letter = static_cast<Qt::Key>(Qt::Key_A + b % 26);
          Note("Alt+" + std::string(1, static_cast<char>('A' + b % 26)));
          Key(letter, Qt::AltModifier);
        }
        break;
      }
      case 5: {
        const std::string_view bytes = input_.Bytes(input_.Byte());
        Note("type \"" + Printable(bytes) + "\"");
        TypeText(Shown(bytes));
        break;
      }
      case 6: {
        const std::size_t length = input_.Byte();
        const std::uint8_t repeat = input_.Byte();
        const QString piece = Shown(input_.Bytes(length));
        QString text;
        if (repeat == 255 && !piece.isEmpty()) {
          while (text.size() < (1 << 14)) text += piece;
        } else {
          for (int i = 0; i <= repeat; ++i) text += piece;
        }
        Note("paste \"" + Printable(piece.toStdString()) + "\" x" + std::to_string(repeat + 1) +
             " (" + std::to_string(text.size()) + " units)");
        Paste(text);
        break;
      }
      case 7: {
        const std::uint8_t c = input_.Byte();
        if (box) {
          const QList<QAbstractButton*> buttons = box->buttons();
          QAbstractButton* button = buttons.value(c % std::max<qsizetype>(1, buttons.size()));
          Note("click the box's " +
               (button ? button->text().toStdString() : std::string("nothing")));
          if (button) Click(button, button->rect().center());
          break;
        }
        const NamedControl& control = kAllControls[c % std::size(kAllControls)];
        Note("click " + std::string(control.name));
        ClickControl(control.id);
        break;
      }
      case 8: {
        const std::uint8_t w = input_.Byte();
        if (w % 8 >= kWindowCount) {
          Note("close the message box");
          if (box) CloseWindow(box);
          break;
        }
        const auto id = static_cast<WindowId>(w % 8);
        Note("close " + std::string(model_.Design(id).name));
        if (view::FormWindow* window = view_.Window(id)) CloseWindow(window);
        break;
      }
      case 9: {
        const std::uint8_t b = input_.Byte();
        platform_.random = b == 255 ? 0x1.fffffep-1f : static_cast<float>(b) / 256.0f;
        Note("random " + std::to_string(platform_.random));
        break;
      }
    }
  }

  static int Signed(std::uint8_t b) { return static_cast<std::int8_t>(b); }

  // The input methods, screen readers, mouse and keys beyond the plain ones.
  void MoreStep(std::uint8_t kind) {
    QWidget* focus = QApplication::focusWidget();
    switch (kind % 4) {
      case 0: {
        const QString preedit = Shown(input_.Bytes(input_.Byte()));
        const QString commit = Shown(input_.Bytes(input_.Byte()));
        const int from = Signed(input_.Byte()), length = Signed(input_.Byte());
        const std::uint8_t type = input_.Byte();
        const int start = Signed(input_.Byte()), span = Signed(input_.Byte());
        Note("input method \"" + preedit.toStdString() + "\" commit \"" + commit.toStdString() +
             "\" at " + std::to_string(from) + "+" + std::to_string(length));
        if (!focus) return;
        QList<QInputMethodEvent::Attribute> attributes;
        if (type % 3 == 1) attributes.append({QInputMethodEvent::Cursor, start, span});
        if (type % 3 == 2) attributes.append({QInputMethodEvent::Selection, start, span});
        QInputMethodEvent e(preedit, attributes);
        e.setCommitString(commit, from, length);
        QCoreApplication::sendEvent(focus, &e);
        break;
      }
      case 1: {
        const std::uint8_t call = input_.Byte() % 12;
        const auto offset = [](int n) {
          return n == -32768  ? std::numeric_limits<int>::min()
                 : n == 32767 ? std::numeric_limits<int>::max()
                              : n;
        };
        const int a = offset(static_cast<std::int16_t>(input_.Byte() | (input_.Byte() << 8)));
        const int b = offset(static_cast<std::int16_t>(input_.Byte() | (input_.Byte() << 8)));
        const QString text = Shown(input_.Bytes(input_.Byte()));
        Note("screen reader call " + std::to_string(call) + " (" + std::to_string(a) + ", " +
             std::to_string(b) + ", \"" + text.toStdString() + "\")");
        QAccessibleInterface* i = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
        QAccessibleTextInterface* r = i ? i->textInterface() : nullptr;
        if (!r) return;
        // Edits go to every text, read-only ones included: the view must
        // still show what the model holds afterwards.
        QAccessibleEditableTextInterface* e = i->editableTextInterface();
        int start = 0, end = 0;
        // The program's own texts read every boundary; the toolkit's own
        // reader of sentences and lines never returns at the end of a text.
        const bool own =
            qobject_cast<view::TextBox*>(focus) || qobject_cast<view::ReadOnlyText*>(focus);
        constexpr QAccessible::TextBoundaryType kTypes[] = {
            QAccessible::CharBoundary,     QAccessible::WordBoundary,
            QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
            QAccessible::LineBoundary,     QAccessible::NoBoundary};
        const auto type = kTypes[static_cast<unsigned>(a) % (own ? std::size(kTypes) : 2)];
        const int n = r->characterCount();
        const auto piece = [&](const QString& read) {
          if (!own || read.isEmpty()) return;
          if (start < 0 || end > n || start > end || r->text(start, end) != read)
            Violated("a reading is not the text from " + std::to_string(start) + " to " +
                         std::to_string(end),
                     steps_);
        };
        switch (call) {
          case 0: piece(r->textAtOffset(b, type, &start, &end)); break;
          case 1: piece(r->textBeforeOffset(b, type, &start, &end)); break;
          case 2: piece(r->textAfterOffset(b, type, &start, &end)); break;
          case 3: r->setSelection(0, a, b); break;
          case 4: r->setCursorPosition(a); break;
          case 5:
            if (e) e->insertText(a, text);
            break;
          case 6:
            if (e) e->deleteText(a, b);
            break;
          case 7:
            if (e) e->replaceText(a, b, text);
            break;
          case 8:
            if (e) i->setText(QAccessible::Value, text);
            break;
          case 9:
            r->characterRect(a);
            r->offsetAtPoint(QPoint(a, b));
            break;
          case 10: r->scrollToSubstring(a, b); break;
          default:
            r->text(a, b);
            r->attributes(a, &start, &end);
            break;
        }
        if (r->cursorPosition() < 0 || r->cursorPosition() > r->characterCount())
          Violated("the caret is outside the text after a screen reader's call", steps_);
        break;
      }
      case 2: {
        const NamedControl& control = kAllControls[input_.Byte() % std::size(kAllControls)];
        const std::uint8_t how = input_.Byte() % 6;
        const int x = Signed(input_.Byte()), dx = Signed(input_.Byte());
        Note("mouse " + std::to_string(how) + " on " + std::string(control.name) + " at " +
             std::to_string(x));
        QWidget* w = model_.Design(control.id).kind == ControlKind::Menu ||
                             model_.Design(control.id).kind == ControlKind::MenuItem
                         ? nullptr
                         : view_.Widget(control.id);
        if (!w || !w->isVisible()) return;
        // Through the window system, as the player's mouse: the focus follows
        // a press there, and a modal window blocks the others.
        QWidget* top = w->window();
        QWindow* window = top->windowHandle();
        if (!top->isVisible() || !window) return;
        const QPoint at = w->mapTo(top, w->rect().center() + QPoint(x, 0));
        switch (how) {
          case 0:
          case 1:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
            if (how == 1) QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
          case 2:
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseMove(window, at + QPoint(dx, 0));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(dx, 0));
            break;
          case 3: QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, at); break;
          case 4: QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier, at); break;
          default: QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
        }
        break;
      }
      default: {
        const QString text = Shown(input_.Bytes(input_.Byte()));
        const int repeats = input_.Byte() % 8;
        Note("key \"" + text.toStdString() + "\" held " + std::to_string(repeats));
        QWindow* window = KeyboardWindow();
        if (!window || text.isEmpty()) return;
        for (int i = 0; i <= repeats; ++i)
          qt_handleKeyEvent(window, QEvent::KeyPress, 0, Qt::NoModifier, text, i > 0,
                            static_cast<ushort>(text.size()));
        qt_handleKeyEvent(window, QEvent::KeyRelease, 0, Qt::NoModifier, text, false,
                          static_cast<ushort>(text.size()));
      }
    }
  }

  void Note(std::string step) {
    if (Tracing()) std::fprintf(stderr, "%s\n", step.c_str());
    steps_.push_back(std::move(step));
    if (steps_.size() > 24) steps_.erase(steps_.begin());
  }

  void PlayIntoBox(QMessageBox& box) {
    QPointer<QMessageBox> guard(&box);
    Note("a message box: " + box.text().toStdString());
    while (guard && box.isVisible() && !input_.Done()) {
      Step(&box);
      Settle();
      // Whatever reached the windows behind the box, they still show what
      // the model holds.
      if (guard && box.isVisible())
        if (auto differs = rules::ViewDiffers(view_, model_, box.windowHandle()))
          Violated(*differs + ", while a message box waits", steps_);
    }
    if (!guard || !box.isVisible()) return;
    // Out of input: Esc, which answers No to the prompt, OK to the others.
    Note("Esc into the box at the end of the input");
    QTest::keyClick(&box, Qt::Key_Escape);
    if (guard && box.isVisible()) box.reject();
  }

  Input input_;
  FuzzPlatform platform_;
  WindowModel model_;
  view::View view_;
  std::unique_ptr<EndWatch> ends_;
  std::vector<std::string> steps_;
  int closesOfMain_ = 0;
  int chiudi_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(contabrio::testing::QuietQt);
  // Never destroyed: Qt Test's input devices outlive main().
  auto* application = new QApplication(*argc, *argv);
  application->setQuitOnLastWindowClosed(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!qApp) {
    static int argc = 1;
    static char name[] = "windows_fuzz";
    static char* argv[] = {name, nullptr};
    char** args = argv;
    LLVMFuzzerInitialize(&argc, &args);
  }
  // The session plays inside the application's event loop, as the program
  // runs; the end of the program leaves that loop, and the next run starts
  // a new one.
  Session session(data, size);
  QTimer::singleShot(0, qApp, [&session] {
    session.Play();
    QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
  return 0;
}
