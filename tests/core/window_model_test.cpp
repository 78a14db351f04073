// SPDX-License-Identifier: GPL-3.0-or-later
// The window model: lazy windows, modal display, input, focus and the end.

#include "frame/window_model.h"

#include <gtest/gtest.h>

#include "support/scripted_platform.h"
#include "windows/designs.h"

namespace contabrio {
namespace {

using testing::ProgramFixture;

// Drives the window model with player actions and raised events, then checks which windows exist,
// are shown, have the focus and take input. Most tests run the real program through the fixture,
// whose "seen" record notes windows created and controls changed. A window comes into being at the
// first touch of one of its controls, even a read, so existence checks must come before such
// reads. One test builds its own main window, to show that the tab order does not depend on the
// order of the control table.
class WindowModelTest : public ::testing::Test, public ProgramFixture {};

// The loop of Exists checks runs before any caption is read, because the read that follows creates
// F_Risultato. Creating it neither shows it nor brings F_Imput with it.
TEST_F(WindowModelTest, OnlyTheMainWindowExistsAtStartAndOthersComeHiddenOnFirstTouch) {
  EXPECT_EQ(seen.created, std::vector{WindowId::F_Principale});
  EXPECT_TRUE(model.IsShown(WindowId::F_Principale));
  for (WindowId w :
       {WindowId::F_Imput, WindowId::F_Risultato, WindowId::F_Istruzioni, WindowId::F_Informazioni})
    EXPECT_FALSE(model.Exists(w));
  // Reading a caption is a touch too.
  EXPECT_EQ(Caption(F_Risultato::T_Voto), "0");
  EXPECT_TRUE(model.Exists(WindowId::F_Risultato));
  EXPECT_FALSE(model.IsShown(WindowId::F_Risultato));
  EXPECT_FALSE(model.Exists(WindowId::F_Imput));
}

// Escape only hides the window; the model keeps the text of its controls. The second start puts
// the focus back on the answer box without clearing it.
TEST_F(WindowModelTest, AWindowHiddenAndShownAgainKeepsWhatWasTypedIntoIt) {
  StartQuiz("10", "4", {0.5f, 0.5f});
  model.PlayerType(F_Imput::T_valore, "1234");
  model.PlayerEscape(WindowId::F_Imput);
  ASSERT_FALSE(model.IsShown(WindowId::F_Imput));
  EXPECT_EQ(model.Text(F_Imput::T_valore), "1234");
  StartQuiz("10", "4", {0.5f, 0.5f});
  EXPECT_EQ(model.Text(F_Imput::T_valore), "1234");
  EXPECT_EQ(model.Focus(), F_Imput::T_valore);
}

// With the question window up, each action on the main window must be dropped. The checks pair
// with the actions: the language caption, the selected option, the "10" typed by StartQuiz, a
// single seeding because Enter started nothing, and a program that has not ended despite the
// close.
TEST_F(WindowModelTest, AModalWindowBlocksInputToTheWindowsUnderIt) {
  StartQuiz("10", "4", {0.5f, 0.5f});
  model.PlayerClick(F_Principale::Cm_Istruzioni);
  model.PlayerClick(F_Principale::C_Lingua);
  model.PlayerSelect(F_Principale::O_Divisioni);
  model.PlayerType(F_Principale::T_Difficolta, "99");
  model.PlayerEnter(WindowId::F_Principale);
  model.PlayerClose(WindowId::F_Principale);
  EXPECT_FALSE(model.IsShown(WindowId::F_Istruzioni));
  EXPECT_EQ(Caption(F_Principale::C_Lingua), "Change In English");
  EXPECT_EQ(model.Value(F_Principale::O_Addizioni), -1);
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), "10");
  EXPECT_EQ(platform.seedings, 1);
  EXPECT_FALSE(model.Ended());
}

// An answer is typed first so that the two outcomes differ: the default button would judge "12"
// and count a question, while the focused Cm_Annulla closes the window and leaves the total at 0.
TEST_F(WindowModelTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  StartQuiz("10", "4", {0.5f, 0.5f});
  EXPECT_EQ(model.Focus(), F_Imput::T_valore);
  model.PlayerType(F_Imput::T_valore, "12");
  model.PlayerFocus(F_Imput::Cm_Annulla);
  model.PlayerEnter(WindowId::F_Imput);
  EXPECT_FALSE(model.IsShown(WindowId::F_Imput));
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "0") << "the answer was not judged";
}

