// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text that depends on the display language, as Italian and English
// pairs, in the order in which the handlers write them. The Italian texts
// are the design texts of the controls (but for the instructions' title).

#include <span>
#include <string_view>

#include "frame/names.h"

namespace contabrio::language {

struct TextPair {
  std::string_view italian;
  std::string_view english;
  constexpr std::string_view in(bool italianText) const { return italianText ? italian : english; }
};

struct ControlText {
  ControlId control;
  TextPair text;
};

// Main window, written by the switch from L_Saluto to O_Divisioni.
std::span<const ControlText> MainWindowTexts();

inline constexpr TextPair kGreeting{
    "Ciao Amico, io sono Pindolo! Sono un piccolo topolino amante del formaggio e della "
    "matematica. Se vuoi possiamo imparare insieme: che ne dici? Innanzitutto scrivi il "
    "tuo nome e gli altri dati, e poi possiamo cominciare il gioco!",
    "Hi, My name is Pindolo! I am a little mouse and I like cheese and math very much. "
    "Would you like us to learn and play together? Now, write your name and choose the "
    "options. Is it Ok? So, let's play!"};
inline constexpr TextPair kName{"Mi Chiamo...", "My Name is..."};
// The number-of-questions box stands in the gap of the inner run of spaces.
inline constexpr TextPair kQuestions{"Voglio fare...        operazioni/e.",
                                     "    I want...                questions."};
inline constexpr TextPair kLargest{"Addendi o fattori fino a...", "Numbers below..."};
inline constexpr TextPair kKind{"Vorrei fare queste operazioni...", "     I want to do some..."};
inline constexpr TextPair kReady{"Sei pronto ora ?", "    Are you ready?"};
inline constexpr TextPair kStart{"SI !", "YES"};
inline constexpr TextPair kAdditions{"Addizioni", "Additions"};
inline constexpr TextPair kSubtractions{"Sottrazioni", "Subtractions"};
inline constexpr TextPair kMultiplications{"Moltiplicazioni", "Multiplications"};
inline constexpr TextPair kDivisions{"Divisioni", "Divisions"};

// What a screen reader says of the mascot picture.
inline constexpr TextPair kMascotDescription{"Pindolo, il topolino, ti saluta",
                                             "Pindolo the little mouse waves hello"};

// Instructions window: title label, instruction text, window caption, button.
inline constexpr TextPair kInstructionsTitle{"Informazioni", "Information"};
inline constexpr TextPair kInstructionsText{
    "Inseriste il vostro nome e gli altri dati, poi cliccate sul SI. Il programma vi "
    "sottoporrà un certo numero di operazioni e alla fine vi dirà a quante avete "
    "risposto correttamente. Divertirsi è il miglior metodo per imparare!",
    "Write your name and insert the other information then push YES. Pindolo will ask "
    "some rules and at the end it will tell you how many of them you answered right. "
    "Enjoying is the best way to learn!"};
inline constexpr TextPair kInstructionsCaption{"Brevi istruzioni", "Simple information"};
inline constexpr TextPair kInstructionsButton{"Chiudi Istruzioni", "Close this Window"};

// Question window.
inline constexpr TextPair kQuestionLead{"Quanto fa...", "How much is..."};
inline constexpr TextPair kQuestionLeave{"Esci", "Esc"};
inline constexpr TextPair kQuestionCaption{"Forza, cerca di rispondere correttamente!",
                                           "Give the right answer!"};

// Result window.
inline constexpr TextPair kResultCorrect{"Hai risposto correttamente a ...",
                                         "You answered in the right way to ..."};
inline constexpr TextPair kResultOf{"domande su...", "questions of"};
inline constexpr TextPair kResultMark{"Voto:", "Mark:"};
inline constexpr TextPair kGood{"Continua cosi !", "Ok, you are good !"};
inline constexpr TextPair kNotGood{"Puoi fare di meglio !", "You can do better!"};

}  // namespace contabrio::language
