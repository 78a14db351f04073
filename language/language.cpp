// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/language.h"

#include <string>

#include "language/catalogue.h"

namespace contabrio::language {

// Switches the interface between Italian and English and fills the texts of the instructions,
// question and result windows when they are activated. The caption of C_Lingua is the shared
// state: C_Lingua_Click rewrites it, and the other functions test it afresh on each call. Nothing
// is cached, so a switch takes effect in those windows at their next activation.
bool ItalianTest(WindowModel& m) {
  return m.Caption(F_Principale::C_Lingua) == kItalianMenuCaption;
}
// Not the exact opposite of ItalianTest: with a caption that is neither of the two, both return
// false. A caller's choice of test therefore decides which language such a caption falls back to.
bool EnglishTest(WindowModel& m) {
  return m.Caption(F_Principale::C_Lingua) == kEnglishMenuCaption;
}

std::string_view Encouragement(WindowModel& m, bool good) {
  return (good ? kGood : kNotGood).in(ItalianTest(m));
}

}  // namespace contabrio::language

namespace contabrio::F_Principale {

void C_Lingua_Click(WindowModel& m) {
  using namespace language;
  // The language is passed in, not read from the caption, so the texts come out the same whether
  // C_Lingua is rewritten before or after them.
  auto writeAll = [&m](bool italian) {
    for (const ControlText& t : MainWindowTexts())
      m.SetCaption(t.control, std::string(t.text.in(italian)));
  };
  if (ItalianTest(m)) {
    writeAll(false);
    m.SetCaption(C_Lingua, std::string(kEnglishMenuCaption));
  } else {
    m.SetCaption(C_Lingua, std::string(kItalianMenuCaption));
    writeAll(true);
  }
}

}  // namespace contabrio::F_Principale

namespace contabrio::F_Istruzioni {

void Form_Activate(WindowModel& m) {
  using namespace language;
  bool italian = ItalianTest(m);
  m.SetCaption(T_Istruzioni, std::string(kInstructionsTitle.in(italian)));
  m.SetCaption(T_Istruzioni1, std::string(kInstructionsText.in(italian)));
  m.SetCaption(kWindow, std::string(kInstructionsCaption.in(italian)));
  m.SetCaption(C_ChiudiIstr, std::string(kInstructionsButton.in(italian)));
}

}  // namespace contabrio::F_Istruzioni

namespace contabrio::F_Imput {

void Form_Activate(WindowModel& m) {
  using namespace language;
  // Negating EnglishTest makes Italian the fallback here, where the other activation handlers fall
  // back to English.
  bool italian = !EnglishTest(m);
  m.SetCaption(L_Quanto, std::string(kQuestionLead.in(italian)));
  m.SetCaption(Cm_Annulla, std::string(kQuestionLeave.in(italian)));
  m.SetCaption(kWindow, std::string(kQuestionCaption.in(italian)));
}

}  // namespace contabrio::F_Imput

namespace contabrio::F_Risultato {

void Form_Activate(WindowModel& m) {
  using namespace language;
  // Only the name and the fixed labels are filled in here. The counts, mark and encouragement must
  // already have been written by Cm_Ok_Click before it shows the window.
  m.SetCaption(L_Nome, m.Text(F_Principale::T_Nome));
  bool italian = ItalianTest(m);
  m.SetCaption(L_Rispa, std::string(kResultCorrect.in(italian)));
  m.SetCaption(L_Rispb, std::string(kResultOf.in(italian)));
  m.SetCaption(L_Voto, std::string(kResultMark.in(italian)));
}

}  // namespace contabrio::F_Risultato
