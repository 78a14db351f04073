// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape of a window's design table: plain data that the window model
// creates windows from and that the Qt view lays its widgets out by.
// Positions and sizes are in twips (1/1440 inch); colours are #RRGGBB.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/names.h"

namespace contabrio {

class WindowModel;
using Handler = void (*)(WindowModel&);
// What a screen reader says of a control or a window, from the model and in
// the display language, where the caption would read badly or there is none.
using Spoken = std::string (*)(WindowModel&);

struct Rgb {
  std::uint32_t value;  // 0xRRGGBB
  constexpr int red() const { return (value >> 16) & 0xFF; }
  constexpr int green() const { return (value >> 8) & 0xFF; }
  constexpr int blue() const { return value & 0xFF; }
  constexpr bool operator==(const Rgb&) const = default;
};

struct Font {
  std::string_view face{};
  double points{};
  bool bold = false;
  bool italic = false;
};

struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind : std::uint8_t {
  Label,
  TextBox,  // one line, or several lines with Flag::MultiLine
  CommandButton,
  OptionButton,
  Frame,  // groups option buttons
  Menu,   // a menu in the menu bar
  MenuItem,
};

enum class Align : std::uint8_t { Left, Right, Center };

// The mouse pointer shown over a control. The images live in assets/.
enum class Pointer : std::uint8_t { Standard, Smiley, Pencil, Plus, Minus, Cross, Division, Hand };

enum class Border : std::uint8_t {
  None,         // no border and no title bar
  FixedSingle,  // title bar, no sizing
  FixedDialog,  // title bar with a close box only, no sizing
};

namespace flag {
inline constexpr unsigned kTransparent = 1u << 0;  // paints no background
inline constexpr unsigned kWrap = 1u << 1;         // text wraps within the width
inline constexpr unsigned kAutoSize = 1u << 2;     // label sizes itself to its text
inline constexpr unsigned kDefault = 1u << 3;      // Enter presses this button
inline constexpr unsigned kCancel = 1u << 4;       // Esc presses this button
inline constexpr unsigned kReadOnly = 1u << 5;     // text can be selected, not changed
inline constexpr unsigned kMultiLine = 1u << 6;
inline constexpr unsigned kSelected = 1u << 7;  // option button selected at creation
inline constexpr unsigned kNoBorder = 1u << 8;  // frame without border or caption
// A label written while its window shows is news: a screen reader is told
// the name of the box it names, even when it reads as before (the same
// question twice), as the focus stays where it is and a changed name alone
// goes unheard.
inline constexpr unsigned kAnnounced = 1u << 9;
}  // namespace flag

struct ControlDesign {
  std::string_view name{};
  ControlKind kind{};
  Twips box{};                      // inside the parent: the client area, a frame
  std::string_view text{};          // design-time caption or text
  std::optional<Font> font{};       // empty: the window's font
  std::optional<Rgb> foreground{};  // empty: the toolkit's default text colour
  std::optional<Rgb> background{};  // empty: toolkit default, or none if transparent
  unsigned flags = 0;
  Align align = Align::Left;
  int maxLength = 0;  // text boxes: 0 means no limit
  int tabIndex = -1;  // -1: not in the tab order (menus)
  Pointer pointer = Pointer::Standard;
  std::string_view tooltip{};
  std::string_view shortcut{};  // menu items: "F1", "F2", "Ctrl+C"
  int parent = -1;              // index of the containing frame or menu; -1: the window
  // Text boxes: the labels whose captions, joined, name the box for a screen
  // reader.
  std::span<const std::uint8_t> namedBy{};
  // In place of the caption, the labels and the tooltip. A box with a
  // spoken name is named by it alone, not by its labels as well.
  Spoken spokenName = nullptr;
  Spoken spokenDescription = nullptr;

  constexpr bool has(unsigned f) const { return (flags & f) != 0; }
  constexpr bool takesFocus() const {
    return kind == ControlKind::TextBox || kind == ControlKind::CommandButton ||
           kind == ControlKind::OptionButton;
  }
};

// What a window is to a screen reader.
enum class WindowRole : std::uint8_t {
  Main,    // the program's own window: a frame with a title and a menu
  Dialog,  // a window the program puts up over the main window
};

struct WindowDesign {
  WindowId id{};
  std::string_view name{};
  std::string_view caption{};
  int clientWidth{};   // twips
  int clientHeight{};  // twips
  Border border{};
  bool modal = false;  // while shown, the windows under it take no input
  bool movable = true;
  bool taskbar = true;
  bool icon = false;              // shows the program icon
  std::optional<Twips> mascot{};  // where the mascot picture lies, under every control
  // What closing the window from the window manager does, when it is more
  // than hiding it. (An Unload handler in the binding table comes first.)
  Handler close = nullptr;
  WindowRole role = WindowRole::Dialog;
  // What a screen reader reads as soon as the window shows, in place of its
  // labels one by one: the description of its first tab stop, which has the
  // focus then, so that a reader says it again when asked where the focus
  // is, and Tab says it again where it has nowhere else to go.
  Spoken description = nullptr;
  // Said once, the first time the window shows, as the description of the
  // control that has the focus, until the focus leaves it.
  Spoken greeting = nullptr;
  Rgb background{};
  std::optional<Font> font{};  // empty: the toolkit's default font
  // From the top down, as a person reads the window: the order the view
  // builds the widgets in, so the order a screen reader finds them in and
  // the stacking order (each lies over the ones before it).
  std::span<const ControlDesign> controls{};
};

// The controls of a window that take the focus, in tab order: by tab index,
// with an option group as one stop at the place of its first member and its
// members side by side in their own order. Of a group, only the selected
// option takes the focus.
std::vector<std::uint8_t> TabStops(const WindowDesign& window);

}  // namespace contabrio
