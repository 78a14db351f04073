// SPDX-License-Identifier: GPL-3.0-or-later
// The result window: the player's name, the counters, the mark and a line
// of encouragement over the question window.
// The rows of the design table are laid out by hand.
// clang-format off

#include "language/catalogue.h"
#include "language/language.h"
#include "language/spoken.h"
#include "windows/designs.h"

namespace contabrio::windows {
namespace {

using namespace language;
// Shared by the eight labels below; the button alone carries `kDefault` instead.
constexpr unsigned kTransparent = flag::kTransparent;

// The result as one sentence, the mark as a child says it: read label by
// label it came in pieces, with "puntini di sospensione" and a mark of
// fifteen digits. The name is the one the window shows once it activates,
// which copies it from the main window first, every time: a reader that
// reads the sentence as the focus arrives, before the activation, hears
// that one and not the last player's.
std::string SpokenResult(WindowModel& m) {
  using namespace F_Risultato;
  return ResultSentence(ItalianTest(m), m.Text(F_Principale::T_Nome), m.Caption(T_Giuste),
                        m.Caption(T_Totali), m.Caption(T_Voto), m.Caption(T_Incitamento));
}

// A control's place in this table is the index the view finds its widget by, so reordering entries
// changes which control an index means, whereas `tabIndex` is free of that order: `L_Nome` comes
// first here and last in the tab order. Boxes are left, top, width and height in twips, 1440 to
// the inch: `T_Giuste` ends at 6240 + 1215 = 7455, inside the client width of 7515.
constexpr ControlDesign kControls[] = {
    {.name = "L_Nome", .kind = ControlKind::Label, .box = {240, 0, 7095, 975}, .text = kResultName,
     .font = Font{"Arial", 36, true, true}, .foreground = Rgb{0xFF0000}, .flags = kTransparent,
     .align = Align::Center, .tabIndex = 8},
    {.name = "L_Rispa", .kind = ControlKind::Label, .box = {240, 960, 6015, 615},
     .text = kResultCorrect.italian, .flags = kTransparent, .tabIndex = 0},
    {.name = "T_Giuste", .kind = ControlKind::Label, .box = {6240, 960, 1215, 615}, .text = "0",
     .flags = kTransparent, .tabIndex = 5},
    {.name = "L_Rispb", .kind = ControlKind::Label, .box = {240, 1560, 3135, 615},
     .text = kResultOf.italian, .flags = kTransparent, .tabIndex = 1},
    {.name = "T_Totali", .kind = ControlKind::Label, .box = {3360, 1560, 1695, 615}, .text = "0",
     .flags = kTransparent, .tabIndex = 6},
    {.name = "L_Voto", .kind = ControlKind::Label, .box = {2760, 2280, 1095, 615},
     .text = kResultMark.italian, .flags = kTransparent, .tabIndex = 2},
    {.name = "T_Voto", .kind = ControlKind::Label, .box = {3960, 2280, 735, 495}, .text = "0",
     .flags = kTransparent, .tabIndex = 7},
    {.name = "T_Incitamento", .kind = ControlKind::Label, .box = {840, 3000, 5655, 495},
     .text = kResultEncouragement, .foreground = Rgb{0x0000C0}, .flags = kTransparent,
     .align = Align::Center, .tabIndex = 3},
    {.name = "Cm_EsciRisp", .kind = ControlKind::CommandButton, .box = {2880, 3600, 1695, 555},
     .text = kOk, .font = Font{"Lucida Sans", 18, true, true}, .flags = flag::kDefault,
     .tabIndex = 4},
};
// Catches an entry added or dropped here alone; two entries swapped would still compile.
static_assert(std::size(kControls) == F_Risultato::kControlCount);

constexpr WindowDesign kDesign{
    .id = WindowId::F_Risultato,
    .name = "F_Risultato",
    .caption = kResultCaption,
    .clientWidth = 7515,
    .clientHeight = 4260,
    .border = Border::FixedSingle,
    .modal = true,
    .movable = false,
    // Closed from the window manager, it leaves the finished quiz as its
    // button does.
    .close = F_Risultato::Cm_EsciRisp_Click,
    .description = SpokenResult,
    .background = Rgb{0x00C0C0},
    .font = Font{"Arial", 18, true, true},
    .controls = kControls,
};

}  // namespace

// The design has static storage, so a `FormWindow` can keep the reference for its whole life.
const WindowDesign& RisultatoDesign() { return kDesign; }

}  // namespace contabrio::windows

namespace contabrio::F_Risultato {
// Closes the result window and the question window under it.
void Cm_EsciRisp_Click(WindowModel& m) {
  // The modal window on top goes first, then the one beneath it.
  m.Hide(kWindow);
  m.Hide(WindowId::F_Imput);
}
}  // namespace contabrio::F_Risultato