// A count of 1 ends the quiz at the first answer, 1 + 1 = 2. The second Answer is aimed at the
// covered question window; had it been judged, the total would read 2.
TEST_F(WindowModelTest, TheResultWindowsButtonHasTheFocus) {
  StartQuiz("0", "1", {0.5f, 0.5f});
  Answer("2");
  EXPECT_EQ(model.Focus(), F_Risultato::Cm_EsciRisp);
  EXPECT_EQ(model.InputWindow(), WindowId::F_Risultato);
  // The question window under it takes nothing meanwhile.
  Answer("5");
  EXPECT_EQ(Caption(F_Risultato::T_Totali), "1");
}

TEST_F(WindowModelTest, TheMainWindowStartsFocusedOnTheSelectedOption) {
  EXPECT_EQ(model.Focus(), F_Principale::O_Addizioni);
}

// One window's controls in two orders of rows: the tab order and the first
// focus come from the tab indexes alone.
TEST(TabStops, TwoOrderingsOfOneTableGiveOneOrderAndOneFirstFocus) {
  // "parent" is a row index within the same table, not a tab index. The group has tab index 0 and
  // takes its children with it, so Two comes before Box although its own index is 5. A flat sort
  // by tab index would give One, Box, Go, Two.
  constexpr ControlDesign kGroupFirst[] = {
      {.name = "Group", .kind = ControlKind::Frame, .tabIndex = 0},
      {.name = "One", .kind = ControlKind::OptionButton, .tabIndex = 1, .parent = 0},
      {.name = "Two",
       .kind = ControlKind::OptionButton,
       .flags = flag::kSelected,
       .tabIndex = 5,
       .parent = 0},
      {.name = "Box", .kind = ControlKind::TextBox, .tabIndex = 3},
      {.name = "Go", .kind = ControlKind::CommandButton, .tabIndex = 4},
      {.name = "Label", .kind = ControlKind::Label, .tabIndex = 2},
  };
  // The same controls with the same tab indexes. Only the rows move, so the parent index of One
  // and Two becomes 3, the new row of Group.
  constexpr ControlDesign kGroupLast[] = {
      {.name = "Label", .kind = ControlKind::Label, .tabIndex = 2},
      {.name = "Go", .kind = ControlKind::CommandButton, .tabIndex = 4},
      {.name = "Box", .kind = ControlKind::TextBox, .tabIndex = 3},
      {.name = "Group", .kind = ControlKind::Frame, .tabIndex = 0},
      {.name = "Two",
       .kind = ControlKind::OptionButton,
       .flags = flag::kSelected,
       .tabIndex = 5,
       .parent = 3},
      {.name = "One", .kind = ControlKind::OptionButton, .tabIndex = 1, .parent = 3},
  };
  for (std::span<const ControlDesign> controls :
       {std::span<const ControlDesign>(kGroupFirst), std::span<const ControlDesign>(kGroupLast)}) {
    SCOPED_TRACE(controls.front().name);
    const WindowDesign main{.id = WindowId::F_Principale,
                            .name = "Main",
                            .clientWidth = 100,
                            .clientHeight = 100,
                            .border = Border::None,
                            .background = {0},
                            .controls = controls};
    std::vector<std::string_view> order;
    // TabStops returns row indexes, which differ between the two tables, so the names are
    // compared. The frame and the label are not stops and do not appear.
    for (std::uint8_t i : TabStops(main)) order.push_back(controls[i].name);
    EXPECT_EQ(order, (std::vector<std::string_view>{"One", "Two", "Box", "Go"}));

    ProgramDesign program = windows::Program();
    // The program holds the address of main, not a copy, so main has to outlive the model. It
    // does, being declared earlier in the same pass of the loop.
    program.windows[0] = &main;
    program.bindings = {};
    testing::ScriptedPlatform platform;
    WindowModel model(program, platform);
    model.Start();
    // Focus() may be empty; the assertion guards the dereference on the next line. The first focus
    // goes to the selected option Two, although One comes first in the tab order.
    ASSERT_TRUE(model.Focus());
    EXPECT_EQ(controls[model.Focus()->index].name, "Two") << "the selected option";
  }
}

// The limit counts characters, not bytes: each accented letter takes two bytes in UTF-8, so the
// five that are kept fill ten bytes. The other two boxes are filled well past five to show that
// they have no such limit.
TEST_F(WindowModelTest, TheLargestOperandTakesFiveCharactersTheOthersAny) {
  Type(F_Principale::T_Difficolta, "123456");
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), "12345");
  Type(F_Principale::T_Difficolta, "àèìòùé");
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), "àèìòù");
  const std::string longName(100000, 'a');
  Type(F_Principale::T_Nome, longName);
  EXPECT_EQ(model.Text(F_Principale::T_Nome), longName);
  Type(F_Principale::T_Numero, "123456789");
  EXPECT_EQ(model.Text(F_Principale::T_Numero), "123456789");
}

