// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design tables of the five windows, the binding table, and the small
// handlers of the windows that only show, hide, end or launch.

#include <cstdint>

#include <string>

#include "frame/design.h"
#include "frame/window_model.h"
#include "language/catalogue.h"
#include "language/language.h"

namespace contabrio::windows {

// A spoken text of the catalogue in the display language.
template <const language::TextPair& kPair>
std::string SpokenText(WindowModel& m) {
  return std::string(kPair.in(language::ItalianTest(m)));
}

const WindowDesign& PrincipaleDesign();
const WindowDesign& ImputDesign();
const WindowDesign& RisultatoDesign();
const WindowDesign& IstruzioniDesign();
const WindowDesign& InformazioniDesign();

// The five design tables and every event binding of the program.
const ProgramDesign& Program();

}  // namespace contabrio::windows

namespace contabrio::F_Principale {
void Cm_Autore_Click(WindowModel& m);
void Cm_Istruzioni_Click(WindowModel& m);
void Cm_Chiudi_Click(WindowModel& m);
void Form_Unload(WindowModel& m, std::int16_t& cancel);
}  // namespace contabrio::F_Principale

namespace contabrio::F_Imput {
void Cm_Annulla_Click(WindowModel& m);
}
namespace contabrio::F_Risultato {
void Cm_EsciRisp_Click(WindowModel& m);
}
namespace contabrio::F_Istruzioni {
void C_ChiudiIstr_Click(WindowModel& m);
}
namespace contabrio::F_Informazioni {
void Label2_Click(WindowModel& m);
void Label3_Click(WindowModel& m);
}  // namespace contabrio::F_Informazioni
