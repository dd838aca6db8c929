#include "yav/argparse/byte_order.hpp"

#include <algorithm>
#include <numeric>

namespace yav::argparse {

// Ties go by position, so an unstable sort orders as a stable one would.
[[gnu::cold]] std::vector<std::size_t> byte_order(std::span<const std::string_view> texts) {
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [texts](std::size_t a, std::size_t b) {
        const int compared = texts[a].compare(texts[b]);
        return compared != 0 ? compared < 0 : a < b;
    });
    return order;
}

}  // namespace yav::argparse
