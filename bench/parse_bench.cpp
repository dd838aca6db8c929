// Benchmarks of the front end: parse_cli on the suite's vectors, the grammar
// alone, the rendering, the help, and long trailing word lists.
//
// Heap allocations are counted by replacing operator new in this binary
// only; production code carries no instrumentation.
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "argument_vectors.hpp"
#include "yav/argparse/help.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/render_fields.hpp"

namespace {

// The benchmark's own instrumentation, the one piece of global state here.
std::atomic<std::size_t> allocation_count{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<std::size_t> allocated_bytes{0};   // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

void* operator new(std::size_t size) {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    allocated_bytes.fetch_add(size, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {  // NOLINT(cppcoreguidelines-no-malloc)
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}  // NOLINT(cppcoreguidelines-no-malloc)
void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}  // NOLINT

// Over-aligned requests are counted too: a memory resource may make them.
void* operator new(std::size_t size, std::align_val_t alignment) {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    allocated_bytes.fetch_add(size, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc takes a nonzero multiple of the alignment.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    if (void* block = std::aligned_alloc(align, rounded)) {  // NOLINT(cppcoreguidelines-no-malloc)
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}  // NOLINT(cppcoreguidelines-no-malloc)
void operator delete(void* block, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}  // NOLINT

namespace {

struct AllocationWindow {
    std::size_t count = allocation_count.load();
    std::size_t bytes = allocated_bytes.load();
    [[nodiscard]] std::size_t counted() const { return allocation_count.load() - count; }
    [[nodiscard]] std::size_t bytes_counted() const { return allocated_bytes.load() - bytes; }
};

void BM_parse_suite(benchmark::State& state) {
    const AllocationWindow window;
    for (auto _ : state) {
        for (const auto words : cli_parse::vectors::all) {
            auto outcome = yav::cli::parse_cli(words);
            benchmark::DoNotOptimize(outcome);
        }
    }
    const auto parses = static_cast<double>(state.iterations()) * cli_parse::vectors::all.size();
    state.SetItemsProcessed(static_cast<std::int64_t>(parses));
    state.counters["allocs_per_parse"] = static_cast<double>(window.counted()) / parses;
}
BENCHMARK(BM_parse_suite);

void BM_root_command(benchmark::State& state) {
    const AllocationWindow window;
    for (auto _ : state) {
        auto root = yav::cli::root_command();
        benchmark::DoNotOptimize(root);
    }
    state.counters["allocs_per_grammar"] =
        static_cast<double>(window.counted()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_root_command);

void BM_render(benchmark::State& state) {
    std::vector<yav::cli::Commands> commands;
    for (const auto words : cli_parse::vectors::all) {
        auto outcome = yav::cli::parse_cli(words);
        if (outcome && outcome.value().command) {
            commands.push_back(std::move(*outcome.value().command));
        }
    }
    std::string out;
    for (auto _ : state) {
        for (const auto& command : commands) {
            out.clear();
            yav::cli::append_debug(out, command);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(commands.size()));
}
BENCHMARK(BM_render);

void BM_help(benchmark::State& state) {
    const auto root = yav::cli::root_command();
    const std::array<const yav::argparse::Command*, 1> path{&root};
    for (auto _ : state) {
        auto help = yav::argparse::render_help(path);
        benchmark::DoNotOptimize(help);
    }
}
BENCHMARK(BM_help);

// Cost per word of a long trailing list; time and memory per word should
// stay flat from ten words to a hundred thousand.
void BM_trailing_words(benchmark::State& state) {
    std::vector<std::string_view> words{"yav", "live", "context-save", "s1"};
    words.resize(words.size() + static_cast<std::size_t>(state.range(0)), "word");
    const AllocationWindow window;
    for (auto _ : state) {
        auto outcome = yav::cli::parse_cli(words);
        benchmark::DoNotOptimize(outcome);
    }
    const auto per_word = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(per_word));
    state.counters["heap_bytes_per_word"] = static_cast<double>(window.bytes_counted()) / per_word;
}
BENCHMARK(BM_trailing_words)->Arg(10)->Arg(1000)->Arg(100000);

// Completion of the word after a long trailing list: the walk to the cursor
// is one pass, so the time per word should stay flat.
void BM_complete_after_words(benchmark::State& state) {
    std::vector<std::string_view> words{"yav", "live", "context-save", "s1"};
    words.resize(words.size() + static_cast<std::size_t>(state.range(0)), "word");
    words.emplace_back("");
    for (auto _ : state) {
        auto candidates = yav::cli::complete_cli(words);
        benchmark::DoNotOptimize(candidates);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_complete_after_words)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

// A typical TAB press: the subcommands that begin "li".
void BM_complete_subcommand(benchmark::State& state) {
    const std::vector<std::string_view> words{"yav", "li"};
    for (auto _ : state) {
        auto candidates = yav::cli::complete_cli(words);
        benchmark::DoNotOptimize(candidates);
    }
}
BENCHMARK(BM_complete_subcommand);

// Prints the suite's vectors, one per line with tab-separated words, for
// bench/startup.sh.
int print_suite_vectors() {
    for (const auto words : cli_parse::vectors::all) {
        std::string line;
        for (std::size_t i = 1; i < words.size(); ++i) {
            line.append(i == 1 ? "" : "\t").append(words[i]);
        }
        std::puts(line.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--print-suite-vectors") {
        return print_suite_vectors();
    }
    // Keep freed memory in the process: otherwise glibc hands the large
    // blocks of a long parse back to the kernel after every iteration, and
    // the figures measure page faults instead of the parser.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