TEST_F(WindowModelTest, BytesThatAreNotUtf8ArriveAsReplacementCharactersAndCountAsSuch) {
  const std::string replacement = "\xEF\xBF\xBD";
  // Stray continuation bytes are characters too: the limit holds.
  Type(F_Principale::T_Difficolta, std::string(100, '\x80'));
  // The bytes are replaced before the limit is applied: 100 stray bytes become 100 characters, of
  // which five stay, 15 bytes in all.
  std::string five;
  for (int i = 0; i < 5; ++i) five += replacement;
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), five);
  Type(F_Principale::T_Difficolta, "12345\x80\x80");
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), "12345");
  // One replacement per ill-formed part: a cut sequence, an overlong form, a
  // surrogate, a byte that never starts anything.
  Type(F_Principale::T_Nome,
       "a\xE2\x82"
       "b\xC0\xAF"
       "c\xED\xA0\x80"
       "d\xFF"
       "e\xF0\x9F\x98\x80");
  // Worked through: E2 82 is the start of one cut sequence and gives one replacement; C0 AF gives
  // two and ED A0 80 three, as none of their bytes can belong to a valid sequence; FF gives one.
  // The last four bytes are well formed and pass unchanged. The input literal is split because a
  // letter such as b after \x82 would be read as another hex digit.
  EXPECT_EQ(model.Text(F_Principale::T_Nome), "a" + replacement + "b" + replacement + replacement +
                                                  "c" + replacement + replacement + replacement +
                                                  "d" + replacement + "e\xF0\x9F\x98\x80");
  EXPECT_EQ(model.Text(F_Principale::T_Nome).find('\xC0'), std::string::npos);
}

TEST_F(WindowModelTest, ExactlyOneOptionIsSelectedAndEachChangeClicksOnce) {
  using namespace F_Principale;
  // Selecting the chosen option a second time must neither clear it nor pick another.
  model.PlayerSelect(O_Divisioni);
  model.PlayerSelect(O_Divisioni);
  // A selected option has the value -1, not 1, so the loop compares with -1 and counts the
  // matches.
  int selected = 0;
  for (ControlId o : {O_Addizioni, O_Sottrazioni, O_Moltiplicazioni, O_Divisioni})
    selected += model.Value(o) == -1;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(model.Value(O_Divisioni), -1);
  EXPECT_EQ(Caption(F_Imput::T_Simbolo), ":");
}

TEST_F(WindowModelTest, EndingInsideNestedWindowsClosesEverythingAndRunsNothingMore) {
  StartQuiz("0", "1", {0.5f, 0.5f});
  Answer("2");
  ASSERT_EQ(model.ModalStack(), (std::vector{WindowId::F_Imput, WindowId::F_Risultato}));
  // Cleared here so that any later entry can only come from the ending itself: a window below
  // becoming active again would show up as a change.
  seen.changed.clear();
  // Raised directly: the menu itself is out of reach while the windows are up.
  model.Raise(WindowId::F_Principale, F_Principale::Cm_Chiudi.index, Event::Click);
  EXPECT_TRUE(model.Ended());
  EXPECT_EQ(platform.endings, 1);
  EXPECT_EQ(seen.endings, 1);
  // The model is asked about the windows after the end, which must still be allowed, and the main
  // window is among those now hidden.
  for (int w = 0; w < kWindowCount; ++w) EXPECT_FALSE(model.IsShown(static_cast<WindowId>(w)));
  EXPECT_TRUE(seen.changed.empty()) << "no activation ran";
  // An event without a control index is aimed at the window itself. It must not end the program a
  // second time.
  model.Raise(WindowId::F_Principale, std::nullopt, Event::Unload);
  EXPECT_EQ(platform.endings, 1) << "no Unload ran";
}

// A text box has a text but no caption, a label a caption but no text, and a command button no
// value. Asking for the wrong one throws std::logic_error instead of giving back an empty or zero
// result that would hide the mistake.
TEST_F(WindowModelTest, HandlersUseOnlyThePropertiesTheirControlsOffer) {
  EXPECT_THROW(model.Caption(F_Principale::T_Nome), std::logic_error);
  EXPECT_THROW(model.Text(F_Principale::L_Nome), std::logic_error);
  EXPECT_THROW(model.Value(F_Principale::Cm_Si), std::logic_error);
}

}  // namespace
}  // namespace contabrio
