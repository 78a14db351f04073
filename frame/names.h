// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five windows of the program and the names of their controls.
//
// Handlers reach a control through these constants (F_Imput::T_I1), so a
// misspelt control is a compile error. The order of each list is the order
// of that window's design table; a test checks that the two agree.
// The prefixes (F_ a window, T_ a text box or a value label, L_ a label,
// Cm_ and C_ a command, O_ an option) are listed in the README.

#include <cstdint>
#include <string_view>

namespace contabrio {

enum class WindowId : std::uint8_t {
  F_Principale,
  F_Imput,
  F_Risultato,
  F_Istruzioni,
  F_Informazioni,
};
inline constexpr int kWindowCount = 5;

struct ControlId {
  WindowId window;
  std::uint8_t index;
  constexpr bool operator==(const ControlId&) const = default;
};

// The lists wrap where a reader reads them.
// clang-format off
#define CONTABRIO_F_PRINCIPALE_CONTROLS(X)                                      \
  X(L_Saluto) X(L_Nome) X(T_Nome) X(L_Difficolta) X(T_Difficolta) X(L_Numero) \
  X(T_Numero) X(L_Tipo) X(Frame1) X(O_Addizioni) X(O_Sottrazioni)             \
  X(O_Moltiplicazioni) X(O_Divisioni) X(L_Pronto) X(Cm_Si) X(Cm_Principale)   \
  X(C_Lingua) X(Cm_Autore) X(Cm_Istruzioni) X(Cm_Chiudi)
#define CONTABRIO_F_IMPUT_CONTROLS(X) \
  X(L_Quanto) X(T_I1) X(T_Simbolo) X(T_I2) X(T_valore) X(Cm_Ok) X(Cm_Annulla)
#define CONTABRIO_F_RISULTATO_CONTROLS(X)                                 \
  X(L_Nome) X(L_Rispa) X(T_Giuste) X(L_Rispb) X(T_Totali) X(L_Voto) \
  X(T_Voto) X(T_Incitamento) X(Cm_EsciRisp)
#define CONTABRIO_F_ISTRUZIONI_CONTROLS(X) X(T_Istruzioni) X(T_Istruzioni1) X(C_ChiudiIstr)
#define CONTABRIO_F_INFORMAZIONI_CONTROLS(X) X(Text1) X(Label3) X(Label2)
// clang-format on

#define CONTABRIO_ENUM_ENTRY(name) name##_index,
#define CONTABRIO_CONTROL_CONSTANT(name) inline constexpr ControlId name{kWindow, name##_index};
#define CONTABRIO_WINDOW_NAMES(window, LIST)                        \
  namespace window {                                                \
  inline constexpr WindowId kWindow = WindowId::window;             \
  enum : std::uint8_t { LIST(CONTABRIO_ENUM_ENTRY) kControlCount }; \
  LIST(CONTABRIO_CONTROL_CONSTANT)                                  \
  }

CONTABRIO_WINDOW_NAMES(F_Principale, CONTABRIO_F_PRINCIPALE_CONTROLS)
CONTABRIO_WINDOW_NAMES(F_Imput, CONTABRIO_F_IMPUT_CONTROLS)
CONTABRIO_WINDOW_NAMES(F_Risultato, CONTABRIO_F_RISULTATO_CONTROLS)
CONTABRIO_WINDOW_NAMES(F_Istruzioni, CONTABRIO_F_ISTRUZIONI_CONTROLS)
CONTABRIO_WINDOW_NAMES(F_Informazioni, CONTABRIO_F_INFORMAZIONI_CONTROLS)

#undef CONTABRIO_WINDOW_NAMES
#undef CONTABRIO_CONTROL_CONSTANT
#undef CONTABRIO_ENUM_ENTRY

// Every control constant with its name, for checks that walk them all.
struct NamedControl {
  ControlId id;
  std::string_view name;
};
#define CONTABRIO_NAMED(window, name) NamedControl{window::name, #name},
#define CONTABRIO_NAMED_P(name) CONTABRIO_NAMED(F_Principale, name)
#define CONTABRIO_NAMED_I(name) CONTABRIO_NAMED(F_Imput, name)
#define CONTABRIO_NAMED_R(name) CONTABRIO_NAMED(F_Risultato, name)
#define CONTABRIO_NAMED_S(name) CONTABRIO_NAMED(F_Istruzioni, name)
#define CONTABRIO_NAMED_A(name) CONTABRIO_NAMED(F_Informazioni, name)
inline constexpr NamedControl kAllControls[] = {
    CONTABRIO_F_PRINCIPALE_CONTROLS(CONTABRIO_NAMED_P) CONTABRIO_F_IMPUT_CONTROLS(CONTABRIO_NAMED_I)
        CONTABRIO_F_RISULTATO_CONTROLS(CONTABRIO_NAMED_R)
            CONTABRIO_F_ISTRUZIONI_CONTROLS(CONTABRIO_NAMED_S)
                CONTABRIO_F_INFORMAZIONI_CONTROLS(CONTABRIO_NAMED_A)};
#undef CONTABRIO_NAMED_A
#undef CONTABRIO_NAMED_S
#undef CONTABRIO_NAMED_R
#undef CONTABRIO_NAMED_I
#undef CONTABRIO_NAMED_P
#undef CONTABRIO_NAMED

}  // namespace contabrio
