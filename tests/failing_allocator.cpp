// An allocator that fails on request, linked into a program built as yav is
// (statically, with yav's own main) with the linker's --wrap for each of the
// C library's allocation functions, so that every allocation passes through
// it: the C++ runtime's, operator new's and the C library's own.
//
// The environment sets what fails, counting allocations from the start of
// the program's initialisation (the C library's own start-up, before it, is
// not counted: a failure there ends the process before any program code
// runs):
//   YAV_TEST_FAIL_FROM=N  the Nth allocation and every one after it, as in
//                         a process that has run out of memory;
//   YAV_TEST_FAIL_ONLY=N  the Nth alone.
// Linked with --wrap=main as well, it writes a byte on the descriptor
// YAV_TEST_MAIN_FD names when main begins: a run that ends before, in the
// C++ runtime's own initialisation, is told apart from one yav ended.
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming): names the linker's --wrap gives
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
int __real_posix_memalign(void** block, std::size_t alignment, std::size_t size);
int __real_main(int argc, char** argv);
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
}

namespace {

// A variable's whole number, 0 when it is unset or not one; reads without
// allocating.
std::size_t number_in(const char* name) {
    const char* text = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): single-threaded
    std::size_t value = 0;
    for (const char digit : std::string_view(text == nullptr ? "" : text)) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    }
    return value;
}

// Set once the C library has started the process; counts from then on.
bool armed = false;
std::size_t fail_from = 0;
std::size_t fail_only = 0;
std::size_t allocations = 0;

// The first constructor of the program's initialisation, before the C++
// runtime's (which run at the default priority). It reads the environment,
// which only the running process can: a constructor that only stored a
// constant could be run by the compiler instead (clang folds it into the
// variable's initial value), and the C library's own start would be counted.
[[gnu::constructor(101)]] void arm() {
    fail_from = number_in("YAV_TEST_FAIL_FROM");
    fail_only = number_in("YAV_TEST_FAIL_ONLY");
    armed = true;
}

bool fails() {
    if (!armed) {
        return false;
    }
    ++allocations;
    return (fail_from != 0 && allocations >= fail_from) || allocations == fail_only;
}

}  // namespace

extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
void* __wrap_malloc(std::size_t size) {
    return fails() ? nullptr : __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
    return fails() ? nullptr : __real_calloc(count, size);
}
void* __wrap_realloc(void* block, std::size_t size) {
    return fails() ? nullptr : __real_realloc(block, size);
}
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) {
    return fails() ? nullptr : __real_aligned_alloc(alignment, size);
}
int __wrap_posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    return fails() ? ENOMEM : __real_posix_memalign(block, alignment, size);
}
int __wrap_main(int argc, char** argv) {
    if (const std::size_t fd = number_in("YAV_TEST_MAIN_FD"); fd != 0) {
        // A byte to an open pipe: a mark lost all the same would show as a
        // run with memory whose main never began, which the test fails.
        [[maybe_unused]] const ssize_t marked = write(static_cast<int>(fd), "m", 1);
    }
    return __real_main(argc, argv);
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
}
