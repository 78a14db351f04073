// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that lays its text out the same way at every screen scale: lines
// a fixed height apart, as the design's own toolkit drew them (the font's
// Windows ascent plus descent, no extra leading), with glyph positions taken
// from the font at its logical size. So a text that fits at 96 dpi fits at
// twice the scale, and one cut off at the label's edge is cut at the same
// place.

#include <QLabel>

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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static LineMetrics ReadMetrics(const QFont& font);
};

}  // namespace contabrio::view
