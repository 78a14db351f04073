// Contabrio: the window model over the program's design and handlers, shown
// in Qt windows.

#include <QApplication>

#include "app/qt_platform.h"
#include "frame/window_model.h"
#include "windows/designs.h"
#include "windows/qt/view.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The program ends through its own handlers only, never by a window going.
  application.setQuitOnLastWindowClosed(false);

  contabrio::app::QtPlatform platform;
  contabrio::WindowModel model(contabrio::windows::Program(), platform);
  contabrio::view::View view(model);
  model.Start();
  return application.exec();
}
