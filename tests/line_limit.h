#pragma once
// The longest line the engine reads, and its answer to a longer one: the
// same in the command loop and during a search.
#include <cstddef>
#include <string>

inline constexpr size_t kLongestLine = 1048576;
inline const std::string kTooLongAnswer = "info string line longer than 1048576 characters ignored";
