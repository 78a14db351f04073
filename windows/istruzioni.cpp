// SPDX-License-Identifier: GPL-3.0-or-later
// The instructions window: a red title, a few lines on the game and a
// close button.
// The rows of the design table are laid out by hand.
// clang-format off

#include "language/catalogue.h"
#include "windows/designs.h"

namespace contabrio::windows {
namespace {

using namespace language;

constexpr ControlDesign kControls[] = {
    // Its design text is replaced in either language whenever the window shows.
    {.name = "T_Istruzioni", .kind = ControlKind::Label, .box = {1800, 120, 3375, 615},
     .text = kInstructionsDesignTitle, .font = Font{"Arial Black", 24, true}, .foreground = Rgb{0xFF0000},
     .flags = flag::kTransparent, .tabIndex = 0},
    {.name = "T_Istruzioni1", .kind = ControlKind::Label, .box = {120, 840, 6855, 1935},
     .text = kInstructionsText.italian, .font = Font{"Arial", 15.75},
     .flags = flag::kTransparent | flag::kWrap, .align = Align::Center, .tabIndex = 1},
    {.name = "C_ChiudiIstr", .kind = ControlKind::CommandButton, .box = {2760, 2880, 1815, 375},
     .text = kInstructionsButton.italian, .flags = flag::kDefault, .tabIndex = 2},
};
static_assert(std::size(kControls) == F_Istruzioni::kControlCount);

constexpr WindowDesign kDesign{
    .id = WindowId::F_Istruzioni,
    .name = "F_Istruzioni",
    .caption = kInstructionsCaption.italian,
    .clientWidth = 7065,
    .clientHeight = 3450,
    .border = Border::FixedSingle,
    .modal = true,
    .background = Rgb{0xFFFFFF},
    .controls = kControls,
};

}  // namespace

const WindowDesign& IstruzioniDesign() { return kDesign; }

}  // namespace contabrio::windows

namespace contabrio::F_Istruzioni {
void C_ChiudiIstr_Click(WindowModel& m) { m.Hide(kWindow); }
}  // namespace contabrio::F_Istruzioni
