/*
 * Hands out, by reference, the one grammar derived from the Cli record.
 */
#include "yav/cli/grammar.hpp"

#include "yav/argparse/record_grammar.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {

const argparse::Command& root_command() {
    return argparse::grammar_of<Cli>;
}

}  // namespace yav::cli
