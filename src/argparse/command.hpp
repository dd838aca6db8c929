#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>

#include "argparse/arg.hpp"

namespace argparse {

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
    [[nodiscard]] std::span<const Arg> arguments() const { return args_; }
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
    std::span<const Arg> args_;
    Command* children_ = nullptr;
    std::size_t child_count_ = 0;
    std::size_t child_capacity_ = 0;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> owned_arena_;
    std::pmr::monotonic_buffer_resource* arena_;
};

// The words of the standard help subcommand, flag and version flag.
inline constexpr std::string_view help_subcommand_name = "help";
inline constexpr std::string_view help_subcommand_about = "Print this message or the help of the given subcommand(s)";
inline constexpr std::string_view help_flag_about = "Print help";
inline constexpr std::string_view version_flag_about = "Print version";

}  // namespace argparse
