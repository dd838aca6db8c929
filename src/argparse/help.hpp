#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "argparse/arg.hpp"
#include "argparse/command.hpp"
#include "argparse/error.hpp"

namespace argparse {

// Help goes to files and tests as often as to terminals; a fixed width keeps
// it stable there.
inline constexpr std::size_t default_help_width = 100;

// How help and errors are laid out. The defaults give plain text at a fixed
// width; a program that writes to a terminal may ask for its width and for
// colour.
struct Style {
    std::size_t width = default_help_width;
    bool colour = false;
};

// `path` runs from the root to the command concerned, so usage lines name
// the whole invocation ("yav live start").
using CommandPath = std::span<const Command* const>;

[[nodiscard]] std::string render_help(CommandPath path, const Style& style = {});
// The invocation that reaches the command: "yav live start".
[[nodiscard]] std::string path_name(CommandPath path);
// "yav live start [OPTIONS] <ID>", without the "Usage: " heading.
[[nodiscard]] std::string render_usage(CommandPath path);
[[nodiscard]] std::string render_version(const Command& root);

// How an argument is named in messages: "<ID>", "[MODE]", "--period <PERIOD>".
[[nodiscard]] std::string display_name(const Arg& arg);

// The usual framing of an error: an "error: " line, the usage of the command
// concerned and a hint to try --help.
[[nodiscard]] std::string frame_error(std::string_view detail, CommandPath path, const Style& style = {});

// Frames an error that was made from kind and detail alone (for example by
// a conversion after the parse) against the root command.
[[nodiscard]] Error complete(Error raw, const Command& root, const Style& style = {});

}  // namespace argparse
