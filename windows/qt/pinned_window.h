// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window manager is told beyond what Qt tells it. On X11 it
// rewrites a property of the window's native window, which must exist
// (after winId()); on other window systems it does nothing.

class QWindow;

namespace contabrio::view {

// The window manager offers no way to move the window: its Motif hints
// leave out the move function.
void ForbidMoving(QWindow& window);

}  // namespace contabrio::view
