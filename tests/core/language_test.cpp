// SPDX-License-Identifier: GPL-3.0-or-later
// The display language: the switch of the main window and the labels that
// the other windows write on every activation.

#include <gtest/gtest.h>

#include "language/catalogue.h"
#include "language/language.h"
#include "support/scripted_platform.h"

namespace contabrio {
namespace {

using testing::ProgramFixture;

// GoogleTest needs the Test base for TEST_F; the running program and the helpers that act as the
// player come from ProgramFixture.
class LanguageTest : public ::testing::Test, public ProgramFixture {
 protected:
  void SwitchLanguage() { model.PlayerClick(F_Principale::C_Lingua); }
  // The captions of the main window as they are now. The language menu is not in the list of
  // MainWindowTexts, so its caption is added at the end.
  std::vector<std::string> MainTexts() {
    std::vector<std::string> texts;
    for (const auto& t : language::MainWindowTexts()) texts.push_back(Caption(t.control));
    texts.push_back(Caption(F_Principale::C_Lingua));
    return texts;
  }
  // Leaves the result window open. A test that goes on to another quiz closes it first with
  // PlayerEnter.
  void PlayOneQuestion() {
    StartQuiz("0", "1", {0.5f, 0.5f});
    Answer("2");
    // ASSERT leaves only this helper, so the test that called it still goes on after a failure.
    ASSERT_TRUE(model.IsShown(WindowId::F_Risultato));
  }
};

TEST_F(LanguageTest, TheSwitchTurnsEveryCaptionToItsEnglishTextAndBackExactly) {
  // The design texts are the Italian ones; each switch writes every caption
  // of the other language, the menu's own included.
  auto expectEvery = [&](bool italian) {
    // Compares with the text of the catalogue for the language asked, so a caption that the switch
    // forgets shows up with the name of its control.
    for (const language::ControlText& t : language::MainWindowTexts())
      EXPECT_EQ(Caption(t.control), t.text.in(italian)) << model.Design(t.control).name;
    EXPECT_EQ(Caption(F_Principale::C_Lingua),
              italian ? language::kItalianMenuCaption : language::kEnglishMenuCaption);
  };
  // Checked before any click: the program starts in Italian.
  expectEvery(true);
  // Eleven texts and the menu. The count also guards the loop above, which would pass without
  // checking anything if the list were empty.
  EXPECT_EQ(MainTexts().size(), 12u);
  // The number-of-questions box stands in the gap of the inner spaces.
  EXPECT_EQ(Caption(F_Principale::L_Numero), "Voglio fare...        operazioni/e.");
  SwitchLanguage();
  expectEvery(false);
  // The leading and inner spaces place the English texts around the boxes
  // and under the Italian ones: their lengths hold them.
  constexpr std::size_t kQuestionsLength = 39, kKindLength = 25, kReadyLength = 18;
  // The spaces are part of the layout, so a trimmed or tidied text would move the words against
  // the boxes. These lengths catch that even when the catalogue itself is changed.
  EXPECT_EQ(Caption(F_Principale::L_Numero).size(), kQuestionsLength);
  EXPECT_EQ(Caption(F_Principale::L_Tipo).size(), kKindLength);
  EXPECT_EQ(Caption(F_Principale::L_Pronto).size(), kReadyLength);
  SwitchLanguage();
  expectEvery(true);
}

TEST_F(LanguageTest, TheMenuCaptionIsWrittenLastToEnglishAndFirstBackToItalian) {
  // Drops what was recorded while the program started, so that only the writes of the switch are
  // counted.
  seen.changed.clear();
  SwitchLanguage();
  // Twelve records mean one write for each caption and none repeated. ASSERT, because the lines
  // below read the first and the last record.
  ASSERT_EQ(seen.changed.size(), 12u);
  EXPECT_EQ(seen.changed.front(), F_Principale::L_Saluto);
  EXPECT_EQ(seen.changed.back(), F_Principale::C_Lingua);
  seen.changed.clear();
  SwitchLanguage();
  ASSERT_EQ(seen.changed.size(), 12u);
  EXPECT_EQ(seen.changed.front(), F_Principale::C_Lingua);
  // On the way back the menu moves to the front and the other captions follow, beginning with the
  // same one as before.
  EXPECT_EQ(seen.changed[1], F_Principale::L_Saluto);
  EXPECT_EQ(seen.changed.back(), F_Principale::O_Divisioni);
}

TEST_F(LanguageTest, TheSwitchLeavesThePlayersEntriesAndTheOtherWindowsAlone) {
  Type(F_Principale::T_Nome, "Giulia");
  Type(F_Principale::T_Numero, "7");
  Type(F_Principale::T_Difficolta, "20");
  // Moves the choice away from additions, so that a switch which resets the options would be
  // noticed.
  model.PlayerSelect(F_Principale::O_Divisioni);
  SwitchLanguage();
  EXPECT_EQ(model.Text(F_Principale::T_Nome), "Giulia");
  EXPECT_EQ(model.Text(F_Principale::T_Numero), "7");
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), "20");
  // -1 is the value of the chosen option and 0 that of one not chosen.
  EXPECT_EQ(model.Value(F_Principale::O_Divisioni), -1);
  EXPECT_EQ(model.Value(F_Principale::O_Addizioni), 0);
  EXPECT_EQ(Caption(F_Imput::T_Simbolo), ":");
  // The switch must not create the other windows merely to write their texts.
  EXPECT_FALSE(model.Exists(WindowId::F_Risultato));
  EXPECT_FALSE(model.Exists(WindowId::F_Istruzioni));
}

