#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/command.hpp"
#include "yav/argparse/error.hpp"

namespace yav::argparse {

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

[[nodiscard]] std::string render_help(CommandPath path, const Style& style = {});
// The invocation that reaches the command: "yav live start" (or with
// another separator: "yav-live-start", a page's or an anchor's name).
[[nodiscard]] std::string path_name(CommandPath path, std::string_view separator = " ");
// "yav live start [OPTIONS] <ID>", without the "Usage: " heading.
[[nodiscard]] std::string render_usage(CommandPath path);
[[nodiscard]] std::string render_version(const Command& root);

// How an argument is named in messages: "<ID>", "[MODE]", "--period <PERIOD>".
[[nodiscard]] std::string display_name(const Arg& arg);

// An "error: " line and its detail, wrapped to the width with every
// continuation indented, as every error is laid out. Quoted words in the
// detail are marked (mark::whole), so that they wrap whole.
[[nodiscard]] std::string frame_error_line(std::string_view detail, const Style& style = {});

// The usual framing of an error: its "error: " line, the usage of the
// command concerned and a hint to try --help.
[[nodiscard]] std::string frame_error(std::string_view detail, CommandPath path, const Style& style = {});

// An error as its reader sees it: the help or version asked for, or an
// "error: " line with its tip, the usage of the command concerned and a hint
// to try --help. `root` stands for the command of an error that names none.
[[nodiscard]] std::string render_error(const Error& error, const Command& root, const Style& style = {});

}  // namespace yav::argparse
