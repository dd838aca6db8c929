// Front ends that are wrong on purpose, each in one way the suite must catch.
// Each wraps the real parse_cli and spoils its input or its result.
#include "faulty_front_ends.hpp"

#include <array>
#include <utility>
#include <variant>
#include <vector>

#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"

namespace cli_parse {
namespace {

using yav::argparse::Error;
using yav::argparse::Result;
using yav::cli::Cli;
using Words = std::span<const std::string_view>;

Result<Cli> real(std::span<const std::string_view> words) {
    return yav::cli::parse_cli(words);
}

// Applies `spoil` to the command of a successful parse.
template <class Record, class Spoil>
Result<Cli> spoiled(Words words, Spoil spoil) {
    auto outcome = real(words);
    if (outcome && outcome.value().command) {
        if (auto* record = std::get_if<Record>(&*outcome.value().command)) {
            spoil(*record);
        }
    }
    return outcome;
}

// "send" parses as "ring" and the other way round.
Result<Cli> swaps_send_and_ring(Words words) {
    std::vector<std::string_view> swapped(words.begin(), words.end());
    if (swapped.size() > 1 && (swapped[1] == "send" || swapped[1] == "ring")) {
        swapped[1] = swapped[1] == "send" ? "ring" : "send";
    }
    return real(swapped);
}

// `setup` loses the default of its mode.
Result<Cli> drops_setup_default(Words words) {
    return spoiled<yav::cli::Setup>(words, [](yav::cli::Setup& setup) {
        if (setup.mode == "listen") {
            setup.mode.clear();
        }
    });
}

Result<Cli> always_fails(Words /*words*/) {
    const yav::argparse::Command* const root[] = {&yav::cli::root_command()};
    return Error::missing_field(root, "refused");
}

Result<Cli> accepts_foobar(Words words) {
    if (words.size() == 2 && words[1] == "foobar") {
        return Cli{yav::cli::Whoami{}};
    }
    return real(words);
}

Result<Cli> never_names_a_command(Words /*words*/) {
    return Cli{};
}

Result<Cli> inverts_deferred(Words words) {
    return spoiled<yav::cli::Send>(words, [](yav::cli::Send& send) { send.deferred = !send.deferred; });
}

Result<Cli> lists_online(Words words) {
    return spoiled<yav::cli::List>(words, [](yav::cli::List& list) { list.online = true; });
}

// `live list` comes out as the top-level `list`.
Result<Cli> flattens_live_list(Words words) {
    auto outcome = real(words);
    if (outcome && outcome.value().command) {
        const auto* live = std::get_if<yav::cli::Live>(&*outcome.value().command);
        if (live != nullptr && std::holds_alternative<yav::cli::live::List>(live->command)) {
            return Cli{yav::cli::List{}};
        }
    }
    return outcome;
}

// The words of `live amend-signoff` are joined into one.
Result<Cli> joins_amend_message(Words words) {
    return spoiled<yav::cli::Live>(words, [](yav::cli::Live& live) {
        if (auto* amend = std::get_if<yav::cli::live::AmendSignoff>(&live.command)) {
            std::string joined;
            for (const std::string& word : amend->message) {
                joined += joined.empty() ? word : " " + word;
            }
            amend->message = {joined};
        }
    });
}

struct Named {
    std::string_view name;
    ParseFn parse;
};

constexpr std::array front_ends{
    Named{"swaps_send_and_ring", &swaps_send_and_ring},
    Named{"drops_setup_default", &drops_setup_default},
    Named{"always_fails", &always_fails},
    Named{"accepts_foobar", &accepts_foobar},
    Named{"never_names_a_command", &never_names_a_command},
    Named{"inverts_deferred", &inverts_deferred},
    Named{"lists_online", &lists_online},
    Named{"flattens_live_list", &flattens_live_list},
    Named{"joins_amend_message", &joins_amend_message},
};

}  // namespace

ParseFn faulty_front_end(std::string_view name) {
    for (const Named& front_end : front_ends) {
        if (front_end.name == name) {
            return front_end.parse;
        }
    }
    return nullptr;
}

}  // namespace cli_parse
