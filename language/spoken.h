// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is given to say where the windows show something it
// would read badly: the question and the result as sentences, numbers as a
// child says them, labels without the marks that only look right.

#include <string>
#include <string_view>

namespace contabrio::language {

// A label's text without "...", "/e" (the plural's ending), ":" and a
// full stop that ends it, its spaces made single: "Voglio fare...
// operazioni/e." is "Voglio fare operazioni".
std::string SpokenLabel(std::string_view shown);

// The operation's symbol in words: "meno", "minus"; a symbol it does not
// know stays as it is.
std::string_view OperationWord(bool italian, std::string_view symbol);

// "Quanto fa 6 meno 3?", "How much is 6 minus 3?": the operation's symbol
// in words; a symbol it does not know stays as it is.
std::string QuestionSentence(bool italian, std::string_view first, std::string_view symbol,
                             std::string_view second);

// A number as a child hears it: rounded to two decimals, without trailing
// zeros, with the language's decimal mark ("6,67", "6.67"). A text that is
// no number stays as it is.
std::string SpokenNumber(bool italian, std::string_view number);

// A mark as a child hears it: the number as SpokenNumber writes it, in
// Italian "6,67"; in English in words, "six point six seven", as the
// readers' own symbols break "6.67". A whole part over ten stays in
// digits, "12 point five"; a text that is no number stays as it is.
std::string SpokenMark(bool italian, std::string_view mark);

// "Giulia, hai risposto correttamente a 2 domande su 3. Voto 6,67.
// Continua così!", "a 1 domanda su 3" where one answer was right. The mark
// is said as SpokenMark says it. The encouragement is the one shown; the
// known ones are said as the catalogue's spoken forms.
std::string ResultSentence(bool italian, std::string_view name, std::string_view correct,
                           std::string_view total, std::string_view mark,
                           std::string_view encouragement);

}  // namespace contabrio::language
