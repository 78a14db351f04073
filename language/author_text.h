// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The author window's text: who made the program, from the build's settings,
// and a pointer to the two addresses below it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "frame/author_settings.h"

namespace contabrio::language {

namespace detail {
// The texts joined into one, at compile time.
template <std::size_t... N>
constexpr auto Join(const char (&... parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
  std::size_t at = 0;
  ((std::copy(parts, parts + N - 1, joined.begin() + at), at += N - 1), ...);
  return joined;
}
inline constexpr auto kAuthorText = Join(
    "Autore: ", author::kName, "\r\n", "Società: ", author::kCompany, "\r\n", "\r\n",
    "Potete scrivermi o visitare\r\n", "il mio sito. Gli indirizzi sono\r\n", "i seguenti\r\n");
}  // namespace detail
// Lines end in CR LF.
inline constexpr std::string_view kAuthorText{detail::kAuthorText.data(),
                                              detail::kAuthorText.size() - 1};

}  // namespace contabrio::language
