// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caret of a text box that holds a very long text stays on instead of
// blinking. A line edit measures and lays out its whole text on every
// paint, and each blink repaints it: with a pasted mebibyte that kept half
// a core busy for as long as the box had the focus, with no input at all.
// Shorter texts blink at the system's rate as before.

#include <QObject>
#include <QPointer>
#include <optional>

class QLineEdit;
class QWidget;

namespace contabrio::view {

// Beyond this many UTF-16 units the caret stays on: far more than any box is
// meant to hold, and still cheap to paint twice a second.
inline constexpr int kSteadyCaretLength = 1000;

class SteadyCaret : public QObject {
 public:
  // Follows the keyboard focus from now on.
  SteadyCaret();
  // Gives the system's blink rate back.
  ~SteadyCaret() override;

 private:
  void Follow(QWidget* now);
  void Update();

  QPointer<QLineEdit> box_;  // the focused line edit, if one has the focus
  QMetaObject::Connection edits_;
  std::optional<int> systemFlashTime_;  // set while the caret stays on
};

}  // namespace contabrio::view
