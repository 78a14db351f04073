// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that lays its text out the same way at every screen scale: lines
// a fixed height apart, as the design's own toolkit drew them (the font's
// Windows ascent plus descent, no extra leading), with glyph positions taken
// from the font at its logical size. So a text that fits at 96 dpi fits at
// twice the scale, and one cut off at the label's edge is cut at the same
// place.

#include <QLabel>
#include <QTextLayout>

namespace contabrio::view {

class Label : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // The distance from the top of a line to its baseline, and between lines.
  struct LineMetrics {
    int ascent;
    int height;
  };
  static LineMetrics MetricsFor(const QFont& font);

  // Lays the text out as the label draws it, in lines of that width down to
  // that height. An italic text in a script whose installed faces have no
  // italic of it is drawn upright where it would otherwise show empty boxes.
  static void Prepare(QTextLayout& layout, const QTextOption& option, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static LineMetrics ReadMetrics(const QFont& font);
  static void LayOut(QTextLayout& layout, int width, int height);
};

}  // namespace contabrio::view
