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

// The subcommand of `Record`, named and with the arguments its fields declare.
template <class Record>
Command declared(const Command& parent) {
    return parent.make_subcommand(Record::subcommand).args(argument_table<Record>);
}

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
    return std::move(root)
        .reserve_subcommands(top_level_names.size())
        .subcommand(declared<Setup>(root).about("Register a perch (listener inbox)"))
        .subcommand(declared<Poll>(root).about("Poll for incoming messages"))
        .subcommand(
            declared<Send>(root).about("Send a message to a target perch (fire-and-forget)").hidden_alias("deliver"))
        .subcommand(declared<Ring>(root).about("Send a message and wait for reply (alias: ask)").hidden_alias("ask"))
        .subcommand(declared<List>(root).about("List active perches"))
        .subcommand(declared<Whoami>(root).about("Identify which active perch belongs to this session"))
        .subcommand(declared<Stop>(root).about("Stop a perch or all perches"))
        .subcommand(declared<CleanupSession>(root).about("Clean up a session"))
        .subcommand(declared<GsdSetup>(root).about("Set up GSD workflow"))
        .subcommand(declared<Reboot>(root).about("Reboot an agent"))
        .subcommand(declared<Signoff>(root).about("Deprecated: use `live signoff` instead").hidden())
        .subcommand(declared<Stash>(root).about("Deprecated: use signoff instead").hidden())
        .subcommand(declared<Reply>(root).about("Deprecated: use `send --reply-to` instead").hidden())
        .subcommand(declared<SessionResume>(root).about("Resume a session"))
        .subcommand(declared<PluginSessionStart>(root).about(
            "Plugin SessionStart hook handler (env var injection + session-resume)"))
        .subcommand(add_live_subcommands(declared<Live>(root))
                        .about("Live agent subcommands")
                        .subcommand_required()
                        .help_when_empty())
        .subcommand(declared<NewAlarm>(root).about(
            "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
            "subcommand; relocated under $YAV because the Self listener owns firing. See "
            "Phase 18.7)"))
        .subcommand(
            declared<HookSubagentStart>(root).about("Hidden: SubagentStart hook handler (reads stdin JSON)").hidden())
        .subcommand(
            declared<HookSubagentStop>(root).about("Hidden: SubagentStop hook handler (reads stdin JSON)").hidden())
        .subcommand(declared<ListWorking>(root).about("List active working perches"))
        .subcommand(declared<VevoviWrapper>(root).about("Hidden: Vevovi wrapper loop (spawned by live start)").hidden())
        .subcommand(declared<SpineWrapper>(root).about("Hidden: Spine wrapper loop (spawned by boot-spine)").hidden())
        .subcommand(
            declared<TouchWrapper>(root).about("Hidden: Touch health-check loop (spawned by Spine wrapper)").hidden())
        .subcommand(declared<HookCheck>(root).about("Hidden: PreToolUse hook handler (reads stdin JSON)").hidden())
        .subcommand(
            declared<HookIdle>(root).about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)").hidden())
        .subcommand(
            declared<HookPrompt>(root).about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hidden())
        .subcommand(declared<Doctor>(root).about("Run diagnostic checks on yav/dqr health"))
        .subcommand(declared<EchoCommune>(root)
                        .about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)")
                        .hidden());
}

Command add_live_subcommands(Command live) {
    return std::move(live)
        .reserve_subcommands(std::variant_size_v<LiveCommands>)
        .subcommand(declared<live::Start>(live).about("Start a live agent"))
        .subcommand(declared<live::Stop>(live).about("Stop a live agent or all live agents"))
        .subcommand(declared<live::List>(live).about("List live agents"))
        .subcommand(declared<live::Commune>(live).about("Send a communal update (reads message body from stdin)"))
        .subcommand(declared<live::PulseWait>(live).about("Wait for a pulse"))
        .subcommand(declared<live::ListVevovis>(live).about("List psyche processes"))
        .subcommand(declared<live::ContextSave>(live).about("Save context for a live agent"))
        .subcommand(declared<live::VevoviDownload>(live).about("Download psyche state").hidden_alias("psyche-download"))
        .subcommand(declared<live::ClearVevovi>(live).about("Clear psyche state").hidden_alias("clear-vevovi"))
        .subcommand(declared<live::Revive>(live).about("Revive a live agent"))
        .subcommand(declared<live::BootSpine>(live).about("Start the Spine supervisor"))
        .subcommand(declared<live::Signoff>(live).about("Graceful signoff with INIT_SIGNOFF"))
        .subcommand(
            declared<live::AmendSignoff>(live).about("Amend Vevovi context after signoff with additional notes"))
        .subcommand(declared<live::Fork>(live).about(
            "Fork an existing live agent's psyche state to a new ID and start it. Copies "
            "{src}.md and {src}-memformat.xml from vevovi_dir, then runs `live start "
            "<new_id>`. Both ids are validated against id_validate regex"))
        .subcommand(declared<live::PickSpec>(live).about(
            "Build an AskUserQuestion-ready JSON spec for /dqr:live no-arg picker. Without "
            "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
            "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
            "collision state for that name"));
}

bool has_top_level_subcommand(std::string_view name) {
    return std::ranges::find(top_level_names, name) != top_level_names.end();
}

}  // namespace yav::cli
