/*
 * Builds a tree of commands, each keeping its subcommands in one contiguous array taken from a
 * monotonic arena that it owns or borrows. The array may have more capacity than live elements, so
 * these are constructed and destroyed by hand. Lookup scans the array in order.
 */
#include "argparse/command.hpp"

#include <algorithm>
#include <utility>

namespace argparse {

Command::Command(std::string_view name)
    : name_(name), owned_arena_(std::make_unique<std::pmr::monotonic_buffer_resource>()), arena_(owned_arena_.get()) {}

// The caller keeps ownership: the arena must outlive this command, whose subcommand array comes
// from it.
Command::Command(std::string_view name, std::pmr::monotonic_buffer_resource& arena) : name_(name), arena_(&arena) {}

// The source is left with no children, so its destructor destroys none. The array stays where it
// is, and arena_ stays valid because moving the unique_ptr does not move the resource.
Command::Command(Command&& other) noexcept
    : name_(other.name_),
      about_(other.about_),
      version_(other.version_),
      hidden_alias_(other.hidden_alias_),
      hidden_(other.hidden_),
      subcommand_required_(other.subcommand_required_),
      help_when_empty_(other.help_when_empty_),
      action_(other.action_),
      args_(other.args_),
      children_(std::exchange(other.children_, nullptr)),
      child_count_(std::exchange(other.child_count_, 0)),
      child_capacity_(std::exchange(other.child_capacity_, 0)),
      owned_arena_(std::move(other.owned_arena_)),
      arena_(other.arena_) {}

// The arena releases the memory; only the subcommands, which may hold arenas
// of their own when moved in from elsewhere, need destroying.
Command::~Command() {
    std::destroy_n(children_, child_count_);
}

Command&& Command::reserve_subcommands(std::size_t count) && {
    // One slot more than asked for, to hold the built-in help.
    if (count + 1 > child_capacity_) {
        grow_children(count + 1);
    }
    return std::move(*this);
}

// The built-in `help` subcommand comes with the first subcommand and stays
// last, so listings end with it.
Command&& Command::subcommand(Command&& child) && {
    if (child_count_ + (child_count_ == 0 ? 2 : 1) > child_capacity_) {
        grow_children(std::max<std::size_t>(4, child_capacity_ * 2));
    }
    if (child_count_ == 0) {
        std::construct_at(children_, std::move(child));
        std::construct_at(children_ + 1, make_subcommand(builtin::help_command_name)
                                             .about(builtin::help_command_about)
                                             .args(builtin::help_command_args)
                                             .action(Action::show_help));
        child_count_ = 2;
        return std::move(*this);
    }
    // Help moves up one slot to make room: "a, help" becomes "a, b, help".
    Command* const help = children_ + child_count_ - 1;
    std::construct_at(help + 1, std::move(*help));
    std::destroy_at(help);
    std::construct_at(help, std::move(child));
    ++child_count_;
    return std::move(*this);
}

// The old array's bytes stay taken until the arena releases them, and pointers into it, such as
// those from find_subcommand, dangle afterwards.
void Command::grow_children(std::size_t capacity) {
    auto* storage = static_cast<Command*>(arena_->allocate(capacity * sizeof(Command), alignof(Command)));
    std::uninitialized_move(children_, children_ + child_count_, storage);
    std::destroy_n(children_, child_count_);
    children_ = storage;
    child_capacity_ = capacity;
}

const Command* Command::find_subcommand(std::string_view word) const {
    const auto children = subcommands();
    const auto match = std::ranges::find_if(children, [word](const Command& child) {
        // Without the emptiness check, an empty word would match the first command that has no
        // alias.
        return child.name_ == word || (!child.hidden_alias_.empty() && child.hidden_alias_ == word);
    });
    return match == children.end() ? nullptr : &*match;
}

}  // namespace argparse
