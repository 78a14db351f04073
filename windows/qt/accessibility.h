// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows are to a screen reader: the main window a frame, the
// others dialogs, each named by its caption and modal while shown modally;
// the option frame a group named by its caption; a one-line text box an
// editable text, as the text box itself tells it (textbox/text_box_accessible.h).

#include <QWidget>

#include "frame/window_model.h"
#include "windows/qt/announcement.h"
#include "windows/qt/group.h"

namespace contabrio::view {

// Gives the program's windows and groups their roles and states. Once per
// program; later calls do nothing.
void InstallAccessibleRoles();

// A text box is named by its name alone with textbox::NameAlone.

// Puts the labels of a window in a relation with it: the window's
// description says what they show, and a label in no relation is read once
// more on its own as the window shows (Orca's "unrelated labels").
void LabelTheWindow(QWidget* label, QWidget* window);

// The language a window's texts are in, as a screen reader is told it: in a
// text box's attributes ("it", "en"), and on Windows as each element's
// culture: the locale of the window and of its drop-down menus.
void SetSpokenLanguage(QWidget* window, bool italian);

}  // namespace contabrio::view
