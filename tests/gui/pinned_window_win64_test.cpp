// SPDX-License-Identifier: GPL-3.0-or-later
// Windows only: the system's own move command, which the title bar and
// Alt+Space then M send, is refused for the result window, which cannot be
// moved, and left to the system for every other window. The messages reach
// the windows the way the windows platform hands them to Qt.

#include <qpa/qwindowsysteminterface.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <utility>

#include "gui_fixture.h"

namespace contabrio::testing {
namespace {

// Whether the window took the command for itself, and the result it gave.
std::pair<bool, qintptr> SystemCommand(QWidget& window, WPARAM command) {
  MSG msg{};
  msg.hwnd = reinterpret_cast<HWND>(window.winId());
  msg.message = WM_SYSCOMMAND;
  msg.wParam = command;
  qintptr result = -1;
  const bool handled = QWindowSystemInterface::handleNativeEvent(
      window.windowHandle(), QByteArrayLiteral("windows_generic_MSG"), &msg, &result);
  return {handled, result};
}

class Win64MoveCommand : public GuiProgram {
 protected:
  void SetUp() override {
    GuiProgram::SetUp();
    model.PlayerType(F_Principale::T_Numero, "1");
    platform.randoms = {0.5f, 0.3f};
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitActive(WindowId::F_Imput));
  }
};

TEST_F(Win64MoveCommand, TheResultWindowRefusesItAndTheOthersLeaveItToTheSystem) {
  // Before the result window shows, the question window moves freely.
  EXPECT_FALSE(SystemCommand(Window(WindowId::F_Imput), SC_MOVE).first);

  Type("0");
  Press(Qt::Key_Return);
  ASSERT_TRUE(WaitActive(WindowId::F_Risultato));
  view::FormWindow& result = Window(WindowId::F_Risultato);
  const QPoint place = result.pos();

  // The low four bits say how the command came: 0 from the keyboard or the
  // window menu, 2 (HTCAPTION) from a drag of the title bar.
  for (WPARAM how : {WPARAM{0}, WPARAM{2}}) {
    SCOPED_TRACE(how);
    EXPECT_EQ(SystemCommand(result, SC_MOVE | how), std::make_pair(true, qintptr{0}));
  }
  // Every other command goes on to the system.
  for (WPARAM command : {SC_MINIMIZE, SC_CLOSE, SC_KEYMENU, SC_SIZE}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(SystemCommand(result, command).first);
  }
  for (WindowId other : {WindowId::F_Principale, WindowId::F_Imput}) {
    SCOPED_TRACE(static_cast<int>(other));
    EXPECT_FALSE(SystemCommand(Window(other), SC_MOVE).first);
  }
  EXPECT_EQ(result.pos(), place);
}

}  // namespace
}  // namespace contabrio::testing
