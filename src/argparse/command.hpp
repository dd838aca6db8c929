#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>

#include "argparse/arg.hpp"

namespace argparse {

// The arguments and the command every grammar has without declaring them:
// help on every command, the version where a command has one, and the `help`
// subcommand wherever there are subcommands. They are ordinary declarations
// with an action, so every rule of the parser holds for them.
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

// The declared arguments of a command followed by its built-in ones, in the
// order help lists them.
class ArgumentList {
public:
    class iterator {
    public:
        using value_type = Arg;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const ArgumentList* list, std::size_t index) : list_(list), index_(index) {}
        const Arg& operator*() const { return (*list_)[index_]; }
        const Arg* operator->() const { return &(*list_)[index_]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        const ArgumentList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    ArgumentList(std::span<const Arg> declared, std::span<const Arg> builtin)
        : declared_(declared), builtin_(builtin) {}
    [[nodiscard]] std::size_t size() const { return declared_.size() + builtin_.size(); }
    const Arg& operator[](std::size_t index) const {
        return index < declared_.size() ? declared_[index] : builtin_[index - declared_.size()];
    }
    [[nodiscard]] iterator begin() const { return {this, 0}; }
    [[nodiscard]] iterator end() const { return {this, size()}; }

private:
    std::span<const Arg> declared_;
    std::span<const Arg> builtin_;
};

// A command: its own arguments and its subcommands, in declaration order.
//
// Arguments are declared in constant tables that commands refer to; the
// commands of a grammar live in one arena, a monotonic resource that releases
// everything at once, so building a grammar copies no text and no table. A
// command built without an arena makes and owns one; its subcommands share it.
class Command {
public:
    explicit Command(std::string_view name);
    Command(std::string_view name, std::pmr::monotonic_buffer_resource& arena);
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    // Built once and handed on, never reassigned.
    Command(Command&& other) noexcept;
    Command& operator=(Command&& other) = delete;
    ~Command();

    // Builder steps: each takes the command and returns the completed one.
    Command&& about(std::string_view text) && {
        about_ = text;
        return std::move(*this);
    }
    Command&& version(std::string_view text) && {
        version_ = text;
        return std::move(*this);
    }
    Command&& hidden() && {
        hidden_ = true;
        return std::move(*this);
    }
    Command&& hidden_alias(std::string_view alias) && {
        hidden_alias_ = alias;
        return std::move(*this);
    }
    Command&& subcommand_required() && {
        subcommand_required_ = true;
        return std::move(*this);
    }
    // What choosing this command does; `show_help` makes it the help command,
    // which shows the help of the command its words name.
    Command&& action(Action what) && {
        action_ = what;
        return std::move(*this);
    }
    Command&& help_when_empty() && {
        help_when_empty_ = true;
        return std::move(*this);
    }
    // The table is not copied: it must outlive the command, as a constant does.
    Command&& args(std::span<const Arg> declared) && {
        args_ = declared;
        return std::move(*this);
    }
    Command&& reserve_subcommands(std::size_t count) &&;
    Command&& subcommand(Command&& child) &&;

    // A new, empty command whose storage comes from this command's arena.
    [[nodiscard]] Command make_subcommand(std::string_view name) const { return {name, *arena_}; }

    [[nodiscard]] std::string_view name() const { return name_; }
    [[nodiscard]] std::string_view about_text() const { return about_; }
    [[nodiscard]] std::string_view version_text() const { return version_; }
    [[nodiscard]] bool is_hidden() const { return hidden_; }
    [[nodiscard]] std::string_view hidden_alias_name() const { return hidden_alias_; }
    [[nodiscard]] bool requires_subcommand() const { return subcommand_required_; }
    [[nodiscard]] bool shows_help_when_empty() const { return help_when_empty_; }
    [[nodiscard]] Action chosen_action() const { return action_; }
    // The arguments the grammar declares for this command.
    [[nodiscard]] std::span<const Arg> arguments() const { return args_; }
    // Help, and the version where there is one.
    [[nodiscard]] std::span<const Arg> builtin_arguments() const {
        return version_.empty() ? std::span<const Arg>(builtin::help_only) : builtin::help_and_version;
    }
    [[nodiscard]] ArgumentList all_arguments() const { return {args_, builtin_arguments()}; }
    // In attach order, the built-in `help` last.
    [[nodiscard]] std::span<const Command> subcommands() const { return {children_, child_count_}; }
    [[nodiscard]] bool has_subcommands() const { return child_count_ != 0; }

    // By canonical name or hidden alias.
    [[nodiscard]] const Command* find_subcommand(std::string_view word) const;

private:
    void grow_children(std::size_t capacity);

    std::string_view name_;
    std::string_view about_;
    std::string_view version_;
    std::string_view hidden_alias_;
    bool hidden_ = false;
    bool subcommand_required_ = false;
    bool help_when_empty_ = false;
    Action action_ = Action::store;
    std::span<const Arg> args_;
    Command* children_ = nullptr;
    std::size_t child_count_ = 0;
    std::size_t child_capacity_ = 0;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> owned_arena_;
    std::pmr::monotonic_buffer_resource* arena_;
};

}  // namespace argparse
