#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace yav::argparse {

// Memory handed out one block after another and given back all at once,
// when the arena ends: a parse's working data lives in one. It starts with
// the caller's buffer (usually on the stack) and goes on in heap blocks of
// growing size once that is used up.
//
// It stands in for std::pmr::monotonic_buffer_resource, whose library part
// brings static objects, locks and exit handlers into every process.
class Arena {
public:
    explicit Arena(std::span<std::byte> initial = {}) noexcept;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    Arena(Arena&&) = delete;
    Arena& operator=(Arena&&) = delete;
    ~Arena();

    // `alignment` is a power of two no larger than alignof(std::max_align_t).
    // Throws std::bad_alloc when the heap cannot give more.
    [[nodiscard]] void* allocate(std::size_t bytes, std::size_t alignment) {
        if (void* const block = std::align(alignment, bytes, next_, left_); block != nullptr && bytes != 0) {
            next_ = static_cast<std::byte*>(block) + bytes;
            left_ -= bytes;
            return block;
        }
        return allocate_slowly(bytes, alignment);
    }

private:
    [[nodiscard]] void* allocate_slowly(std::size_t bytes, std::size_t alignment);
    struct HeapBlock {
        HeapBlock* previous;
    };

    void add_heap_block(std::size_t at_least);

    void* next_;
    std::size_t left_;
    HeapBlock* heap_ = nullptr;
    std::size_t next_block_size_ = 4096;
};

// An allocator over an Arena, or over the heap when it has none. Memory from
// an arena is given back with the arena, so deallocate does nothing there.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;
    // Containers that exchange contents take the other's arena with them.
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    ArenaAllocator() noexcept = default;
    ArenaAllocator(Arena* arena) noexcept : arena_(arena) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept  // NOLINT(google-explicit-constructor)
        : arena_(other.arena()) {}

    [[nodiscard]] T* allocate(std::size_t count) {
        // T may itself be a pointer type.
        const std::size_t bytes = count * sizeof(T);  // NOLINT(bugprone-sizeof-expression)
        if (arena_ == nullptr) {
            return static_cast<T*>(::operator new(bytes));
        }
        return static_cast<T*>(arena_->allocate(bytes, alignof(T)));
    }
    void deallocate(T* pointer, std::size_t /*count*/) noexcept {
        if (arena_ == nullptr) {
            ::operator delete(pointer);
        }
    }

    [[nodiscard]] Arena* arena() const noexcept { return arena_; }

    template <class U>
    friend bool operator==(const ArenaAllocator& left, const ArenaAllocator<U>& right) noexcept {
        return left.arena() == right.arena();
    }

private:
    Arena* arena_ = nullptr;
};

template <class T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;

}  // namespace yav::argparse
