// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the program shows. Those that depend on the display language
// are Italian and English pairs, in the order in which the handlers write
// them; their Italian texts are the design texts of the controls (but for the
// instructions' title). The others read the same in both languages.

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

// The context menu of a one-line text box, each with the letter that picks
// it from the keyboard after an ampersand.
inline constexpr TextPair kUndo{"&Annulla", "&Undo"};
inline constexpr TextPair kRedo{"&Ripeti", "&Redo"};
inline constexpr TextPair kCut{"&Taglia", "Cu&t"};
inline constexpr TextPair kCopy{"&Copia", "&Copy"};
inline constexpr TextPair kPaste{"&Incolla", "&Paste"};
inline constexpr TextPair kDelete{"&Elimina", "&Delete"};
inline constexpr TextPair kSelectAll{"&Seleziona tutto", "Select &All"};

// ---- What a screen reader says in place of what the windows show, which
// it would read badly ("-" as a dash, "X" as a letter, "..." as its name),
// or where the windows show nothing. Shown nowhere.

// A question: "Quanto fa 6 meno 3?".
inline constexpr TextPair kQuestionSpoken{"Quanto fa", "How much is"};
inline constexpr TextPair kPlusSpoken{"più", "plus"};
inline constexpr TextPair kMinusSpoken{"meno", "minus"};
inline constexpr TextPair kTimesSpoken{"per", "times"};
inline constexpr TextPair kDividedBySpoken{"diviso", "divided by"};

// The result: "Giulia, hai risposto correttamente a 2 domande su 3. Voto
// 6,67. Continua così!"; "1 domanda su 3" where one answer was right.
inline constexpr TextPair kResultCorrectSpoken{"hai risposto correttamente a",
                                               "you answered in the right way to"};
inline constexpr TextPair kResultOfSpoken{"domande su", "questions of"};
inline constexpr TextPair kResultOfOneSpoken{"domanda su", "question of"};
inline constexpr TextPair kResultMarkSpoken{"Voto", "Mark"};
inline constexpr TextPair kGoodSpoken{"Continua così!", "Ok, you are good!"};
inline constexpr TextPair kNotGoodSpoken{"Puoi fare di meglio!", "You can do better!"};
// An English mark in words, "six point six seven": readers make "6.67" into
// "6 .67", "six dot sixty-seven". The whole numbers up to ten (every mark)
// and the digits after the point.
inline constexpr std::string_view kEnglishNumbersSpoken[] = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
inline constexpr std::string_view kEnglishPointSpoken = "point";

// Names and descriptions of what shows no text of its own, or shows it in
// one language only.
inline constexpr TextPair kKindGroupName{"Tipo di operazioni", "Kind of operations"};
inline constexpr TextPair kKindDescription{"Scegli quale vuoi fare", "Choose which you want to do"};
inline constexpr TextPair kStartDescription{"Forza, cominciamo!", "Come on, let's start!"};
inline constexpr TextPair kGreetingDescription{"Ciao!", "Hi!"};

// ---- Texts that read the same in both languages.

// The menu item that switches the language, whose caption is the language
// itself (see language.h).
inline constexpr std::string_view kItalianMenuCaption = "Change In English";
inline constexpr std::string_view kEnglishMenuCaption = "Cambia Lingua";

// The caption of every OK button, in the windows and the message boxes.
inline constexpr std::string_view kOk = "OK";

// Message boxes: the title of all but the overflow prompt, the texts and the
// Yes and No buttons' captions.
inline constexpr std::string_view kProgramTitle = "Contabrio";
inline constexpr std::string_view kStartMessage =
    "Il valore immesso come numero di domande o come valore massimo dei dati è "
    "probabilmente errato o troppo elevato. Riprovate.";
inline constexpr std::string_view kAnswerMessage =
    "Il valore immesso non è un valore intero valido. Riprova!";
inline constexpr std::string_view kOverflowMessage =
    "Purtroppo il valore massimo immesso è troppo elevato. Chiudere il programma e "
    "riprovare con un valore più basso! Chiudo il programma?";
inline constexpr std::string_view kOverflowTitle = "Chiudo il programma?";
inline constexpr std::string_view kYesButton = "Sì";
inline constexpr std::string_view kNoButton = "No";

// Main window.
inline constexpr std::string_view kMainCaption = "Contabrio le 4 operazioni!";
inline constexpr std::string_view kGreetingTip = "Ciao!";
inline constexpr std::string_view kKindFrameCaption = "Tipo di operazioni";
inline constexpr std::string_view kKindTip = "Scegli quale vuoi fare...";
inline constexpr std::string_view kStartTip = "Forza, cominciamo!";
inline constexpr std::string_view kMenuCaption = "&Principale";
inline constexpr std::string_view kAuthorItem = "&Autore";
inline constexpr std::string_view kInstructionsItem = "&Istruzioni";
inline constexpr std::string_view kCloseItem = "&Chiudi";

// Result window.
inline constexpr std::string_view kResultCaption = "Risultato";
inline constexpr std::string_view kResultName = "nome";  // the player's name once shown
inline constexpr std::string_view kResultEncouragement = "Continua cosi !!!";

// Instructions window: the title's design text, replaced whenever it shows.
inline constexpr std::string_view kInstructionsDesignTitle = "ISTRUZIONI";

// Author window: its caption. Its text, around the build's settings, is in
// author_text.h.
inline constexpr std::string_view kAuthorCaption = "Informazioni sull'autore";

}  // namespace contabrio::language
