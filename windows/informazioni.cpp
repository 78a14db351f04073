// SPDX-License-Identifier: GPL-3.0-or-later
// The author window: who made the program, and two links that hand their
// command lines to the command launcher.
// The rows of the design table are laid out by hand.
// clang-format off

#include "frame/author_settings.h"
#include "language/author_text.h"
#include "language/catalogue.h"
#include "windows/designs.h"

namespace contabrio::windows {
namespace {

// Describes the author window as constant tables and answers clicks on its two red labels. kDesign
// wraps the control list with the window's size, border and colours, and InformazioniDesign()
// hands it out. The click handlers change nothing here and pass a fixed command to the model.
constexpr Rgb kRed{0xFF0000};
constexpr unsigned kLink = flag::kTransparent | flag::kAutoSize;

// The text has no spoken name: a reader says a text's name and then its
// line, and "Autore" came twice.
constexpr ControlDesign kControls[] = {
    {.name = "Text1", .kind = ControlKind::TextBox, .box = {120, 120, 3735, 1575},
     .text = language::kAuthorText, .foreground = Rgb{0xFFFFFF}, .background = Rgb{0x000000},
     .flags = flag::kReadOnly | flag::kMultiLine, .align = Align::Center, .tabIndex = 1},
    {.name = "Label3", .kind = ControlKind::Label, .box = {435, 1800, 3060, 255},
     .text = author::kWeb, .font = Font{"Times New Roman", 11.25}, .foreground = kRed,
     .flags = kLink, .align = Align::Center, .tabIndex = 2, .pointer = Pointer::Hand},
    {.name = "Label2", .kind = ControlKind::Label, .box = {120, 2160, 3645, 330},
     .text = author::kEmail, .font = Font{"Arial", 14.25, true}, .foreground = kRed,
     .flags = kLink, .tabIndex = 0, .pointer = Pointer::Hand},
};
// Only the number is compared, so the order must be kept in step by hand.
static_assert(std::size(kControls) == F_Informazioni::kControlCount);

// With taskbar false, View::Build makes this window transient for the main one, if that exists.
constexpr WindowDesign kDesign{
    .id = WindowId::F_Informazioni,
    .name = "F_Informazioni",
    .caption = language::kAuthorCaption,
    .clientWidth = 3990,
    .clientHeight = 2595,
    .border = Border::FixedDialog,
    .modal = true,
    .taskbar = false,
    .background = Rgb{0x000000},
    .font = Font{"MS Sans Serif", 9.75},
    .controls = kControls,
};

}  // namespace

const WindowDesign& InformazioniDesign() { return kDesign; }

}  // namespace contabrio::windows

namespace contabrio::F_Informazioni {
void Label2_Click(WindowModel& m) { m.Launch(author::kMailCommand); }
void Label3_Click(WindowModel& m) { m.Launch(author::kWebCommand); }
}  // namespace contabrio::F_Informazioni
