// SPDX-License-Identifier: GPL-3.0-or-later
// The question window: "Quanto fa..." with the question on one line, the
// answer box, OK and the leave button.
// The rows of the design table are laid out by hand.
// clang-format off

#include "language/catalogue.h"
#include "language/language.h"
#include "language/spoken.h"
#include "windows/designs.h"

namespace contabrio::windows {
namespace {

using namespace language;
constexpr Rgb kGreen{0x00FF00};
constexpr unsigned kTransparent = flag::kTransparent;

// The labels of the question label the answer box, so that a screen
// reader does not read them once more on their own when the window shows.
constexpr std::uint8_t kQuestion[] = {F_Imput::L_Quanto_index, F_Imput::T_I1_index,
                                      F_Imput::T_Simbolo_index, F_Imput::T_I2_index};

// The box is named by the whole question as one sentence with the
// operation in words: a reader reads one label of several (Orca reads the
// first alone, "Quanto fa..."), and the symbols as punctuation.
std::string SpokenQuestion(WindowModel& m) {
  return language::QuestionSentence(!language::EnglishTest(m), m.Caption(F_Imput::T_I1),
                                    m.Caption(F_Imput::T_Simbolo), m.Caption(F_Imput::T_I2));
}
std::string SpokenSymbol(WindowModel& m) {
  return std::string(
      language::OperationWord(!language::EnglishTest(m), m.Caption(F_Imput::T_Simbolo)));
}

constexpr ControlDesign kControls[] = {
    {.name = "L_Quanto", .kind = ControlKind::Label, .box = {360, 360, 2775, 495},
     .text = kQuestionLead.italian, .flags = kTransparent, .tabIndex = 0},
    // The first operand ends next to the symbol; the second starts next to it.
    {.name = "T_I1", .kind = ControlKind::Label, .box = {3120, 360, 1575, 495}, .text = "1000",
     .flags = kTransparent | flag::kAnnounced, .align = Align::Right, .tabIndex = 1},
    {.name = "T_Simbolo", .kind = ControlKind::Label, .box = {4680, 360, 255, 495}, .text = "+",
     .flags = kTransparent, .tabIndex = 2, .spokenName = SpokenSymbol},
    {.name = "T_I2", .kind = ControlKind::Label, .box = {4920, 360, 1815, 495}, .text = "10000",
     .flags = kTransparent | flag::kAnnounced, .tabIndex = 3},
    {.name = "T_valore", .kind = ControlKind::TextBox, .box = {960, 1200, 4695, 735},
     .background = kGreen, .tabIndex = 4, .namedBy = kQuestion, .spokenName = SpokenQuestion},
    {.name = "Cm_Ok", .kind = ControlKind::CommandButton, .box = {360, 2400, 2415, 735},
     .text = kOk, .flags = flag::kDefault, .tabIndex = 5},
    {.name = "Cm_Annulla", .kind = ControlKind::CommandButton, .box = {3960, 2400, 2415, 735},
     .text = kQuestionLeave.italian, .flags = flag::kCancel, .tabIndex = 6},
};
static_assert(std::size(kControls) == F_Imput::kControlCount);

constexpr WindowDesign kDesign{
    .id = WindowId::F_Imput,
    .name = "F_Imput",
    .caption = kQuestionCaption.italian,
    .clientWidth = 6750,
    .clientHeight = 3510,
    .border = Border::FixedSingle,
    .modal = true,
    .background = kGreen,
    .font = Font{"Times New Roman", 20.25, true},
    .controls = kControls,
};

}  // namespace

const WindowDesign& ImputDesign() { return kDesign; }

}  // namespace contabrio::windows

namespace contabrio::F_Imput {
void Cm_Annulla_Click(WindowModel& m) { m.Hide(kWindow); }
}  // namespace contabrio::F_Imput
