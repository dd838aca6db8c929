#include "cli/parse_cli.hpp"

#include <array>
#include <cstddef>
#include <memory_resource>

#include "argparse/help.hpp"
#include "argparse/parser.hpp"
#include "cli/convert.hpp"
#include "cli/grammar.hpp"

namespace yav::cli {

argparse::Result<Cli> parse_cli(std::span<const std::string_view> args) {
    return parse_cli(args, argparse::Style{});
}

argparse::Result<Cli> parse_cli(std::span<const std::string_view> args, const argparse::Style& style) {
    // The grammar and the parse result live in one arena that is dropped on
    // return; it starts on the stack, so a typical parse makes no heap
    // allocation for them.
    std::array<std::byte, std::size_t{32} * 1024> arena_buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::pmr::monotonic_buffer_resource arena(arena_buffer.data(), arena_buffer.size());

    const argparse::Command root = root_command(arena);
    auto parsed = argparse::parse(root, args, &arena, style);
    if (!parsed) {
        return std::move(parsed).error();
    }
    auto cli = convert_cli(parsed.value());
    if (!cli) {
        return argparse::complete(std::move(cli).error(), root_command(arena), style);
    }
    return cli;
}

argparse::Result<Cli> parse_cli(std::initializer_list<std::string_view> args) {
    return parse_cli(std::span<const std::string_view>(args.begin(), args.size()));
}

}  // namespace yav::cli
