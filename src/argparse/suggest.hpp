#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace argparse {

// The candidate most like `typed`, when one is alike enough to be what was
// meant (Jaro similarity above 0.7); nothing otherwise.
[[nodiscard]] std::optional<std::string_view> closest_match(std::string_view typed,
                                                            std::span<const std::string_view> candidates);

// Jaro similarity of two texts, from 0 (nothing shared) to 1 (equal).
[[nodiscard]] double jaro_similarity(std::string_view a, std::string_view b);

}  // namespace argparse
