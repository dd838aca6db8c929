#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace yav::argparse {

// The positions of `texts` in byte order (as std::string compares), equal
// texts in the order given: what a stable sort of the texts would give. One
// sort of indices serves every list of texts, candidates' and file names'
// alike, so the program carries one sort's code instead of one per type.
[[nodiscard]] std::vector<std::size_t> byte_order(std::span<const std::string_view> texts);

}  // namespace yav::argparse
