// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows are to a screen reader: the main window a frame, the
// others dialogs, each named by its caption and modal while shown modally;
// the option frame a group named by its caption; a one-line text box an
// editable text.

#include <QFrame>
#include <QString>

#include "frame/window_model.h"

namespace contabrio::view {

// The frame of an exclusive group of option buttons. Its own class, so that
// a screen reader is told it is a group, not a decoration.
class Group : public QFrame {
  Q_OBJECT
 public:
  using QFrame::QFrame;
};

// Gives the program's windows and groups their roles and states. Once per
// program; later calls do nothing.
void InstallAccessibleRoles();

// A window's labels as a person reads them, from the top down: the labels
// of one row joined by a space, the rows by line breaks. Empty labels are
// left out.
QString LabelsText(const WindowModel& model, WindowId window);

}  // namespace contabrio::view
