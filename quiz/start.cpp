/*
 * Starts a quiz: two operands are drawn up to the chosen difficulty, the score is zeroed and the
 * first question composed before the answer window opens.
 */
#include <string>

#include "frame/conversions.h"
#include "language/catalogue.h"
#include "quiz/operations.h"

namespace contabrio::F_Principale {

void Cm_Si_Click(WindowModel& m) {
  try {
    const std::string largest = m.Text(T_Difficolta);
    m.SeedRandom();
    // A Failure in either draw leaves the score captions as they were, since none is written yet.
    std::int32_t a = quiz::RoundingDraw(largest, m.Random());
    std::int32_t b = quiz::RoundingDraw(largest, m.Random());
    m.SetCaption(F_Risultato::T_Giuste, NumberToText(std::int16_t{0}));
    m.SetCaption(F_Risultato::T_Totali, NumberToText(std::int16_t{0}));
    quiz::ComposeFirstQuestion(m, a, b);
    m.Show(WindowId::F_Imput);
  } catch (const Failure&) {
    m.MessageBox(language::kStartMessage, Buttons::Ok, language::kProgramTitle);
  }
}

}  // namespace contabrio::F_Principale
