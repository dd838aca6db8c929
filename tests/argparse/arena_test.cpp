// The arena: blocks aligned and apart, first from the caller's buffer, then
// from the heap, all given back when it ends (the sanitizer build checks
// that nothing leaks or overlaps).
#include "yav/argparse/arena.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

struct Block {
    std::byte* start;
    std::size_t size;
};

bool is_aligned(const void* pointer, std::size_t alignment) {
    const auto address =
        reinterpret_cast<std::uintptr_t>(pointer);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    return address % alignment == 0;
}

bool overlaps(const Block& left, const Block& right) {
    return left.start < right.start + right.size && right.start < left.start + left.size;
}

bool is_within(const Block& block, std::span<std::byte> buffer) {
    return block.start >= buffer.data() && block.start + block.size <= buffer.data() + buffer.size();
}

// Sizes and alignments as containers of small values ask for them, enough to
// run well past a small buffer into several heap blocks, one of them larger
// than any block made so far.
TEST(Arena, BlocksAreAlignedApartAndWritableInTheBufferAndBeyond) {
    alignas(std::max_align_t) std::array<std::byte, 256> buffer{};
    Arena arena(buffer);
    const std::array<std::pair<std::size_t, std::size_t>, 7> requests{{
        {1, 1},
        {3, 2},
        {24, 8},
        {7, 4},
        {40, 16},
        {1, 1},
        {100, 8},
    }};
    std::vector<Block> blocks;
    for (int round = 0; round < 40; ++round) {
        for (const auto& [size, alignment] : requests) {
            auto* const start = static_cast<std::byte*>(arena.allocate(size, alignment));
            ASSERT_NE(start, nullptr);
            EXPECT_TRUE(is_aligned(start, alignment)) << size << " bytes aligned to " << alignment;
            std::memset(start, 0xA5, size);
            blocks.push_back(Block{start, size});
        }
    }
    auto* const large = static_cast<std::byte*>(arena.allocate(100000, 16));
    std::memset(large, 0x5A, 100000);
    blocks.push_back(Block{large, 100000});

    EXPECT_TRUE(is_within(blocks.front(), buffer));
    EXPECT_FALSE(is_within(blocks.back(), buffer));
    std::ranges::sort(blocks, {}, &Block::start);
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_FALSE(overlaps(blocks[i - 1], blocks[i])) << "blocks " << i - 1 << " and " << i;
    }
}

TEST(Arena, EmptyRequestsGetAddressesOfTheirOwn) {
    std::array<std::byte, 8> buffer{};
    Arena arena(buffer);
    std::vector<void*> addresses;
    addresses.reserve(20);
    for (int i = 0; i < 20; ++i) {  // more than the buffer holds
        addresses.push_back(arena.allocate(0, 1));
    }
    std::ranges::sort(addresses);
    EXPECT_EQ(std::ranges::adjacent_find(addresses), addresses.end());
}

TEST(Arena, WithoutABufferEverythingComesFromTheHeap) {
    Arena arena;
    auto* const words = static_cast<char*>(arena.allocate(5000, 1));
    std::memset(words, 'x', 5000);
    EXPECT_EQ(words[4999], 'x');
}

// Sizes whose arithmetic would wrap are refused before any is done.
TEST(Arena, ARequestNoHeapCanHoldIsRefused) {
    Arena arena;
    EXPECT_THROW(static_cast<void>(arena.allocate(std::numeric_limits<std::size_t>::max(), 1)), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(arena.allocate(std::numeric_limits<std::size_t>::max() - 2, 8)), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(arena.allocate(std::numeric_limits<std::size_t>::max() / 2 + 1, 8)), std::bad_alloc);
}

// Containers in an arena keep their contents as they grow out of the buffer;
// without an arena the allocator is the heap's, freed by the container.
TEST(ArenaAllocator, ContainersGrowThroughTheArenaOrUseTheHeap) {
    std::array<std::byte, 128> buffer{};
    Arena arena(buffer);
    ArenaVector<std::string> in_arena(&arena);
    ArenaVector<std::string> on_heap;
    // Grown a value at a time on purpose, so that the arena's blocks are outgrown.
    for (int i = 0; i < 100; ++i) {  // NOLINT(performance-inefficient-vector-operation)
        in_arena.push_back("value number " + std::to_string(i));
        on_heap.push_back(in_arena.back());
    }
    ASSERT_EQ(in_arena.size(), 100U);
    EXPECT_EQ(in_arena.front(), "value number 0");
    EXPECT_EQ(in_arena[99], "value number 99");
    EXPECT_TRUE(std::ranges::equal(in_arena, on_heap));
    EXPECT_EQ(in_arena.get_allocator().arena(), &arena);
    EXPECT_EQ(on_heap.get_allocator().arena(), nullptr);

    // Moving a container takes its arena along; copying keeps it.
    ArenaVector<std::string> moved(std::move(in_arena));
    EXPECT_EQ(moved.get_allocator().arena(), &arena);
    ArenaVector<std::string> assigned;
    assigned = moved;
    EXPECT_EQ(assigned.get_allocator().arena(), &arena);
    EXPECT_EQ(assigned[42], "value number 42");
}

TEST(ArenaAllocator, AllocatorsAreEqualExactlyWhenTheyShareAnArena) {
    Arena first;
    Arena second;
    EXPECT_EQ(ArenaAllocator<int>(&first), ArenaAllocator<char>(&first));
    EXPECT_NE(ArenaAllocator<int>(&first), ArenaAllocator<int>(&second));
    EXPECT_NE(ArenaAllocator<int>(&first), ArenaAllocator<int>());
    EXPECT_EQ(ArenaAllocator<int>(), ArenaAllocator<long>());
}

}  // namespace
}  // namespace yav::argparse
