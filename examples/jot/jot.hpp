#pragma once

// jot's records: what its command lines parse into, each with the
// declaration of its command. A member is an argument: its kind and type
// come from the member, and a declaration says only what differs.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <yav/argparse/declare.hpp>
#include <yav/argparse/record.hpp>

namespace jot {

using yav::argparse::declared_default;
using yav::argparse::of;
using yav::argparse::Strings;

// jot add [--priority <PRIORITY>] [--pin] [WORDS]...
struct Add {
    std::uint64_t priority = declared_default<&Add::priority>();
    bool pin = false;
    Strings words{};
    bool operator==(const Add&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand(
            "add", "Add a note",
            d.option(of<&Add::priority>).with_short('p').with_default("2").with_help("How urgent it is"),
            d.option(of<&Add::pin>).with_help("Keep it above the others"),
            d.positional(of<&Add::words>).with_help("What the note says"));
    }
};

// jot list [--limit <N>] [--tag <TAG>]
struct List {
    std::optional<std::uint64_t> limit{};
    std::optional<std::string> tag{};
    bool operator==(const List&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("list", "List the notes",
                            d.option(of<&List::limit>).with_value_name("N").with_help("Show the first N only"),
                            d.option(of<&List::tag>).with_help("Show the notes of this tag only"));
    }
};

// jot tag add|remove <NOTE> <NAME>: a group of its own.
namespace tag {

struct Add {
    std::uint64_t note = 0;
    std::string name{};
    bool operator==(const Add&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("add", "Tag a note", d.positional(of<&Add::note>).with_help("The note's number"),
                            d.positional(of<&Add::name>).with_help("The tag"));
    }
};

struct Remove {
    std::uint64_t note = 0;
    std::string name{};
    bool operator==(const Remove&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("remove", "Take a tag off a note",
                            d.positional(of<&Remove::note>).with_help("The note's number"),
                            d.positional(of<&Remove::name>).with_help("The tag"));
    }
};

using Commands = std::variant<Add, Remove>;

}  // namespace tag

struct Tag {
    tag::Commands command;
    bool operator==(const Tag&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("tag", "Tag notes", d.subcommands(of<&Tag::command>)).subcommand_required();
    }
};

using Commands = std::variant<Add, List, Tag>;

// The root: the program, its version and the command the line chose.
struct Jot {
    std::optional<Commands> command;
    bool operator==(const Jot&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("jot", "Keep short notes", d.subcommands(of<&Jot::command>))
            .version("1.0.0")
            .help_when_empty();
    }
};

}  // namespace jot
