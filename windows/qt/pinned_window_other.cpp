// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without X11 or Windows' move command: only the move-back of
// FormWindow keeps the window in place.
#include "windows/qt/pinned_window.h"

namespace contabrio::view {

void ForbidMoving(QWindow&) {}

bool RefuseSystemMove(const QByteArray&, void*, qintptr*) { return false; }

}  // namespace contabrio::view
