// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qt/label.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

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

namespace {

// Whether every character of the text is drawn with a glyph of its own.
// A missing one shows as glyph 0, the font's empty box.
bool AllDrawn(const QTextLayout& layout) {
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return std::none_of(runs.begin(), runs.end(), [](const QGlyphRun& run) {
    const QList<quint32> glyphs = run.glyphIndexes();
    return glyphs.contains(0);
  });
}

// Whether the text has a character outside the Latin, Greek and Cyrillic
// blocks, the ones every design face and its stand-in hold.
bool BeyondEuropeanScripts(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0530; });
}

}  // namespace

void Label::LayOut(QTextLayout& layout, int width, int height) {
  const LineMetrics metrics = MetricsFor(layout.font());
  layout.setCacheEnabled(true);
  layout.beginLayout();
  for (int i = 0;; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, i * metrics.height + metrics.ascent - line.ascent()));
    if (i * metrics.height > height) break;
  }
  layout.endLayout();
}

void Label::Prepare(QTextLayout& layout, const QTextOption& option, int width, int height) {
  layout.setTextOption(option);
  LayOut(layout, width, height);
  const QString text = layout.text();
  if (!layout.font().italic() || !BeyondEuropeanScripts(text) || AllDrawn(layout)) return;
  // A name in another script (Arabic, say) where the system's fonts that
  // hold it have no italic face of that script: the fallback takes an
  // italic face without its letters and draws empty boxes. Such runs are
  // drawn upright, which those scripts are written in anyway.
  QList<QTextLayout::FormatRange> upright;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i].unicode() < 0x0530 || text[i].isSpace()) {
      ++i;
      continue;
    }
    qsizetype end = i + 1;
    while (end < text.size() && (text[end].unicode() >= 0x0530 || text[end].isSpace())) ++end;
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(i);
    range.length = static_cast<int>(end - i);
    range.format.setFontItalic(false);
    upright.push_back(range);
    i = end;
  }
  layout.clearLayout();
  layout.setFormats(upright);
  LayOut(layout, width, height);
}

void Label::paintEvent(QPaintEvent* /*event*/) {
  const QString shown = text();
  if (shown.isEmpty()) return;

  QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  // Laid out without a paint device: the font's logical-size metrics, the
  // same whatever the device pixel ratio of the screen.
  QTextLayout layout(shown, font());
  Prepare(layout, option, width(), height());

  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setPen(palette().color(QPalette::WindowText));
  layout.draw(&painter, QPointF(0, 0));
}

}  // namespace contabrio::view
