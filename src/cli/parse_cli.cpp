#include "yav/cli/parse_cli.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "yav/argparse/completion.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"
#include "yav/cli/convert.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {

argparse::Result<Cli> parse_cli(std::span<const std::string_view> args) {
    // The parse result lives in an arena that is dropped on return; it starts
    // on the stack, so a typical parse makes no heap allocation for it. 3 KB
    // holds every suite line (the largest takes 1.3 KB) and a dozen trailing
    // words; a larger buffer would deepen the stack by pages that each cost
    // a page fault.
    std::array<std::byte, std::size_t{3} * 1024> arena_buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    argparse::Arena arena(arena_buffer);

    auto parsed = argparse::parse(root_command(), args, &arena);
    if (!parsed) {
        return std::move(parsed).error();
    }
    return convert_cli(parsed.value());
}

argparse::Result<Cli> parse_cli(std::initializer_list<std::string_view> args) {
    return parse_cli(std::span<const std::string_view>(args.begin(), args.size()));
}

argparse::Result<Cli> parse_cli(int argc, const char* const* argv) {
    // The words as views, kept on the stack unless there are very many.
    std::array<std::byte, 1024> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    argparse::Arena arena(buffer);
    const argparse::ArenaVector<std::string_view> words(argv, argv + std::max(argc, 0), &arena);
    return parse_cli(words);
}

std::vector<argparse::Candidate> complete_cli(std::span<const std::string_view> words,
                                              const argparse::ValueSource& values) {
    return argparse::complete(root_command(), words, values);
}

std::string error_text(const argparse::Error& error, const argparse::Style& style) {
    return argparse::render_error(error, root_command(), style);
}

}  // namespace yav::cli
