// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

namespace contabrio::view {

// The frame of an exclusive group of option buttons. Its own class, so that
// a screen reader is told it is a group, not a decoration.
class Group : public QFrame {
  Q_OBJECT
 public:
  using QFrame::QFrame;
};

}  // namespace contabrio::view
