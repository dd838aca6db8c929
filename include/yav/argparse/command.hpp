#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "yav/argparse/arg.hpp"

namespace yav::argparse {

// The arguments every grammar has without declaring them: help on every
// command and the version where a command has one. They are ordinary
// declarations with an action, so every rule of the parser holds for them.
namespace builtin {
inline constexpr Arg help_flag =
    Arg::flag("help", "help").with_short('h').with_help("Print help").with_action(Action::show_help);
inline constexpr Arg version_flag =
    Arg::flag("version", "version").with_short('V').with_help("Print version").with_action(Action::show_version);
inline constexpr std::array<Arg, 1> help_only{help_flag};
inline constexpr std::array<Arg, 2> help_and_version{help_flag, version_flag};

inline constexpr std::string_view help_command_name = "help";
inline constexpr std::string_view help_command_about = "Print this message or the help of the given subcommand(s)";
// The path of the command whose help is shown, from the parent of `help`.
inline constexpr std::array<Arg, 1> help_command_args{Arg::positional("command").with_value_name("COMMAND").as_list()};
}  // namespace builtin

// A command's declared items followed by its built-in ones, in the order
// help lists them: arguments, or subcommands.
template <class T>
class Joined {
public:
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        constexpr iterator() = default;
        constexpr iterator(const Joined* list, std::size_t index) : list_(list), index_(index) {}
        constexpr const T& operator*() const { return (*list_)[index_]; }
        constexpr const T* operator->() const { return &(*list_)[index_]; }
        constexpr iterator& operator++() {
            ++index_;
            return *this;
        }
        constexpr iterator operator++(int) {
            iterator before = *this;
            ++index_;
            return before;
        }
        constexpr bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        const Joined* list_ = nullptr;
        std::size_t index_ = 0;
    };

    constexpr Joined(std::span<const T> declared, std::span<const T> builtin)
        : declared_(declared), builtin_(builtin) {}
    [[nodiscard]] constexpr std::size_t size() const { return declared_.size() + builtin_.size(); }
    [[nodiscard]] constexpr bool empty() const { return size() == 0; }
    constexpr const T& operator[](std::size_t index) const {
        return index < declared_.size() ? declared_[index] : builtin_[index - declared_.size()];
    }
    [[nodiscard]] constexpr const T& back() const { return (*this)[size() - 1]; }
    [[nodiscard]] constexpr iterator begin() const { return {this, 0}; }
    [[nodiscard]] constexpr iterator end() const { return {this, size()}; }

private:
    std::span<const T> declared_;
    std::span<const T> builtin_;
};

class Command;
using ArgumentList = Joined<Arg>;
using CommandList = Joined<Command>;

// A command: its own arguments and its subcommands, in declaration order.
//
// A command is a literal value: its texts are views of string literals and
// its arguments and subcommands are views of constant tables, so a whole
// grammar can be one constant, built while compiling and never copied,
// changed or freed while the program runs.
class Command {
    // This command with one member changed: every builder step is one.
    // (Defined first: clang 14 evaluates the steps below only after it.)
    template <class T>
    [[nodiscard]] constexpr Command with(T Command::*member, T value) const {
        Command copy = *this;
        copy.*member = value;
        return copy;
    }

public:
    constexpr explicit Command(std::string_view name) : name_(name) {}

    // Builder steps: each takes the command and returns the completed one.
    [[nodiscard]] constexpr Command about(std::string_view text) const { return with(&Command::about_, text); }
    [[nodiscard]] constexpr Command version(std::string_view text) const { return with(&Command::version_, text); }
    [[nodiscard]] constexpr Command hidden() const { return with(&Command::hidden_, true); }
    [[nodiscard]] constexpr Command hidden_alias(std::string_view alias) const {
        return with(&Command::hidden_alias_, alias);
    }
    [[nodiscard]] constexpr Command subcommand_required() const { return with(&Command::subcommand_required_, true); }
    [[nodiscard]] constexpr Command help_when_empty() const { return with(&Command::help_when_empty_, true); }
    // What choosing this command does; `show_help` makes it the help command,
    // which shows the help of the command its words name.
    [[nodiscard]] constexpr Command action(Action what) const { return with(&Command::action_, what); }
    // The tables are not copied: they must outlive the command, as
    // constants do.
    [[nodiscard]] constexpr Command args(std::span<const Arg> declared) const {
        return with(&Command::args_, declared);
    }
    // Defined below the class: a span of a type arithmetic cannot yet step
    // over (libc++ checks) is only taken once Command is complete.
    [[nodiscard]] constexpr Command subcommands(std::span<const Command> declared) const;

