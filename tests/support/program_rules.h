// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules the program's state must keep between two moves of the player,
// read from the window model without touching it (Peek creates no window).
// Each check gives back the rule it found broken, or nothing.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/window_model.h"
#include "language/catalogue.h"
#include "language/language.h"

namespace contabrio::rules {

using Broken = std::optional<std::string>;

// A counter as NumberToText writes a 16-bit integer that only goes up from
// zero: "0" or digits without a leading zero, at most 32767.
inline std::optional<long> CounterValue(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 32767) return std::nullopt;
  return value;
}

// A whole number as NumberToText writes it, or an infinity that a question
// of two huge draws can show.
inline bool IsOperandText(std::string_view text) {
  if (text == "inf" || text == "-inf") return true;
  std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
  if (i == text.size() || (text[i] == '0' && text.size() > i + 1)) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return text != "-0";
}

// The number of characters of a UTF-8 text, or nothing when it is not
// well-formed.
inline std::optional<std::size_t> Utf8Characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF5 ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    i += length;
  }
  return count;
}

// The state of a running program (not ended): the windows up, the one
// operation, the largest operand's limit, the language, the counters and
// the operands.
inline Broken StateRuleBroken(const WindowModel& model) {
  using W = WindowId;
  using namespace F_Principale;
  const std::vector<W>& stack = model.ModalStack();
  const bool allowed = stack.empty() || stack == std::vector{W::F_Imput} ||
                       stack == std::vector{W::F_Imput, W::F_Risultato} ||
                       stack == std::vector{W::F_Istruzioni} ||
                       stack == std::vector{W::F_Informazioni};
  if (!allowed) return "windows stacked as the design never does";
  if (!model.IsShown(W::F_Principale)) return "the main window is not up";
  for (int i = 1; i < kWindowCount; ++i) {
    const auto w = static_cast<W>(i);
    if (model.IsShown(w) != (std::find(stack.begin(), stack.end(), w) != stack.end()))
      return "a window is shown outside the modal stack";
  }

  // Exactly one operation, and the question window shows its symbol.
  static constexpr ControlId kOptions[] = {O_Addizioni, O_Sottrazioni, O_Moltiplicazioni,
                                           O_Divisioni};
  static constexpr std::string_view kSymbols[] = {"+", "-", "X", ":"};
  // Value() would create the window; the main window exists while it runs.
  auto& m = const_cast<WindowModel&>(model);
  int selected = 0;
  std::string_view symbol;
  for (int i = 0; i < 4; ++i) {
    const std::int16_t value = m.Value(kOptions[i]);
    if (value != 0 && value != -1) return "an option holds a value other than 0 and -1";
    if (value == -1) ++selected, symbol = kSymbols[i];
  }
  if (selected != 1) return "not exactly one operation selected";
  if (const std::string* s = model.Peek(F_Imput::T_Simbolo); s && *s != symbol)
    return "the question window shows another operation's symbol";

  const std::optional<std::size_t> largest = Utf8Characters(*model.Peek(T_Difficolta));
  if (!largest) return "the largest operand is not well-formed text";
  if (*largest > 5) return "the largest operand holds more than five characters";
  for (ControlId box : {T_Nome, T_Numero, F_Imput::T_valore})
    if (const std::string* text = model.Peek(box); text && !Utf8Characters(*text))
      return "a text box holds text that is not well-formed";

  const std::string& menu = *model.Peek(C_Lingua);
  if (menu != language::kItalianMenuCaption && menu != language::kEnglishMenuCaption)
    return "the language item holds neither caption";
  const bool italian = menu == language::kItalianMenuCaption;
  for (const language::ControlText& t : language::MainWindowTexts())
    if (*model.Peek(t.control) != t.text.in(italian))
      return "a main window text is not in the display language";

  if (const std::string* correct = model.Peek(F_Risultato::T_Giuste)) {
    const auto c = CounterValue(*correct);
    const auto a = CounterValue(*model.Peek(F_Risultato::T_Totali));
    if (!c || !a) return "a counter holds something other than a count";
    if (*c > *a) return "more right answers than questions";
  }
  if (model.IsShown(W::F_Imput)) {
    if (!IsOperandText(*model.Peek(F_Imput::T_I1)) || !IsOperandText(*model.Peek(F_Imput::T_I2)))
      return "an operand is not a whole number";
  }
  if (model.IsShown(W::F_Risultato)) {
    if (*model.Peek(F_Risultato::T_Totali) != *model.Peek(T_Numero))
      return "the result came before the number of questions";
    if (*model.Peek(F_Risultato::L_Nome) != *model.Peek(T_Nome))
      return "the result shows another name";
  }
  return std::nullopt;
}

// After the end: no window up, nothing on the modal stack.
inline Broken EndRuleBroken(const WindowModel& model) {
  for (int w = 0; w < kWindowCount; ++w)
    if (model.IsShown(static_cast<WindowId>(w))) return "a window outlived the end";
  if (!model.ModalStack().empty()) return "the modal stack outlived the end";
  return std::nullopt;
}

}  // namespace contabrio::rules
