#pragma once
// The four operation kinds: the operand draws, the composition of a
// question from two drawn values, and the answer check.

#include <cstdint>
#include <string_view>

#include "frame/window_model.h"

namespace contabrio::quiz {

// The draw for the first question of a quiz: the largest operand times a
// fresh random value plus 1, rounded to the nearest integer, halves to even.
std::int32_t RoundingDraw(std::string_view largestOperand, RandomSource& random);
// The draw for every later question: the same value rounded down.
double FloorDraw(std::string_view largestOperand, RandomSource& random);

// Writes T_I1, then T_I2, for the selected operation kind. In the first
// question a division is A x B : A; in later ones A x B : B.
void ComposeFirstQuestion(WindowModel& m, std::int32_t a, std::int32_t b);
void ComposeLaterQuestion(WindowModel& m, double a, double b);

// Judges an answer by the operator symbol. The computation comes first and
// fails on a 32-bit overflow or a zero divisor, whatever the answer.
bool CheckAnswer(std::string_view symbol, std::int32_t first, std::int32_t second,
                 std::int32_t answer);

}  // namespace contabrio::quiz

namespace contabrio::F_Principale {
void O_Addizioni_Click(WindowModel& m);
void O_Sottrazioni_Click(WindowModel& m);
void O_Moltiplicazioni_Click(WindowModel& m);
void O_Divisioni_Click(WindowModel& m);
// Starts a quiz.
void Cm_Si_Click(WindowModel& m);
}  // namespace contabrio::F_Principale

namespace contabrio::F_Imput {
// Judges the typed answer and moves on to the next question or the result.
void Cm_Ok_Click(WindowModel& m);
}  // namespace contabrio::F_Imput
