// SPDX-License-Identifier: GPL-3.0-or-later
// Readers other than Windows' hear what Qt sends by itself.
#include "windows/qt/reader_events.h"

namespace contabrio::view {

void SayNow(const QString&) {}
void SayWhenFocused(QWidget*, std::function<QString()>) {}
void FocusedNameChanged(QWidget*) {}
void TellTheFirstReaderTheFocus() {}
bool ActiveForReaders(const QWidget* window) { return window->isActiveWindow(); }

}  // namespace contabrio::view
