// SPDX-License-Identifier: GPL-3.0-or-later
// Contabrio: the window model over the program's design and handlers, shown
// in Qt windows.

#include <QApplication>

#include "app/qt_platform.h"
#include "app/session_bus.h"
#include "frame/window_model.h"
#include "windows/designs.h"
#include "windows/qt/view.h"

int main(int argc, char* argv[]) {
  contabrio::app::NoSessionBusLaunch bus;
  QApplication application(argc, argv);
  bus.ToolkitConnected();
  // The desktop entry's name: on X11 and Wayland the window then carries it,
  // so task bars and docks show it under the program's launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(CONTABRIO_APP_ID));
  // The program ends through its own handlers only, never by a window going.
  application.setQuitOnLastWindowClosed(false);

  contabrio::app::QtPlatform platform;
  contabrio::WindowModel model(contabrio::windows::Program(), platform);
  contabrio::view::View view(model);
  model.Start();
  return application.exec();
}
