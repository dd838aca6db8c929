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

// The subcommand of `Record`, named and with the arguments its fields declare.
template <class Record>
constexpr Command declared() {
    return Command(Record::subcommand).args(argument_table<Record>);
}

// The table lists the record alternatives' subcommands, in their order.
template <class Variant, std::size_t N>
consteval bool in_record_order(const std::array<Command, N>& table) {
    const auto& names = names_of<Variant>;
    if (names.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name() != names[i]) {
            return false;
        }
    }
    return true;
}

// The subcommands of `live`, in their fixed order.
constexpr std::array live_subcommands{
    declared<live::Start>().about("Start a live agent"),
    declared<live::Stop>().about("Stop a live agent or all live agents"),
    declared<live::List>().about("List live agents"),
    declared<live::Commune>().about("Send a communal update (reads message body from stdin)"),
    declared<live::PulseWait>().about("Wait for a pulse"),
    declared<live::ListVevovis>().about("List psyche processes"),
    declared<live::ContextSave>().about("Save context for a live agent"),
    declared<live::VevoviDownload>().about("Download psyche state").hidden_alias("psyche-download"),
    declared<live::ClearVevovi>().about("Clear psyche state").hidden_alias("clear-vevovi"),
    declared<live::Revive>().about("Revive a live agent"),
    declared<live::BootSpine>().about("Start the Spine supervisor"),
    declared<live::Signoff>().about("Graceful signoff with INIT_SIGNOFF"),
    declared<live::AmendSignoff>().about("Amend Vevovi context after signoff with additional notes"),
    declared<live::Fork>().about("Fork an existing live agent's psyche state to a new ID and start it. Copies "
                                 "{src}.md and {src}-memformat.xml from vevovi_dir, then runs `live start "
                                 "<new_id>`. Both ids are validated against id_validate regex"),
    declared<live::PickSpec>().about("Build an AskUserQuestion-ready JSON spec for /dqr:live no-arg picker. Without "
                                     "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
                                     "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
                                     "collision state for that name"),
};
static_assert(in_record_order<LiveCommands>(live_subcommands) && argparse::check_subcommands(live_subcommands));

constexpr Command with_live_subcommands(Command live) {
    return live.subcommands(live_subcommands);
}

// The top-level subcommands, in their fixed order.
constexpr std::array top_level_subcommands{
    declared<Setup>().about("Register a perch (listener inbox)"),
    declared<Poll>().about("Poll for incoming messages"),
    declared<Send>().about("Send a message to a target perch (fire-and-forget)").hidden_alias("deliver"),
    declared<Ring>().about("Send a message and wait for reply (alias: ask)").hidden_alias("ask"),
    declared<List>().about("List active perches"),
    declared<Whoami>().about("Identify which active perch belongs to this session"),
    declared<Stop>().about("Stop a perch or all perches"),
    declared<CleanupSession>().about("Clean up a session"),
    declared<GsdSetup>().about("Set up GSD workflow"),
    declared<Reboot>().about("Reboot an agent"),
    declared<Signoff>().about("Deprecated: use `live signoff` instead").hidden(),
    declared<Stash>().about("Deprecated: use signoff instead").hidden(),
    declared<Reply>().about("Deprecated: use `send --reply-to` instead").hidden(),
    declared<SessionResume>().about("Resume a session"),
    declared<PluginSessionStart>().about("Plugin SessionStart hook handler (env var injection + session-resume)"),
    with_live_subcommands(declared<Live>()).about("Live agent subcommands").subcommand_required().help_when_empty(),
    declared<NewAlarm>().about("Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
                               "subcommand; relocated under $YAV because the Self listener owns firing. See "
                               "Phase 18.7)"),
    declared<HookSubagentStart>().about("Hidden: SubagentStart hook handler (reads stdin JSON)").hidden(),
    declared<HookSubagentStop>().about("Hidden: SubagentStop hook handler (reads stdin JSON)").hidden(),
    declared<ListWorking>().about("List active working perches"),
    declared<VevoviWrapper>().about("Hidden: Vevovi wrapper loop (spawned by live start)").hidden(),
    declared<SpineWrapper>().about("Hidden: Spine wrapper loop (spawned by boot-spine)").hidden(),
    declared<TouchWrapper>().about("Hidden: Touch health-check loop (spawned by Spine wrapper)").hidden(),
    declared<HookCheck>().about("Hidden: PreToolUse hook handler (reads stdin JSON)").hidden(),
    declared<HookIdle>().about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)").hidden(),
    declared<HookPrompt>().about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hidden(),
    declared<Doctor>().about("Run diagnostic checks on yav/dqr health"),
    declared<EchoCommune>()
        .about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)")
        .hidden(),
};
static_assert(in_record_order<Commands>(top_level_subcommands) && argparse::check_subcommands(top_level_subcommands));

constexpr Command with_top_level_subcommands(Command root) {
    return root.subcommands(top_level_subcommands);
}

// The whole grammar, one constant made while compiling.
constexpr Command yav_grammar = with_top_level_subcommands(Command("yav"))
                                    .about("Carrier yav messaging for Claude Code")
                                    .version("1.10.5")
                                    .help_when_empty();

}  // namespace

Command root_command() {
    return yav_grammar;
}

Command add_top_level_subcommands(Command root) {
    return with_top_level_subcommands(root);
}

Command add_live_subcommands(Command live) {
    return with_live_subcommands(live);
}

bool has_top_level_subcommand(std::string_view name) {
    return std::ranges::find(names_of<Commands>, name) != names_of<Commands>.end();
}

}  // namespace yav::cli
