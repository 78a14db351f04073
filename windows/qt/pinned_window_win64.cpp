// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the system moves a window itself, on the move command that a
// drag of the title bar and Alt+Space then M send; there is no window
// manager to tell.
#include "windows/qt/pinned_window.h"

#include <QByteArray>

#ifndef NOMINMAX  // MinGW's C++ library defines it already
#define NOMINMAX
#endif
#include <windows.h>

namespace contabrio::view {

void ForbidMoving(QWindow&) {}

bool RefuseSystemMove(const QByteArray& type, void* message, qintptr* result) {
  if (type != "windows_generic_MSG") return false;
  const MSG* msg = static_cast<const MSG*>(message);
  if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) != SC_MOVE) return false;
  *result = 0;
  return true;
}

}  // namespace contabrio::view
