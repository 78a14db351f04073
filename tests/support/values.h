#pragma once
// Values the tests share.

namespace contabrio::testing {

// The largest value a random source gives: the float just below 1.
inline constexpr float kAlmostOne = 0x1.fffffep-1f;

}  // namespace contabrio::testing
