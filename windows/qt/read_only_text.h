// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text of several lines the player reads and selects but never edits
// (the author window's): Qt's text edit, read-only from its first moment,
// whose caret can be placed and text selected by mouse and keys. A screen
// reader reads it as it reads Qt's own and edits nothing
// (accessibility.cpp): Qt's accessible text edit applies a reader's edits
// to a read-only text, and its arithmetic overflows on extreme offsets.

#include <QTextEdit>

namespace contabrio::view {

class ReadOnlyText : public QTextEdit {
  Q_OBJECT
 public:
  explicit ReadOnlyText(QWidget* parent = nullptr) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
};

}  // namespace contabrio::view
