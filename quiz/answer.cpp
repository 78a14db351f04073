// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "frame/conversions.h"
#include "language/language.h"
#include "quiz/operations.h"

namespace contabrio::F_Imput {
namespace {

// The mark is the share of right answers out of 10, and from 6 up it earns
// the good encouragement.
constexpr double kMarkOutOf = 10.0;
constexpr double kGoodMark = 6.0;

}  // namespace

void Cm_Ok_Click(WindowModel& m) {
  using F_Risultato::T_Giuste;
  using F_Risultato::T_Totali;
  using F_Risultato::T_Voto;

  std::int32_t answer, first, second;
  std::int16_t correct, asked;
  // All five conversions come before the first write, so an entry that is not a valid number
  // leaves the question and the score as they were.
  try {
    answer = TextToLong(m.Text(T_valore));
    first = TextToLong(m.Caption(T_I1));
    second = TextToLong(m.Caption(T_I2));
    correct = TextToInteger(m.Caption(T_Giuste));
    asked = TextToInteger(m.Caption(T_Totali));
  } catch (const Failure&) {
    m.MessageBox(language::kAnswerMessage, Buttons::Ok, language::kProgramTitle);
    return;
  }

  try {
    // Throws on an overflow or a zero divisor before either count is written, so such a question
    // is not counted.
    if (quiz::CheckAnswer(m.Caption(T_Simbolo), first, second, answer))
      m.SetCaption(T_Giuste, NumberToText(AddInteger(correct, 1)));
    m.SetCaption(T_Totali, NumberToText(AddInteger(asked, 1)));
    m.SetText(T_valore, "");
    m.SetFocus(T_valore);

    // The quiz ends when the two texts are the same, character for character.
    if (m.Caption(T_Totali) == m.Text(F_Principale::T_Numero)) {
      double askedSoFar = TextToDouble(m.Caption(T_Totali));
      double correctSoFar = TextToDouble(m.Caption(T_Giuste));
      double mark = DivideDouble(correctSoFar, askedSoFar) * kMarkOutOf;
      m.SetCaption(T_Voto, NumberToText(mark));
      // Judged from the text just written, so the encouragement agrees with the mark on display. 3
      // right out of 5 gives 6 and is good; 5 out of 9 gives about 5.56 and is not.
      bool good = TextToDouble(m.Caption(T_Voto)) >= kGoodMark;
      m.SetCaption(F_Risultato::T_Incitamento, std::string(language::Encouragement(m, good)));
      // Show is modal, so everything the result window displays has to be written before it.
      m.Show(WindowId::F_Risultato);
      return;
    }

    const std::string largest = m.Text(F_Principale::T_Difficolta);
    // Separate statements fix the order of the two draws from the random source.
    double a = quiz::FloorDraw(largest, m.Random());
    double b = quiz::FloorDraw(largest, m.Random());
    quiz::ComposeLaterQuestion(m, a, b);
  } catch (const Failure&) {
    // Yes does not return from EndProgram. After any other answer the handler simply ends, and
    // what was already written, such as the raised counts when a draw fails, stays.
    if (m.MessageBox(language::kOverflowMessage, Buttons::YesNo, language::kOverflowTitle) ==
        Answer::Yes)
      m.EndProgram();
  }
}

}  // namespace contabrio::F_Imput
