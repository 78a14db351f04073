#pragma once
// Names for the rows of parameterised suites, so that a failing row is found
// and filtered by its name (--gtest_filter='*/Minus2Dot5').

#include <string>
#include <string_view>

namespace contabrio::testing {

// Letters and digits as they are, every other character spelt out:
// "-2.5" is Minus2Dot5, "" is Empty, a byte beyond ASCII is its hex value.
std::string RowName(std::string_view text);

}  // namespace contabrio::testing
