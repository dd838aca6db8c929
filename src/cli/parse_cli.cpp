/*
 * Ties the yav grammar to the general argument parser, completion and error rendering, each of
 * which is handed root_command(). The other two parse_cli overloads only reshape their words and
 * end in the span one, which parses them and converts the result through convert_cli.
 */
#include "yav/cli/parse_cli.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "yav/argparse/completion.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/record_conversion.hpp"
#include "yav/cli/convert.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {

argparse::Result<Cli> parse_cli(std::span<const std::string_view> args) {
    // The conversion is convert.cpp's, made there once.
    constexpr auto convert = [](argparse::ParseResult& result, const argparse::Command& /*grammar*/) {
        return convert_cli(result);
    };
    return argparse::parse_record<Cli>(root_command(), args, convert);
}

argparse::Result<Cli> parse_cli(std::initializer_list<std::string_view> args) {
    return parse_cli(std::span<const std::string_view>(args.begin(), args.size()));
}

argparse::Result<Cli> parse_cli(int argc, const char* const* argv) {
    // The words as views, kept on the stack unless there are very many.
    std::array<std::byte, 1024> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    argparse::Arena arena(buffer);
    // A negative argc counts as no words; argv + argc would otherwise lie before argv. The vector
    // is declared after the arena and buffer it lives in, so it is destroyed first; its views
    // point at argv's own text.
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
