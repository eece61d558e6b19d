// Counters kept in the preferences across runs (starts, tutorial flights).
#pragma once

#include <climits>

namespace engine {

// n + 1, stopping at INT_MAX: a counter saved for good must never wrap to a negative number.
constexpr int count_up(int n) { return n < INT_MAX ? n + 1 : INT_MAX; }

}  // namespace engine
