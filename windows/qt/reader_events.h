// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told beyond the events Qt sends by itself, where
// the platform's readers need it. On Windows (UI Automation) Qt raises no
// event for a notification shown, a window's description or a description
// set, and nothing at all before a reader first asks a window for its
// elements: these raise notifications and the focus there. Elsewhere they do
// nothing: an AT-SPI reader hears the announcement show, the window's
// description and the focused control's description as Qt sends them.

#include <QString>
#include <QWidget>
#include <functional>

namespace contabrio::view {

// Said now, where the focus is, which stays where it is.
void SayNow(const QString& text);

// Said once, just after the focus next enters `window` (at once when it is
// there), so that the reader's reading of the focus does not cut it off;
// the text is asked for then, when the window has been filled in as it
// takes the focus. A later call for the same window replaces one not yet
// said.
void SayWhenFocused(QWidget* window, std::function<QString()> text);

// The name of the control that has the focus changed after the reader was
// told of the focus: it is said, once the names of the moment are all set.
void FocusedNameChanged(QWidget* control);

// Whether a reader is told that `window` is active: on Windows only the
// window that has the input and the focus, not one that shares its
// activation with the dialog over it (Qt would send the reader to the focus
// left behind in it); elsewhere as Qt's widgets say.
bool ActiveForReaders(const QWidget* window);

// Once per program: the first time a reader asks for the program's
// elements, it is told where the focus is, and so hears what the focused
// control says at start (the greeting).
void TellTheFirstReaderTheFocus();

}  // namespace contabrio::view
