// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest over a QApplication: the window tests need one for their widgets.

#include <gtest/gtest.h>

#include <QApplication>

namespace {
// The offscreen platform cannot raise windows or hint their sizes and says
// so on every window; nothing else is silenced.
QtMessageHandler qtHandler = nullptr;
void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  qtHandler(type, context, message);
}
}  // namespace

int main(int argc, char* argv[]) {
  qtHandler = qInstallMessageHandler(Handler);
  // Without a display the tests still run, on Qt's offscreen platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
