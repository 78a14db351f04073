// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the mascot's greeting, the player's entries, the
// operation kinds, the start button and the menu.
// The rows of the design table are laid out by hand.
// clang-format off

#include "language/catalogue.h"
#include "language/spoken.h"
#include "windows/designs.h"

namespace contabrio::windows {
namespace {

using namespace language;
// Rgb is written red first, then green, then blue, as this value and kRed below show.
constexpr Rgb kBlack{0x000000};
constexpr Rgb kBlue{0x0000FF};
constexpr Rgb kRed{0xFF0000};
// The window's font, given to kDesign below. Only the greeting, T_Nome, the frame and its option
// buttons set a .font in their rows.
constexpr Font kWindowFont{"Arial", 18, true};
constexpr Font kOptionFont{"Arial", 12, true};
constexpr unsigned kTransparent = flag::kTransparent;
// The .parent of the four option buttons. Their boxes count from the frame's corner, not the
// window's: O_Addizioni at {240, 0} in a frame at {6600, 4080} stands at 6840, 4080 of the window.
// Moving the frame therefore moves the buttons with it.
constexpr int kFrame = F_Principale::Frame1_index;
// The .parent of the four menu items. Neither the menu nor its items have a box or a tabIndex.
constexpr int kMenu = F_Principale::Cm_Principale_index;

// The mascot's greeting tells a child what to do; no reader reads the
// label on its own.
std::string SpokenGreeting(WindowModel& m) {
  // The caption is read from the model at each call, not from the design table, so the spoken
  // greeting follows whatever the label says at that moment.
  return SpokenLabel(m.Caption(F_Principale::L_Saluto));
}

// The label beside each box names it for a screen reader.
constexpr std::uint8_t kNameLabel[] = {F_Principale::L_Nome_index};
// A list of one: .namedBy takes several labels, as the answer box of the question window shows
// with its four.
constexpr std::uint8_t kLargestLabel[] = {F_Principale::L_Difficolta_index};
constexpr std::uint8_t kQuestionsLabel[] = {F_Principale::L_Numero_index};

// Each box is left, top, width, height in twips, 15 to a pixel. The order of the rows is not the
// tab order: tabIndex runs from 0 to 14, each number used once, and O_Addizioni has 10 although it
// stands before the options with 6, 7 and 8. A new control that takes a tabIndex needs a number
// still free. The texts that exist in both languages are given here in Italian.
constexpr ControlDesign kControls[] = {
    {.name = "L_Saluto", .kind = ControlKind::Label, .box = {2520, 120, 7335, 2415},
     .text = kGreeting.italian, .font = Font{"Times New Roman", 18, true},
     .foreground = kBlack, .flags = kTransparent | flag::kWrap, .tabIndex = 3,
     .tooltip = kGreetingTip, .spokenDescription = SpokenText<kGreetingDescription>},
    {.name = "L_Nome", .kind = ControlKind::Label, .box = {2400, 2760, 2175, 375},
     .text = kName.italian, .foreground = kBlack, .flags = kTransparent, .tabIndex = 0},
    {.name = "T_Nome", .kind = ControlKind::TextBox, .box = {5040, 2640, 4695, 585},
     .font = Font{"Lucida Handwriting", 18, true}, .foreground = kRed, .background = kBlue,
     .tabIndex = 11, .pointer = Pointer::Pencil, .namedBy = kNameLabel},
    {.name = "L_Difficolta", .kind = ControlKind::Label, .box = {2400, 3360, 4335, 375},
     .text = kLargest.italian, .foreground = kBlack, .flags = kTransparent, .tabIndex = 1},
    {.name = "T_Difficolta", .kind = ControlKind::TextBox, .box = {6840, 3360, 2895, 495},
     .text = "10", .background = kBlue, .maxLength = 5, .tabIndex = 12,
     .namedBy = kLargestLabel},
    {.name = "L_Numero", .kind = ControlKind::Label, .box = {360, 3840, 5295, 495},
     .text = kQuestions.italian, .foreground = kBlack, .flags = kTransparent, .tabIndex = 2},
    {.name = "T_Numero", .kind = ControlKind::TextBox, .box = {2640, 3840, 615, 495},
     .text = "1", .background = kBlue, .tabIndex = 13, .namedBy = kQuestionsLabel},
    {.name = "L_Tipo", .kind = ControlKind::Label, .box = {360, 4560, 5295, 615},
     .text = kKind.italian, .foreground = kBlack, .flags = kTransparent, .tabIndex = 4},
    {.name = "Frame1", .kind = ControlKind::Frame, .box = {6600, 4080, 2415, 2055},
     .text = kKindFrameCaption, .font = kOptionFont, .background = kBlue,
     .flags = flag::kNoBorder, .tabIndex = 5, .tooltip = kKindTip,
     .spokenName = SpokenText<kKindGroupName>, .spokenDescription = SpokenText<kKindDescription>},
    {.name = "O_Addizioni", .kind = ControlKind::OptionButton, .box = {240, 0, 1935, 375},
     .text = kAdditions.italian, .font = kOptionFont, .background = kBlue,
     .flags = flag::kSelected, .tabIndex = 10, .pointer = Pointer::Plus, .parent = kFrame},
    {.name = "O_Sottrazioni", .kind = ControlKind::OptionButton, .box = {240, 480, 2055, 495},
     .text = kSubtractions.italian, .font = kOptionFont, .background = kBlue, .tabIndex = 6,
     .pointer = Pointer::Minus, .parent = kFrame},
    {.name = "O_Moltiplicazioni", .kind = ControlKind::OptionButton,
     .box = {240, 1080, 2175, 375}, .text = kMultiplications.italian, .font = kOptionFont,
     .background = kBlue, .tabIndex = 7, .pointer = Pointer::Cross, .parent = kFrame},
    {.name = "O_Divisioni", .kind = ControlKind::OptionButton, .box = {240, 1560, 2175, 375},
     .text = kDivisions.italian, .font = kOptionFont, .background = kBlue, .tabIndex = 8,
     .pointer = Pointer::Division, .parent = kFrame},
    {.name = "L_Pronto", .kind = ControlKind::Label, .box = {360, 5400, 3255, 615},
     .text = kReady.italian, .foreground = kBlack, .flags = kTransparent, .tabIndex = 9},
    {.name = "Cm_Si", .kind = ControlKind::CommandButton, .box = {4200, 5400, 1335, 495},
     .text = kStart.italian, .flags = flag::kDefault, .tabIndex = 14,
     .pointer = Pointer::Smiley, .tooltip = kStartTip,
     .spokenDescription = SpokenText<kStartDescription>},
    {.name = "Cm_Principale", .kind = ControlKind::Menu, .text = kMenuCaption},
    {.name = "C_Lingua", .kind = ControlKind::MenuItem, .text = kItalianMenuCaption,
     .parent = kMenu},
    {.name = "Cm_Autore", .kind = ControlKind::MenuItem, .text = kAuthorItem, .shortcut = "F2",
     .parent = kMenu},
    {.name = "Cm_Istruzioni", .kind = ControlKind::MenuItem, .text = kInstructionsItem,
     .shortcut = "F1", .parent = kMenu},
    {.name = "Cm_Chiudi", .kind = ControlKind::MenuItem, .text = kCloseItem,
     .shortcut = "Ctrl+C", .parent = kMenu},
};
// This compares counts only, so it stops the build when a row is added or lost but not when two
// rows change places. The rows have to keep the order of the _index constants, which .parent and
// .namedBy rely on.
static_assert(std::size(kControls) == F_Principale::kControlCount);

// At 15 twips to a pixel the client area is 665 x 430 pixels. The Main role also decides what a
// screen reader is told: WindowAccessible reports this window as a window and those of another
// role as dialogs.
constexpr WindowDesign kDesign{
    .id = WindowId::F_Principale,
    .name = "F_Principale",
    .caption = kMainCaption,
    .clientWidth = 9975,
    .clientHeight = 6450,
    .border = Border::None,
    .icon = true,
    // The picture at its natural size, 173 x 230 pixels.
    .mascot = Twips{0, 0, 2595, 3450},
    .role = WindowRole::Main,
    .greeting = SpokenGreeting,
    .background = kBlue,
    .font = kWindowFont,
    .controls = kControls,
};

}  // namespace

// The design is a constant of the program's whole life, so a caller may keep the reference.
const WindowDesign& PrincipaleDesign() { return kDesign; }

}  // namespace contabrio::windows

namespace contabrio::F_Principale {

// Both windows opened from the menu are modal by their own designs; nothing here has to block the
// main window.
void Cm_Autore_Click(WindowModel& m) { m.Show(WindowId::F_Informazioni); }
void Cm_Istruzioni_Click(WindowModel& m) { m.Show(WindowId::F_Istruzioni); }
void Cm_Chiudi_Click(WindowModel& m) { m.EndProgram(); }
// Closing the window ends the program just as the menu's close item does. The cancel argument is
// left as it came, so this handler does not hold the closing back.
void Form_Unload(WindowModel& m, std::int16_t& /*cancel*/) { m.EndProgram(); }

}  // namespace contabrio::F_Principale
