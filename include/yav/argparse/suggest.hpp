#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace yav::argparse {

// The candidates most like `typed`, all of them when equally alike, when
// they are alike enough to be what was meant (Jaro similarity above 0.7, and
// at least two characters typed); none otherwise. `typed` itself is never
// offered.
[[nodiscard]] std::vector<std::string_view> closest_matches(std::string_view typed,
                                                            std::span<const std::string_view> candidates);

// Jaro similarity of two texts, from 0 (nothing shared) to 1 (equal).
[[nodiscard]] double jaro_similarity(std::string_view a, std::string_view b);

}  // namespace yav::argparse