    [[nodiscard]] constexpr std::string_view name() const { return name_; }
    [[nodiscard]] constexpr std::string_view about_text() const { return about_; }
    [[nodiscard]] constexpr std::string_view version_text() const { return version_; }
    [[nodiscard]] constexpr bool is_hidden() const { return hidden_; }
    [[nodiscard]] constexpr std::string_view hidden_alias_name() const { return hidden_alias_; }
    [[nodiscard]] constexpr bool requires_subcommand() const { return subcommand_required_; }
    [[nodiscard]] constexpr bool shows_help_when_empty() const { return help_when_empty_; }
    [[nodiscard]] constexpr Action chosen_action() const { return action_; }
    // The arguments the grammar declares for this command.
    [[nodiscard]] constexpr std::span<const Arg> arguments() const { return args_; }
    // Help, and the version where there is one.
    [[nodiscard]] constexpr std::span<const Arg> builtin_arguments() const {
        return version_.empty() ? std::span<const Arg>(builtin::help_only) : builtin::help_and_version;
    }
    [[nodiscard]] constexpr ArgumentList all_arguments() const { return {args_, builtin_arguments()}; }
    // In attach order, then the built-in `help` wherever there are any.
    [[nodiscard]] constexpr CommandList subcommands() const;
    [[nodiscard]] constexpr bool has_subcommands() const { return child_count_ != 0; }

    // By canonical name or hidden alias.
    [[nodiscard]] constexpr const Command* find_subcommand(std::string_view word) const;

private:
    std::string_view name_;
    std::string_view about_;
    std::string_view version_;
    std::string_view hidden_alias_;
    bool hidden_ = false;
    bool subcommand_required_ = false;
    bool help_when_empty_ = false;
    Action action_ = Action::store;
    std::span<const Arg> args_;
    // The subcommands' table, as a pointer and a length for the reason above.
    const Command* children_ = nullptr;
    std::size_t child_count_ = 0;
};

constexpr Command Command::subcommands(std::span<const Command> declared) const {
    Command copy = *this;
    copy.children_ = declared.data();
    copy.child_count_ = declared.size();
    return copy;
}

namespace builtin {
inline constexpr std::array<Command, 1> help_command{
    Command(help_command_name).about(help_command_about).args(help_command_args).action(Action::show_help)};
}  // namespace builtin

constexpr CommandList Command::subcommands() const {
    const std::span<const Command> declared(children_, child_count_);
    return {declared, declared.empty() ? std::span<const Command>() : std::span<const Command>(builtin::help_command)};
}

// The subcommands that help, suggestions, completions and the manual page
// list: all but the hidden ones; `help` too unless `without_help`.
inline std::vector<const Command*> listed_subcommands(const Command& command, bool without_help = false) {
    std::vector<const Command*> listed;
    for (const Command& child : command.subcommands()) {
        if (!child.is_hidden() && !(without_help && child.chosen_action() == Action::show_help)) {
            listed.push_back(&child);
        }
    }
    return listed;
}

constexpr const Command* Command::find_subcommand(std::string_view word) const {
    for (const Command& child : subcommands()) {
        if (child.name_ == word || (!child.hidden_alias_.empty() && child.hidden_alias_ == word)) {
            return &child;
        }
    }
    return nullptr;
}

}  // namespace yav::argparse
