#include "cli/grammar.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "argparse/checks.hpp"
#include "cli/records.hpp"

namespace yav::cli {
namespace {

using argparse::Command;

template <class Variant, std::size_t... I>
constexpr auto subcommand_names(std::index_sequence<I...> /*alternatives*/) {
    return std::array<std::string_view, sizeof...(I)>{std::variant_alternative_t<I, Variant>::subcommand...};
}

template <class Variant>
constexpr auto names_of = subcommand_names<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});

static_assert(argparse::check_subcommand_names(names_of<Commands>));
static_assert(argparse::check_subcommand_names(names_of<LiveCommands>));

// Makes the subcommands of `parent`, each named and with the arguments its
// record's fields declare.
class Declared {
public:
    explicit Declared(const Command& parent) : parent_(parent) {}
    template <class Record>
    [[nodiscard]] Command command() const {
        return parent_.make_subcommand(Record::subcommand).args(argument_table<Record>);
    }

private:
    const Command& parent_;
};

constexpr auto top_level_names = names_of<Commands>;

Command complete_root(Command yav) {
    return add_top_level_subcommands(std::move(yav))
        .about("Carrier yav messaging for Claude Code")
        .version("1.10.5")
        .help_when_empty();
}

}  // namespace

Command root_command() {
    return complete_root(Command("yav"));
}

Command root_command(std::pmr::monotonic_buffer_resource& arena) {
    return complete_root(Command("yav", arena));
}

Command add_top_level_subcommands(Command root) {
    const Declared declared(root);
    return std::move(root)
        .reserve_subcommands(top_level_names.size())
        .subcommand(declared.command<Setup>().about("Register a perch (listener inbox)"))
        .subcommand(declared.command<Poll>().about("Poll for incoming messages"))
        .subcommand(declared.command<Send>()
                        .about("Send a message to a target perch (fire-and-forget)")
                        .hidden_alias("deliver"))
        .subcommand(
            declared.command<Ring>().about("Send a message and wait for reply (alias: ask)").hidden_alias("ask"))
        .subcommand(declared.command<List>().about("List active perches"))
        .subcommand(declared.command<Whoami>().about("Identify which active perch belongs to this session"))
        .subcommand(declared.command<Stop>().about("Stop a perch or all perches"))
        .subcommand(declared.command<CleanupSession>().about("Clean up a session"))
        .subcommand(declared.command<GsdSetup>().about("Set up GSD workflow"))
        .subcommand(declared.command<Reboot>().about("Reboot an agent"))
        .subcommand(declared.command<Signoff>().about("Deprecated: use `live signoff` instead").hidden())
        .subcommand(declared.command<Stash>().about("Deprecated: use signoff instead").hidden())
        .subcommand(declared.command<Reply>().about("Deprecated: use `send --reply-to` instead").hidden())
        .subcommand(declared.command<SessionResume>().about("Resume a session"))
        .subcommand(declared.command<PluginSessionStart>().about(
            "Plugin SessionStart hook handler (env var injection + session-resume)"))
        .subcommand(add_live_subcommands(declared.command<Live>())
                        .about("Live agent subcommands")
                        .subcommand_required()
                        .help_when_empty())
        .subcommand(declared.command<NewAlarm>().about(
            "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
            "subcommand; relocated under $YAV because the Self listener owns firing. See "
            "Phase 18.7)"))
        .subcommand(declared.command<HookSubagentStart>()
                        .about("Hidden: SubagentStart hook handler (reads stdin JSON)")
                        .hidden())
        .subcommand(
            declared.command<HookSubagentStop>().about("Hidden: SubagentStop hook handler (reads stdin JSON)").hidden())
        .subcommand(declared.command<ListWorking>().about("List active working perches"))
        .subcommand(
            declared.command<VevoviWrapper>().about("Hidden: Vevovi wrapper loop (spawned by live start)").hidden())
        .subcommand(
            declared.command<SpineWrapper>().about("Hidden: Spine wrapper loop (spawned by boot-spine)").hidden())
        .subcommand(declared.command<TouchWrapper>()
                        .about("Hidden: Touch health-check loop (spawned by Spine wrapper)")
                        .hidden())
        .subcommand(declared.command<HookCheck>().about("Hidden: PreToolUse hook handler (reads stdin JSON)").hidden())
        .subcommand(declared.command<HookIdle>()
                        .about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)")
                        .hidden())
        .subcommand(
            declared.command<HookPrompt>().about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hidden())
        .subcommand(declared.command<Doctor>().about("Run diagnostic checks on yav/dqr health"))
        .subcommand(declared.command<EchoCommune>()
                        .about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)")
                        .hidden());
}

Command add_live_subcommands(Command live) {
    const Declared declared(live);
    return std::move(live)
        .reserve_subcommands(std::variant_size_v<LiveCommands>)
        .subcommand(declared.command<live::Start>().about("Start a live agent"))
        .subcommand(declared.command<live::Stop>().about("Stop a live agent or all live agents"))
        .subcommand(declared.command<live::List>().about("List live agents"))
        .subcommand(declared.command<live::Commune>().about("Send a communal update (reads message body from stdin)"))
        .subcommand(declared.command<live::PulseWait>().about("Wait for a pulse"))
        .subcommand(declared.command<live::ListVevovis>().about("List psyche processes"))
        .subcommand(declared.command<live::ContextSave>().about("Save context for a live agent"))
        .subcommand(
            declared.command<live::VevoviDownload>().about("Download psyche state").hidden_alias("psyche-download"))
        .subcommand(declared.command<live::ClearVevovi>().about("Clear psyche state").hidden_alias("clear-vevovi"))
        .subcommand(declared.command<live::Revive>().about("Revive a live agent"))
        .subcommand(declared.command<live::BootSpine>().about("Start the Spine supervisor"))
        .subcommand(declared.command<live::Signoff>().about("Graceful signoff with INIT_SIGNOFF"))
        .subcommand(
            declared.command<live::AmendSignoff>().about("Amend Vevovi context after signoff with additional notes"))
        .subcommand(declared.command<live::Fork>().about(
            "Fork an existing live agent's psyche state to a new ID and start it. Copies "
            "{src}.md and {src}-memformat.xml from vevovi_dir, then runs `live start "
            "<new_id>`. Both ids are validated against id_validate regex"))
        .subcommand(declared.command<live::PickSpec>().about(
            "Build an AskUserQuestion-ready JSON spec for /dqr:live no-arg picker. Without "
            "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
            "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
            "collision state for that name"));
}

bool has_top_level_subcommand(std::string_view name) {
    return std::ranges::find(top_level_names, name) != top_level_names.end();
}

}  // namespace yav::cli
