// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the player's input into the model's events: clicks, typing, focus
// moves, Enter, Esc and the menu's keys. Closing and moving a window are
// FormWindow's (form_window.cpp).

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>

#include "textbox/text_box.h"
#include "windows/qt/announcement.h"
#include "windows/qt/look.h"
#include "windows/qt/view.h"

namespace contabrio::view {

void View::OnTextEdited(ControlId id) {
  auto* line = qobject_cast<TextBox*>(Widget(id));
  if (!line) return;
  const std::string typed = ToStdString(line->text());
  // The model tells of the text it keeps, which Refresh writes into the box
  // only where the box shows another.
  model_.PlayerType(id, typed);
  // The model may have refused the text, telling nothing: show what it holds.
  const std::string* held = model_.Peek(id);
  if (held && *held != typed) Refresh(id);
}

void View::OnOptionClicked(ControlId id) {
  model_.PlayerSelect(id);
  RefreshOptions(id.window);
}

void View::OnFocusChanged(QWidget* old, QWidget* now) {
  if (old && old == greeter_) {
    // Said once: the control's own description from now on.
    greeter_ = nullptr;
    old->setAccessibleDescription(QString());
    if (std::optional<ControlId> id = ControlOf(old)) RefreshNames(id->window);
  }
  if (!now || model_.Ended()) return;
  if (std::optional<ControlId> id = ControlOf(now)) model_.PlayerFocus(*id);
}

void View::SayAgain(ControlId focused) {
  // Tab in a window with one place for the focus leaves it there, and a
  // reader says nothing: it hears again what the window said as it showed.
  const WindowDesign& design = model_.Design(focused.window);
  if (!design.description || TabStops(design).size() != 1 || !announcement_) return;
  if (QWidget* widget = Widget(focused); widget && !widget->accessibleDescription().isEmpty())
    announcement_->Say(widget->accessibleDescription());
}

QAction* View::MenuShortcutFor(WindowId window, const QKeySequence& keys) const {
  const Built* built = Find(window);
  if (!built || keys.isEmpty()) return nullptr;
  for (QObject* object : built->controls)
    if (auto* action = qobject_cast<QAction*>(object))
      if (action->shortcut() == keys) return action;
  return nullptr;
}

bool View::MenuShortcut(WindowId window, const QKeyEvent& key) {
  QAction* action = MenuShortcutFor(
      window, QKeySequence(key.keyCombination().key() | (key.modifiers() & ~Qt::KeypadModifier)));
  if (!action) return false;
  action->trigger();
  return true;
}

bool View::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::InputMethod:
      // Qt's text edit takes an input method's commit even when read-only,
      // and a replacement reaching before the start changes its text.
      if (auto* edit = qobject_cast<QTextEdit*>(watched); edit && edit->isReadOnly()) return true;
      break;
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
      // Once, at the control: a Tab that goes nowhere reaches the window too.
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
          (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier)
        if (std::optional<ControlId> id = ControlOf(watched)) SayAgain(*id);
      // A text box claims Ctrl+C for copying before the menu sees it: the
      // menu's keys win.
      if (MenuShortcut(*window, *key)) return true;
      // Alt with a letter is a command, never text (on Windows it is no text
      // at all); on X11 a text box would type the letter when no access key
      // takes it. AltGr arrives without Alt on X11 and as Ctrl+Alt on Windows.
      if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
          !key->text().isEmpty() && key->text().front().isPrint() &&
          qobject_cast<TextBox*>(watched))
        return true;
      break;
    }
    case QEvent::Paint:
      // The first frame of a window is being drawn: what it does not need
      // follows as soon as it is sent.
      if (std::optional<WindowId> window = WindowOf(watched)) {
        Built& built = windows_[static_cast<std::size_t>(*window)];
        if (!built.finished && !built.finishing && watched == built.window->Client()) {
          built.finishing = true;
          QTimer::singleShot(0, built.window.get(), [this, id = *window] { FinishBuilding(id); });
        }
      }
      break;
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
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace contabrio::view
