// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that cannot be moved, as each window system is told so. One file
// per system, chosen by the build: pinned_window_x11.cpp (the window
// manager's hints), pinned_window_win64.cpp (the system's move command) and
// pinned_window_other.cpp (neither). On every system a window that moves
// anyway is put back (FormWindow::moveEvent).

#include <QtGlobal>

class QByteArray;
class QWindow;

namespace contabrio::view {

// The window manager offers no way to move the window (X11: its Motif hints
// leave out the move function). The native window must exist (winId()).
void ForbidMoving(QWindow& window);

// Whether a native event of the window is the system's command to move it,
// from the title bar or the keyboard (Windows: WM_SYSCOMMAND with SC_MOVE).
// If so it is refused: *result is set and the event goes no further.
bool RefuseSystemMove(const QByteArray& type, void* message, qintptr* result);

}  // namespace contabrio::view
