// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/catalogue.h"

namespace contabrio::language {
namespace {

using namespace F_Principale;

// C_Lingua_Click walks this table from top to bottom for either language. C_Lingua itself is
// absent because that handler writes its caption separately, from the constants that also record
// the language.
constexpr ControlText kMainWindow[] = {
    {L_Saluto, kGreeting},
    {L_Nome, kName},
    {L_Numero, kQuestions},
    {L_Difficolta, kLargest},
    {L_Tipo, kKind},
    {L_Pronto, kReady},
    {Cm_Si, kStart},
    {O_Addizioni, kAdditions},
    {O_Sottrazioni, kSubtractions},
    {O_Moltiplicazioni, kMultiplications},
    {O_Divisioni, kDivisions},
};

}  // namespace

std::span<const ControlText> MainWindowTexts() { return kMainWindow; }

}  // namespace contabrio::language
