// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message handler of the fuzz targets that run Qt widgets offscreen.

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace contabrio::testing {

// The offscreen platform cannot raise windows or hint their sizes and says
// so on every window, and text in scripts the fonts cannot shape makes Qt
// say so once per font; nothing else is silenced.
inline void QuietQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.contains(QLatin1String("OpenType support missing")))
    return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

}  // namespace contabrio::testing
