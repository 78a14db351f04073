// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest over a QApplication, on Qt's offscreen platform unless another
// is asked for.

#include <gtest/gtest.h>

#include <QApplication>

#include "quiet_qt.h"

int main(int argc, char* argv[]) {
  qInstallMessageHandler(contabrio::testing::QuietQt);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
