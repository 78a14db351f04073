// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/caret.h"

#include <QApplication>
#include <QLineEdit>

namespace contabrio::view {

SteadyCaret::SteadyCaret() {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { Follow(now); });
  Follow(QApplication::focusWidget());
}

SteadyCaret::~SteadyCaret() {
  if (systemFlashTime_) QApplication::setCursorFlashTime(*systemFlashTime_);
}

void SteadyCaret::Follow(QWidget* now) {
  disconnect(edits_);
  box_ = qobject_cast<QLineEdit*>(now);
  if (box_) edits_ = connect(box_, &QLineEdit::textChanged, this, [this] { Update(); });
  Update();
}

void SteadyCaret::Update() {
  // The blink rate is the application's; only the box with the focus shows a
  // caret, so setting it while that box holds a long text touches no other.
  // A line edit with the focus follows a change of the rate at once.
  const bool steady = box_ && box_->text().size() > kSteadyCaretLength;
  if (steady && !systemFlashTime_) {
    systemFlashTime_ = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
  } else if (!steady && systemFlashTime_) {
    QApplication::setCursorFlashTime(*systemFlashTime_);
    systemFlashTime_.reset();
  }
}

}  // namespace contabrio::view
