#pragma once
// Turning design values into Qt ones: twips into logical pixels, design
// fonts into Qt fonts with their stand-ins, colours, mouse pointers.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

#include "frame/design.h"
#include "windows/qt/qt_text.h"

namespace contabrio::view {

// 1440 twips are an inch, and an inch is 96 logical pixels.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) {
  return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
QRect Pixels(const Twips& box);
QSize ClientSize(const WindowDesign& window);

QColor ToColor(Rgb rgb);

Qt::Alignment AlignmentFor(Align align);

// The design face when the system has it, else its first installed stand-in.
QString InstalledFace(std::string_view face);

// The size is given in pixels (a point is 4/3 of a pixel at 96 dpi), so the
// text keeps its proportion to the twip geometry whatever the font DPI.
QFont ToFont(const Font& font);

// Registers metric-compatible stand-ins for the design faces a system may
// lack (Arial, Times New Roman, MS Sans Serif) and near ones for the others.
void InstallFontStandIns();

// The pointer image of the assets with its hot spot; the standard arrow for
// Pointer::Standard.
QCursor ToCursor(Pointer pointer);

}  // namespace contabrio::view
