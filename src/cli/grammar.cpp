#include "yav/cli/grammar.hpp"

#include <algorithm>

#include "yav/argparse/record_grammar.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {

const argparse::Command& root_command() {
    return argparse::grammar_of<Cli>;
}

bool has_top_level_subcommand(std::string_view name) {
    constexpr const auto& names = argparse::names_of<Commands>;
    return std::ranges::find(names, name) != names.end();
}

}  // namespace yav::cli
