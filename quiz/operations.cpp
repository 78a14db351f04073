// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/operations.h"

#include <string>

#include "frame/conversions.h"

namespace contabrio::quiz {
namespace {

// The texts of one question's values: the two draws, their sum and product.
struct Values {
  std::string a, b, sum, product;
};

// Draws 3 and 4 give 7 - 4 for subtraction and, for division, 12 : 3 in the first question but 12
// : 4 in later ones, so the right answer is the other draw. With no option selected the operands
// keep their old captions.
void Compose(WindowModel& m, const Values& v, bool first) {
  using namespace F_Principale;
  if (m.Value(O_Addizioni) == -1 || m.Value(O_Moltiplicazioni) == -1) {
    m.SetCaption(F_Imput::T_I1, v.a);
    m.SetCaption(F_Imput::T_I2, v.b);
  } else if (m.Value(O_Sottrazioni) == -1) {
    m.SetCaption(F_Imput::T_I1, v.sum);
    m.SetCaption(F_Imput::T_I2, v.b);
  } else if (m.Value(O_Divisioni) == -1) {
    m.SetCaption(F_Imput::T_I1, v.product);
    m.SetCaption(F_Imput::T_I2, first ? v.a : v.b);
  }
}

}  // namespace

std::int32_t RoundingDraw(std::string_view largestOperand, RandomSource& random) {
  return RoundToLong(ScaledRandom(largestOperand, random));
}

double FloorDraw(std::string_view largestOperand, RandomSource& random) {
  return IntegerPart(ScaledRandom(largestOperand, random));
}

void ComposeFirstQuestion(WindowModel& m, std::int32_t a, std::int32_t b) {
  Compose(m, {NumberToText(a), NumberToText(b), SumText(a, b), ProductText(a, b)}, true);
}

// Sum and product are taken in double, so they can pass the 32-bit range without integer overflow.
void ComposeLaterQuestion(WindowModel& m, double a, double b) {
  Compose(m, {NumberToText(a), NumberToText(b), NumberToText(a + b), NumberToText(a * b)}, false);
}

bool CheckAnswer(std::string_view symbol, std::int32_t first, std::int32_t second,
                 std::int32_t answer) {
  if (symbol == "+") return AddLong(first, second) == answer;
  if (symbol == "-") return SubtractLong(first, second) == answer;
  if (symbol == "X") return MultiplyLong(first, second) == answer;
  if (symbol == ":") {
    // Raised before the division is tried; Cm_Ok_Click catches it and shows the overflow prompt.
    if (second == 0) throw Failure("division by zero");
    // Compared as doubles, so 12 : 4 matches 3, while 7 : 2 gives 3.5 and matches no whole answer.
    return DivideDouble(first, second) == static_cast<double>(answer);
  }
  return false;
}

}  // namespace contabrio::quiz

namespace contabrio::F_Principale {
// These captions must stay equal to the symbols CheckAnswer compares, since any other text makes
// it return false. Writing one creates the question window, still hidden, if it does not exist
// yet.
void O_Addizioni_Click(WindowModel& m) { m.SetCaption(F_Imput::T_Simbolo, "+"); }
void O_Sottrazioni_Click(WindowModel& m) { m.SetCaption(F_Imput::T_Simbolo, "-"); }
void O_Moltiplicazioni_Click(WindowModel& m) { m.SetCaption(F_Imput::T_Simbolo, "X"); }
void O_Divisioni_Click(WindowModel& m) { m.SetCaption(F_Imput::T_Simbolo, ":"); }
}  // namespace contabrio::F_Principale
