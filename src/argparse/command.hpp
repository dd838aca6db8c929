#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

#include "argparse/arg.hpp"

namespace argparse {

// A command: its own arguments and its subcommands, in declaration order.
// Storage comes from the memory resource given at construction (subcommands
// share their parent's), so a whole grammar can live in one arena and be
// dropped at once.
class Command {
public:
    using Allocator = std::pmr::polymorphic_allocator<std::byte>;

    explicit Command(std::string_view name, Allocator allocator = {})
        : name_(name), args_(allocator), subcommands_(allocator) {}
    // Copies would silently move to the default resource; a grammar is built,
    // used and dropped, never copied.
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    Command(Command&&) noexcept = default;
    Command& operator=(Command&&) = default;
    ~Command() = default;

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
    Command&& args(std::initializer_list<Arg> declared) && {
        args_.insert(args_.end(), declared.begin(), declared.end());
        return std::move(*this);
    }
    Command&& reserve_subcommands(std::size_t count) && {
        subcommands_.reserve(count);
        return std::move(*this);
    }
    Command&& subcommand(Command&& child) && {
        subcommands_.push_back(std::move(child));
        return std::move(*this);
    }

    // A new, empty command that takes its storage where this one does.
    [[nodiscard]] Command make_subcommand(std::string_view name) const { return Command(name, args_.get_allocator()); }

    [[nodiscard]] std::string_view name() const { return name_; }
    [[nodiscard]] std::string_view about_text() const { return about_; }
    [[nodiscard]] std::string_view version_text() const { return version_; }
    [[nodiscard]] bool is_hidden() const { return hidden_; }
    [[nodiscard]] std::string_view hidden_alias_name() const { return hidden_alias_; }
    [[nodiscard]] bool requires_subcommand() const { return subcommand_required_; }
    [[nodiscard]] bool shows_help_when_empty() const { return help_when_empty_; }
    [[nodiscard]] const std::pmr::vector<Arg>& arguments() const { return args_; }
    [[nodiscard]] const std::pmr::vector<Command>& subcommands() const { return subcommands_; }
    [[nodiscard]] bool has_subcommands() const { return !subcommands_.empty(); }

    // By canonical name or hidden alias.
    [[nodiscard]] const Command* find_subcommand(std::string_view word) const;
    [[nodiscard]] const Arg* find_arg(std::string_view id) const;

private:
    std::string_view name_;
    std::string_view about_;
    std::string_view version_;
    std::string_view hidden_alias_;
    bool hidden_ = false;
    bool subcommand_required_ = false;
    bool help_when_empty_ = false;
    std::pmr::vector<Arg> args_;
    std::pmr::vector<Command> subcommands_;
};

// The words of the standard help subcommand, flag and version flag.
inline constexpr std::string_view help_subcommand_name = "help";
inline constexpr std::string_view help_subcommand_about = "Print this message or the help of the given subcommand(s)";
inline constexpr std::string_view help_flag_about = "Print help";
inline constexpr std::string_view version_flag_about = "Print version";

}  // namespace argparse