TEST_F(LanguageTest, TextsThatStayTheSameInBothLanguages) {
  // Switched before the quiz, so that the question and result windows are shown in English when
  // their texts are compared.
  SwitchLanguage();
  PlayOneQuestion();
  using namespace language;
  // These constants are single texts, not pairs: the same one holds in both languages.
  EXPECT_EQ(model.Caption(WindowId::F_Principale), kMainCaption);
  EXPECT_EQ(Caption(F_Principale::Frame1), kKindFrameCaption);
  EXPECT_EQ(Caption(F_Principale::Cm_Principale), kMenuCaption);
  EXPECT_EQ(Caption(F_Principale::Cm_Autore), kAuthorItem);
  EXPECT_EQ(Caption(F_Principale::Cm_Istruzioni), kInstructionsItem);
  EXPECT_EQ(Caption(F_Principale::Cm_Chiudi), kCloseItem);
  EXPECT_EQ(model.Design(F_Principale::Cm_Si).tooltip, kStartTip);
  EXPECT_EQ(Caption(F_Imput::Cm_Ok), kOk);
  EXPECT_EQ(Caption(F_Risultato::Cm_EsciRisp), kOk);
  EXPECT_EQ(model.Caption(WindowId::F_Risultato), kResultCaption);
}

struct WindowTexts {
  bool english;
  // The order in the three lists counts: the test builds its own lists from the controls in the
  // same order and compares them whole.
  std::vector<std::string> question;      // L_Quanto, Cm_Annulla, caption
  std::vector<std::string> result;        // L_Rispa, L_Rispb, L_Voto, encouragement
  std::vector<std::string> instructions;  // title, text, caption, button
};

class WindowLanguageTest : public ::testing::TestWithParam<WindowTexts>, public ProgramFixture {};

TEST_P(WindowLanguageTest, EachWindowLabelsItselfWhenShown) {
  const WindowTexts& w = GetParam();
  // Each row gets a new program, which starts in Italian, so only the English row has to click.
  if (w.english) model.PlayerClick(F_Principale::C_Lingua);
  StartQuiz("0", "1", {0.5f, 0.5f});
  EXPECT_EQ((std::vector<std::string>{Caption(F_Imput::L_Quanto), Caption(F_Imput::Cm_Annulla),
                                      model.Caption(WindowId::F_Imput)}),
            w.question);
  Answer("2");
  EXPECT_EQ(
      (std::vector<std::string>{Caption(F_Risultato::L_Rispa), Caption(F_Risultato::L_Rispb),
                                Caption(F_Risultato::L_Voto), Caption(F_Risultato::T_Incitamento)}),
      w.result);
  // Closes the result window, so that the instructions can be opened from the main window's menu.
  model.PlayerEnter(WindowId::F_Risultato);

  model.PlayerClick(F_Principale::Cm_Istruzioni);
  ASSERT_TRUE(model.IsShown(WindowId::F_Istruzioni));
  EXPECT_EQ((std::vector<std::string>{
                Caption(F_Istruzioni::T_Istruzioni), Caption(F_Istruzioni::T_Istruzioni1),
                model.Caption(WindowId::F_Istruzioni), Caption(F_Istruzioni::C_ChiudiIstr)}),
            w.instructions);
}

