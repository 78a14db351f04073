// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/label.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace contabrio::view {
namespace {

int BigEndian16(const QByteArray& table, int offset) {
  return (static_cast<unsigned char>(table[offset]) << 8) |
         static_cast<unsigned char>(table[offset + 1]);
}

}  // namespace

Label::LineMetrics Label::MetricsFor(const QFont& font) {
  // Reading the font's tables costs more than the whole rest of a paint, and
  // a window's labels share a few fonts: each is read once.
  static QHash<QString, LineMetrics> known;
  const QString key = font.key();
  if (auto it = known.constFind(key); it != known.constEnd()) return *it;
  const LineMetrics metrics = ReadMetrics(font);
  known.insert(key, metrics);
  return metrics;
}

Label::LineMetrics Label::ReadMetrics(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  // usWinAscent and usWinDescent of the OS/2 table, unitsPerEm of head.
  if (raw.isValid() && os2.size() >= 78 && head.size() >= 20) {
    const int unitsPerEm = BigEndian16(head, 18);
    if (unitsPerEm > 0) {
      const double scale = raw.pixelSize() / unitsPerEm;
      const int ascent = qRound(BigEndian16(os2, 74) * scale);
      const int descent = qRound(BigEndian16(os2, 76) * scale);
      return {ascent, ascent + descent};
    }
  }
  const QFontMetrics metrics(font);
  return {metrics.ascent(), metrics.height()};
}

void Label::paintEvent(QPaintEvent* /*event*/) {
  const QString shown = text();
  if (shown.isEmpty()) return;
  const LineMetrics metrics = MetricsFor(font());

  QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  // Laid out without a paint device: the font's logical-size metrics, the
  // same whatever the device pixel ratio of the screen.
  QTextLayout layout(shown, font());
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  for (int i = 0;; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width());
    line.setPosition(QPointF(0, i * metrics.height + metrics.ascent - line.ascent()));
    if (i * metrics.height > height()) break;
  }
  layout.endLayout();

  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setPen(palette().color(QPalette::WindowText));
  layout.draw(&painter, QPointF(0, 0));
}

}  // namespace contabrio::view
