// The display language: the switch of the main window and the labels that
// the other windows write on every activation.

#include <gtest/gtest.h>

#include "language/catalogue.h"
#include "language/language.h"
#include "support/scripted_platform.h"

namespace contabrio {
namespace {

using testing::ProgramFixture;

class LanguageTest : public ::testing::Test, public ProgramFixture {
 protected:
  void SwitchLanguage() { model.PlayerClick(F_Principale::C_Lingua); }
  std::vector<std::string> MainTexts() {
    std::vector<std::string> texts;
    for (const auto& t : language::MainWindowTexts()) texts.push_back(Caption(t.control));
    texts.push_back(Caption(F_Principale::C_Lingua));
    return texts;
  }
  void PlayOneQuestion() {
    StartQuiz("0", "1", {0.5f, 0.5f});
    Answer("2");
    ASSERT_TRUE(model.IsShown(WindowId::F_Risultato));
  }
};

TEST_F(LanguageTest, TheSwitchTurnsTheMainWindowToEnglishAndBackExactly) {
  const std::vector<std::string> italian = MainTexts();
  EXPECT_EQ(italian.back(), "Change In English");
  EXPECT_EQ(Caption(F_Principale::L_Numero), "Voglio fare...        operazioni/e.");

  SwitchLanguage();
  const std::vector<std::string> expectedEnglish = {
      "Hi, My name is Pindolo! I am a little mouse and I like cheese and math very much. "
      "Would you like us to learn and play together? Now, write your name and choose the "
      "options. Is it Ok? So, let's play!",
      "My Name is...",
      "    I want...                questions.",
      "Numbers below...",
      "     I want to do some...",
      "    Are you ready?",
      "YES",
      "Additions",
      "Subtractions",
      "Multiplications",
      "Divisions",
      "Cambia Lingua"};
  EXPECT_EQ(MainTexts(), expectedEnglish);
  // The leading and inner spaces place the English texts around the boxes
  // and under the Italian ones: their lengths hold them.
  constexpr std::size_t kQuestionsLength = 39, kKindLength = 25, kReadyLength = 18;
  EXPECT_EQ(Caption(F_Principale::L_Numero).size(), kQuestionsLength);
  EXPECT_EQ(Caption(F_Principale::L_Tipo).size(), kKindLength);
  EXPECT_EQ(Caption(F_Principale::L_Pronto).size(), kReadyLength);

  SwitchLanguage();
  EXPECT_EQ(MainTexts(), italian);
}

TEST_F(LanguageTest, TheMenuCaptionIsWrittenLastToEnglishAndFirstBackToItalian) {
  seen.changed.clear();
  SwitchLanguage();
  ASSERT_EQ(seen.changed.size(), 12u);
  EXPECT_EQ(seen.changed.front(), F_Principale::L_Saluto);
  EXPECT_EQ(seen.changed.back(), F_Principale::C_Lingua);
  seen.changed.clear();
  SwitchLanguage();
  ASSERT_EQ(seen.changed.size(), 12u);
  EXPECT_EQ(seen.changed.front(), F_Principale::C_Lingua);
  EXPECT_EQ(seen.changed[1], F_Principale::L_Saluto);
  EXPECT_EQ(seen.changed.back(), F_Principale::O_Divisioni);
}

TEST_F(LanguageTest, TheSwitchLeavesThePlayersEntriesAndTheOtherWindowsAlone) {
  Type(F_Principale::T_Nome, "Giulia");
  Type(F_Principale::T_Numero, "7");
  Type(F_Principale::T_Difficolta, "20");
  model.PlayerSelect(F_Principale::O_Divisioni);
  SwitchLanguage();
  EXPECT_EQ(model.Text(F_Principale::T_Nome), "Giulia");
  EXPECT_EQ(model.Text(F_Principale::T_Numero), "7");
  EXPECT_EQ(model.Text(F_Principale::T_Difficolta), "20");
  EXPECT_EQ(model.Value(F_Principale::O_Divisioni), -1);
  EXPECT_EQ(model.Value(F_Principale::O_Addizioni), 0);
  EXPECT_EQ(Caption(F_Imput::T_Simbolo), ":");
  EXPECT_FALSE(model.Exists(WindowId::F_Risultato));
  EXPECT_FALSE(model.Exists(WindowId::F_Istruzioni));
}

TEST_F(LanguageTest, TextsThatStayTheSameInBothLanguages) {
  SwitchLanguage();
  PlayOneQuestion();
  EXPECT_EQ(model.Caption(WindowId::F_Principale), "Contabrio le 4 operazioni!");
  EXPECT_EQ(Caption(F_Principale::Frame1), "Tipo di operazioni");
  EXPECT_EQ(Caption(F_Principale::Cm_Principale), "&Principale");
  EXPECT_EQ(Caption(F_Principale::Cm_Autore), "&Autore");
  EXPECT_EQ(Caption(F_Principale::Cm_Istruzioni), "&Istruzioni");
  EXPECT_EQ(Caption(F_Principale::Cm_Chiudi), "&Chiudi");
  EXPECT_EQ(model.Design(F_Principale::Cm_Si).tooltip, "Forza, cominciamo!");
  EXPECT_EQ(Caption(F_Imput::Cm_Ok), "OK");
  EXPECT_EQ(Caption(F_Risultato::Cm_EsciRisp), "OK");
  EXPECT_EQ(model.Caption(WindowId::F_Risultato), "Risultato");
}

struct WindowTexts {
  bool english;
  std::vector<std::string> question;     // L_Quanto, Cm_Annulla, caption
  std::vector<std::string> result;       // L_Rispa, L_Rispb, L_Voto, encouragement
  std::vector<std::string> instructions;  // title, text, caption, button
};

class WindowLanguageTest : public ::testing::TestWithParam<WindowTexts>,
                           public ProgramFixture {};

TEST_P(WindowLanguageTest, EachWindowLabelsItselfWhenShown) {
  const WindowTexts& w = GetParam();
  if (w.english) model.PlayerClick(F_Principale::C_Lingua);
  StartQuiz("0", "1", {0.5f, 0.5f});
  EXPECT_EQ((std::vector<std::string>{Caption(F_Imput::L_Quanto), Caption(F_Imput::Cm_Annulla),
                                      model.Caption(WindowId::F_Imput)}),
            w.question);
  Answer("2");
  EXPECT_EQ((std::vector<std::string>{Caption(F_Risultato::L_Rispa),
                                      Caption(F_Risultato::L_Rispb), Caption(F_Risultato::L_Voto),
                                      Caption(F_Risultato::T_Incitamento)}),
            w.result);
  model.PlayerEnter(WindowId::F_Risultato);

  model.PlayerClick(F_Principale::Cm_Istruzioni);
  ASSERT_TRUE(model.IsShown(WindowId::F_Istruzioni));
  EXPECT_EQ((std::vector<std::string>{
                Caption(F_Istruzioni::T_Istruzioni), Caption(F_Istruzioni::T_Istruzioni1),
                model.Caption(WindowId::F_Istruzioni), Caption(F_Istruzioni::C_ChiudiIstr)}),
            w.instructions);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowLanguageTest,
    ::testing::Values(
        WindowTexts{false,
                    {"Quanto fa...", "Esci", "Forza, cerca di rispondere correttamente!"},
                    {"Hai risposto correttamente a ...", "domande su...", "Voto:",
                     "Continua cosi !"},
                    {"Informazioni", std::string(language::kInstructionsText.italian),
                     "Brevi istruzioni", "Chiudi Istruzioni"}},
        WindowTexts{true,
                    {"How much is...", "Esc", "Give the right answer!"},
                    {"You answered in the right way to ...", "questions of", "Mark:",
                     "Ok, you are good !"},
                    {"Information", std::string(language::kInstructionsText.english),
                     "Simple information", "Close this Window"}}),
    [](const auto& info) { return info.param.english ? "English" : "Italian"; });

TEST_F(LanguageTest, WindowsTakeTheNewLanguageAtTheirNextShowing) {
  PlayOneQuestion();
  model.PlayerEnter(WindowId::F_Risultato);
  SwitchLanguage();
  // Hidden windows keep their texts until they are shown again.
  EXPECT_EQ(Caption(F_Imput::L_Quanto), "Quanto fa...");
  EXPECT_EQ(Caption(F_Risultato::L_Voto), "Voto:");
  PlayOneQuestion();
  EXPECT_EQ(Caption(F_Imput::L_Quanto), "How much is...");
  EXPECT_EQ(Caption(F_Risultato::L_Voto), "Mark:");
  model.PlayerEnter(WindowId::F_Risultato);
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
  Type(F_Principale::T_Nome, "");
  PlayOneQuestion();
  EXPECT_EQ(Caption(F_Risultato::L_Nome), "");
}

TEST_F(LanguageTest, MessageBoxesStayItalianInEnglish) {
  SwitchLanguage();
  platform.fallback = [] { return 0.5f; };
  StartQuiz("abc", "1", {});
  StartQuiz("0", "1", {});
  Answer("due");
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].text.substr(0, 15), "Il valore immes");
  EXPECT_EQ(platform.boxes[1].text, "Il valore immesso non è un valore intero valido. Riprova!");
}

}  // namespace
}  // namespace contabrio
