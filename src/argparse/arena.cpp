/*
 * A request that the current block cannot hold gets a fresh heap block, linked to the one before
 * it; the destructor walks that chain, which never includes the caller's initial buffer.
 */
#include "yav/argparse/arena.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace yav::argparse {

Arena::Arena(std::span<std::byte> initial) noexcept : next_(initial.data()), left_(initial.size()) {}

Arena::~Arena() {
    while (heap_ != nullptr) {
        HeapBlock* const previous = heap_->previous;
        ::operator delete(heap_);
        heap_ = previous;
    }
}

// Where the rest of the current block cannot hold the request, and for
// empty requests, which still get an address of their own.
void* Arena::allocate_slowly(std::size_t bytes, std::size_t alignment) {
    if (bytes == 0) {
        return allocate(1, alignment);
    }
    // Below this limit, adding the alignment and the header cannot wrap around to a small size.
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) {
        throw std::bad_alloc();
    }
    // The extra alignment bytes cover any padding, so the align below succeeds. What was left of
    // the old block is abandoned.
    add_heap_block(bytes + alignment);
    void* const block = std::align(alignment, bytes, next_, left_);
    next_ = static_cast<std::byte*>(block) + bytes;
    left_ -= bytes;
    return block;
}

void Arena::add_heap_block(std::size_t at_least) {
    constexpr std::size_t header = sizeof(std::max_align_t);
    static_assert(header >= sizeof(HeapBlock), "a heap block's header must fit before its aligned data");
    const std::size_t size = std::max(next_block_size_, at_least + header);
    auto* const heap_block = static_cast<HeapBlock*>(::operator new(size));
    heap_block->previous = heap_;
    heap_ = heap_block;
    next_ = static_cast<std::byte*>(static_cast<void*>(heap_block)) + header;
    left_ = size - header;
    // Sizes double, 4096 then 8192, and the clamp keeps the doubling from overflowing.
    next_block_size_ = std::min(size, std::numeric_limits<std::size_t>::max() / 4) * 2;
}

}  // namespace yav::argparse
