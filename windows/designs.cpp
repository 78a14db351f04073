// SPDX-License-Identifier: GPL-3.0-or-later
// The binding table: every event that has a handler, and its handler.

#include "windows/designs.h"

#include "language/language.h"
#include "quiz/operations.h"

namespace contabrio::windows {
namespace {

// Joins the five window designs and one table of event handlers into the single ProgramDesign that
// Program() returns. Click and Activate fill in a Binding for the two common events, while the
// Unload entry is written out in full because its handler has another signature. No handler has
// its body here; the table only points to them.
constexpr Binding Click(ControlId control, std::string_view name, Handler handler) {
  return {control.window, control.index, Event::Click, name, handler};
}
// An activation belongs to the window as a whole, so the control index stays nullopt. These
// entries share one name, and only the window id tells them apart.
constexpr Binding Activate(WindowId window, Handler handler) {
  return {window, std::nullopt, Event::Activate, "Form_Activate", handler};
}

// A name and its handler are given separately, so change them together. The Unload entry leaves
// the ordinary handler null and puts its own, which also takes a cancel argument, in the field
// after it.
const Binding kBindings[] = {
    Click(F_Principale::Cm_Si, "Cm_Si_Click", F_Principale::Cm_Si_Click),
    Click(F_Principale::O_Addizioni, "O_Addizioni_Click", F_Principale::O_Addizioni_Click),
    Click(F_Principale::O_Sottrazioni, "O_Sottrazioni_Click", F_Principale::O_Sottrazioni_Click),
    Click(F_Principale::O_Moltiplicazioni, "O_Moltiplicazioni_Click",
          F_Principale::O_Moltiplicazioni_Click),
    Click(F_Principale::O_Divisioni, "O_Divisioni_Click", F_Principale::O_Divisioni_Click),
    Click(F_Principale::C_Lingua, "C_Lingua_Click", F_Principale::C_Lingua_Click),
    Click(F_Principale::Cm_Autore, "Cm_Autore_Click", F_Principale::Cm_Autore_Click),
    Click(F_Principale::Cm_Istruzioni, "Cm_Istruzioni_Click", F_Principale::Cm_Istruzioni_Click),
    Click(F_Principale::Cm_Chiudi, "Cm_Chiudi_Click", F_Principale::Cm_Chiudi_Click),
    {WindowId::F_Principale, std::nullopt, Event::Unload, "Form_Unload", nullptr,
     F_Principale::Form_Unload},
    Click(F_Imput::Cm_Ok, "Cm_Ok_Click", F_Imput::Cm_Ok_Click),
    Click(F_Imput::Cm_Annulla, "Cm_Annulla_Click", F_Imput::Cm_Annulla_Click),
    Activate(WindowId::F_Imput, F_Imput::Form_Activate),
    Click(F_Risultato::Cm_EsciRisp, "Cm_EsciRisp_Click", F_Risultato::Cm_EsciRisp_Click),
    Activate(WindowId::F_Risultato, F_Risultato::Form_Activate),
    Click(F_Istruzioni::C_ChiudiIstr, "C_ChiudiIstr_Click", F_Istruzioni::C_ChiudiIstr_Click),
    Activate(WindowId::F_Istruzioni, F_Istruzioni::Form_Activate),
    Click(F_Informazioni::Label2, "Label2_Click", F_Informazioni::Label2_Click),
    Click(F_Informazioni::Label3, "Label3_Click", F_Informazioni::Label3_Click),
};

}  // namespace

const ProgramDesign& Program() {
  // Built on the first call and kept until the program exits, so callers may hold the reference.
  static const ProgramDesign program{
      .windows = {&PrincipaleDesign(), &ImputDesign(), &RisultatoDesign(), &IstruzioniDesign(),
                  &InformazioniDesign()},
      .bindings = kBindings,
  };
  return program;
}

}  // namespace contabrio::windows
