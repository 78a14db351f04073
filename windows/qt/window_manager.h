#pragma once
// What the window manager is told beyond what Qt tells it. On X11 each
// function rewrites one property of the window's native window, which must
// exist (after winId()); on other window systems they do nothing.

class QWindow;

namespace contabrio::view {

// The window manager offers no way to move the window: its Motif hints
// leave out the move function.
void ForbidMoving(QWindow& window);

// The window carries no icon at all, not even the toolkit's stand-in.
void RemoveIcon(QWindow& window);

}  // namespace contabrio::view