// Takes the expected texts from the catalogue. The test thus checks which text goes to which
// control and not the wording.
WindowTexts WindowTextsIn(bool english) {
  using namespace language;
  const bool italian = !english;
  // Picks one side of a pair: true gives the Italian text, false the English one.
  auto in = [italian](const TextPair& t) { return std::string(t.in(italian)); };
  return {english,
          {in(kQuestionLead), in(kQuestionLeave), in(kQuestionCaption)},
          {in(kResultCorrect), in(kResultOf), in(kResultMark), in(kGood)},
          {in(kInstructionsTitle), in(kInstructionsText), in(kInstructionsCaption),
           in(kInstructionsButton)}};
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest,
                         ::testing::Values(WindowTextsIn(false), WindowTextsIn(true)),
                         [](const auto& row) { return row.param.english ? "English" : "Italian"; });

TEST_F(LanguageTest, WindowsTakeTheNewLanguageAtTheirNextShowing) {
  // Shows both windows once in Italian, so that they have texts to keep when the language changes.
  PlayOneQuestion();
  model.PlayerEnter(WindowId::F_Risultato);
  SwitchLanguage();
  // Hidden windows keep their texts until they are shown again.
  EXPECT_EQ(Caption(F_Imput::L_Quanto), "Quanto fa...");
  EXPECT_EQ(Caption(F_Risultato::L_Voto), "Voto:");
  // Showing the windows again is what makes them write their labels; the switch alone has not
  // touched them.
  PlayOneQuestion();
  EXPECT_EQ(Caption(F_Imput::L_Quanto), "How much is...");
  EXPECT_EQ(Caption(F_Risultato::L_Voto), "Mark:");
  model.PlayerEnter(WindowId::F_Risultato);
  // The same in the other direction, so that a label written only for English would be found.
  SwitchLanguage();
  PlayOneQuestion();
  EXPECT_EQ(Caption(F_Imput::L_Quanto), "Quanto fa...");
  EXPECT_EQ(Caption(F_Risultato::L_Voto), "Voto:");
  EXPECT_EQ(Caption(F_Risultato::T_Incitamento), "Continua cosi !");
}

TEST_F(LanguageTest, TheResultShowsTheNameAsItIsWhenTheWindowShows) {
  Type(F_Principale::T_Nome, "Luca");
  PlayOneQuestion();
  EXPECT_EQ(Caption(F_Risultato::L_Nome), "Luca");
  model.PlayerEnter(WindowId::F_Risultato);
  // The second quiz has no name. The label must become empty and not keep "Luca" from the first
  // showing.
  Type(F_Principale::T_Nome, "");
  PlayOneQuestion();
  EXPECT_EQ(Caption(F_Risultato::L_Nome), "");
}

TEST_F(LanguageTest, MessageBoxesStayItalianInEnglish) {
  SwitchLanguage();
  // Both quizzes below pass an empty list of random values, so any value the program asks for
  // comes from here.
  platform.fallback = [] { return 0.5f; };
  // "abc" is not a number, which brings up the first box. The second quiz starts properly, and its
  // answer "due", a word and not digits, brings up the second.
  StartQuiz("abc", "1", {});
  StartQuiz("0", "1", {});
  Answer("due");
  // ASSERT, since both boxes are read by index below.
  ASSERT_EQ(platform.boxes.size(), 2u);
  // Only the first 15 characters of this message are compared.
  EXPECT_EQ(platform.boxes[0].text.substr(0, 15), "Il valore immes");
  EXPECT_EQ(platform.boxes[1].text, "Il valore immesso non è un valore intero valido. Riprova!");
}

}  // namespace
}  // namespace contabrio
