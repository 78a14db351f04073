// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the pictures of Contabrio are: resource paths compiled in by the
// contabrio_assets library (prefix /assets) for the ones the program loads,
// paths inside assets/ for the ones only the packaging and the Windows
// cursors use, and the hot spot of each pointer.
// No toolkit here: the Qt layer turns a path into a QPixmap and a PointerImage
// into QCursor(pixmap, hotX, hotY).
//
// The pictures are regenerated from assets/src by assets/generate.

#include <array>
#include <string_view>

#include "frame/design.h"

namespace contabrio::assets {

// The mouse drawn at natural size at the top-left corner of the blue main
// window: 173 x 230 pixels, 256 colours, about half of it transparent.
inline constexpr std::string_view kMascot = ":/assets/mascot.png";
inline constexpr int kMascotWidth = 173;
inline constexpr int kMascotHeight = 230;

// The program icon file with its three 32 x 32 images (16 colours, 8
// colours, monochrome), the first three of the Windows executable's icon
// (win64/contabrio.ico, which adds the larger sizes). In assets/.
inline constexpr std::string_view kIconFile = "icon.ico";

// The window icon: the 16-colour 32 x 32 image first, then the 48 and 64
// pixel renditions of the same drawing. Add each to one QIcon. On X11 every
// image of a window's icon is decoded and sent with the window, and the
// window manager reads them all before it maps it: the 128 and 256 pixel
// ones held the main window back by 7 ms. Launchers and task bars draw the
// installed theme icon, which has every size.
inline constexpr std::array<std::string_view, 3> kWindowIcon = {
    ":/assets/icon.png",
    ":/assets/icons/hicolor/48x48/apps/contabrio.png",
    ":/assets/icons/hicolor/64x64/apps/contabrio.png",
};
// The larger renditions, for the icon theme only. In assets/.
inline constexpr std::array<std::string_view, 2> kThemeIcons = {
    "icons/hicolor/128x128/apps/contabrio.png",
    "icons/hicolor/256x256/apps/contabrio.png",
};

// A pointer picture and its hot spot (the pixel that points), in pixels from
// the top-left corner. Each pointer has a 32 x 32 picture; the icon-type ones
// also have a 16 x 16 one.
struct PointerImage {
  std::string_view path;  // empty: the toolkit's standard arrow
  int hotX = 0;
  int hotY = 0;
  std::string_view smallPath;  // 16 x 16, empty when there is none; in assets/
  int smallHotX = 0;
  int smallHotY = 0;

  constexpr bool isStandard() const { return path.empty(); }
};

inline constexpr int kPointerSize = 32;
inline constexpr int kSmallPointerSize = 16;

constexpr PointerImage PointerImageFor(Pointer pointer) {
  switch (pointer) {
    case Pointer::Standard: return {};
    case Pointer::Smiley: return {":/assets/pointers/smiley.png", 16, 16, {}, 0, 0};
    case Pointer::Pencil:
      return {":/assets/pointers/pencil.png", 16, 16, "pointers/pencil-16.png", 8, 8};
    case Pointer::Plus: return {":/assets/pointers/plus.png", 16, 16, "pointers/plus-16.png", 8, 8};
    case Pointer::Minus:
      return {":/assets/pointers/minus.png", 16, 16, "pointers/minus-16.png", 8, 8};
    case Pointer::Cross:
      return {":/assets/pointers/cross.png", 16, 16, "pointers/cross-16.png", 8, 8};
    case Pointer::Division:
      return {":/assets/pointers/division.png", 16, 16, "pointers/division-16.png", 8, 8};
    case Pointer::Hand: return {":/assets/pointers/hand.png", 12, 1, {}, 0, 0};
  }
  return {};
}

}  // namespace contabrio::assets
