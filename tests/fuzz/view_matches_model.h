// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the real windows show against what the window model holds: the
// windows up and which of them is the modal one on top, every widget's
// text, caption and check state, every window's caption, and the focus.
// The view is read through its public interface only.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWindow>
#include <optional>
#include <string>

#include "frame/window_model.h"
#include "textbox/text_box.h"
#include "windows/qt/view.h"

namespace contabrio::rules {

// The text as the view's multi-line boxes hold it: line ends as LF.
inline QString AsPlainLines(const std::string& text) {
  QString lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

inline std::optional<std::string> ControlDiffers(const view::View& view, const WindowModel& model,
                                                 ControlId id) {
  const std::string* content = model.Peek(id);
  if (!content) return std::nullopt;
  const QString text = QString::fromUtf8(content->data(), static_cast<qsizetype>(content->size()));
  const std::string name(model.Design(id).name);
  switch (model.Design(id).kind) {
    case ControlKind::Label:
      if (auto* label = qobject_cast<QLabel*>(view.Widget(id)); !label || label->text() != text)
        return name + " shows another caption";
      break;
    case ControlKind::TextBox:
      if (auto* line = qobject_cast<view::TextBox*>(view.Widget(id))) {
        if (line->text() != text) return name + " shows another text";
      } else if (auto* edit = qobject_cast<QTextEdit*>(view.Widget(id))) {
        if (edit->toPlainText() != AsPlainLines(*content)) return name + " shows another text";
      } else {
        return name + " has no text box";
      }
      break;
    case ControlKind::CommandButton:
      if (auto* button = qobject_cast<QPushButton*>(view.Widget(id));
          !button || button->text() != text)
        return name + " shows another caption";
      break;
    case ControlKind::OptionButton: {
      auto* option = qobject_cast<QRadioButton*>(view.Widget(id));
      if (!option || option->text() != text) return name + " shows another caption";
      const bool selected = const_cast<WindowModel&>(model).Value(id) == -1;
      if (option->isChecked() != selected) return name + " shows another check state";
      break;
    }
    case ControlKind::Frame: break;
    case ControlKind::Menu:
      if (QMenu* menu = view.Menu(id); !menu || menu->title() != text)
        return name + " shows another title";
      break;
    case ControlKind::MenuItem:
      if (QAction* action = view.Action(id); !action || action->text() != text)
        return name + " shows another caption";
      break;
  }
  return std::nullopt;
}

// Everything but the focus, which settles only once the window system has
// activated the window that takes input. While a message box waits, it is
// the modal window on top; `box` is its window.
inline std::optional<std::string> ViewDiffers(const view::View& view, const WindowModel& model,
                                              QWindow* box = nullptr) {
  for (int i = 0; i < kWindowCount; ++i) {
    const auto id = static_cast<WindowId>(i);
    const std::string name(model.Design(id).name);
    view::FormWindow* window = view.Window(id);
    const bool visible = window && window->isVisible();
    if (visible != model.IsShown(id))
      return name +
             (visible ? " is on screen and not up in the model" : " is up and not on screen");
    if (!window || !model.Exists(id)) continue;
    const std::string& caption = const_cast<WindowModel&>(model).Caption(id);
    if (window->windowTitle() !=
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())))
      return name + " shows another caption";
    for (std::uint8_t c = 0; c < model.Design(id).controls.size(); ++c)
      if (auto differs = ControlDiffers(view, model, {id, c})) return differs;
  }
  // The top window of the modal stack is Qt's modal window; nothing else of
  // the program's is modal.
  QWindow* modal = QGuiApplication::modalWindow();
  const std::vector<WindowId>& stack = model.ModalStack();
  if (box) {
    if (modal != box) return "the message box is not the modal window on top";
  } else if (!model.Ended()) {
    view::FormWindow* top = stack.empty() ? nullptr : view.Window(stack.back());
    if ((top ? top->windowHandle() : nullptr) != modal)
      return "the modal window on top is not the model's";
  }
  return std::nullopt;
}

// The focus: the control the model has focused in the window that takes
// input is the focus widget of that window.
inline std::optional<std::string> FocusDiffers(const view::View& view, const WindowModel& model) {
  if (model.Ended()) return std::nullopt;
  view::FormWindow* window = view.Window(model.InputWindow());
  if (!window) return "the window that takes input was never built";
  const std::optional<ControlId> focus = model.Focus();
  QWidget* expected = focus ? view.Widget(*focus) : nullptr;
  if (focus && window->focusWidget() != expected)
    return std::string(model.Design(*focus).name) + " has the focus in the model, " +
           (window->focusWidget() ? window->focusWidget()->objectName().toStdString()
                                  : std::string("nothing")) +
           " in the window";
  return std::nullopt;
}

}  // namespace contabrio::rules
