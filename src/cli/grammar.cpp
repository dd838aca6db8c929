#include "cli/grammar.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "cli/records.hpp"

namespace yav::cli {
namespace {

using argparse::Arg;
using argparse::Command;
using argparse::ValueType;

// Argument shapes of the tables below.
consteval Arg required_string(std::string_view id, std::string_view value_name) {
    return Arg::positional(id).with_value_name(value_name).as_required();
}
consteval Arg optional_string(std::string_view id, std::string_view value_name) {
    return Arg::positional(id).with_value_name(value_name);
}
consteval Arg required_number(std::string_view id, std::string_view value_name, ValueType type) {
    return required_string(id, value_name).with_type(type);
}
consteval Arg trailing_words(std::string_view id, std::string_view value_name) {
    return Arg::positional(id).with_value_name(value_name).as_trailing_list();
}
consteval Arg string_option(std::string_view id, std::string_view long_name, std::string_view value_name) {
    return Arg::option(id, long_name).with_value_name(value_name);
}
consteval Arg u64_option(std::string_view id, std::string_view long_name, std::string_view value_name) {
    return string_option(id, long_name, value_name).with_type(ValueType::u64);
}
consteval Arg flag(std::string_view id, std::string_view long_name) {
    return Arg::flag(id, long_name);
}

template <class Variant, std::size_t... I>
constexpr auto subcommand_names(std::index_sequence<I...> /*alternatives*/) {
    return std::array<std::string_view, sizeof...(I)>{std::variant_alternative_t<I, Variant>::subcommand...};
}

// Argument tables, one per subcommand, in declaration order.

constexpr std::array setup_args{
    required_string("id", "ID"),
    optional_string("mode", "MODE").with_default("listen"),
};

constexpr std::array poll_args{
    required_string("id", "ID"),
    optional_string("mode", "MODE").with_default("listen"),
    flag("setup", "setup"),
    flag("live", "live"),
    flag("vevovi", "psyche").with_hidden_alias("vevovi"),
    u64_option("timeout", "timeout", "TIMEOUT")
        .with_default("500")
        .with_help("TCP accept timeout in milliseconds (default: 500)"),
    string_option("session_id", "session-id", "SESSION_ID")
        .with_help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
    u64_option("pulse_interval", "pulse-interval", "PULSE_INTERVAL")
        .with_help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with "
                   "no message"),
    flag("once", "once")
        .with_help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
                   "Default behavior is stream mode (long-running, one <EVENT> line per delivery)"),
};

constexpr std::array send_args{
    required_string("target", "TARGET"),
    optional_string("from", "FROM"),
    string_option("reply_to", "reply-to", "REPLY_TO")
        .with_help("Reply to a sender (formerly standalone reply command)"),
    flag("deferred", "deferred")
        .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural "
                   "cadence"),
};

constexpr std::array ring_args{
    required_string("target", "TARGET"),
    optional_string("from", "FROM"),
};

constexpr std::array list_args{
    flag("online", "online").with_help("Show only online perches"),
};

constexpr std::array stop_args{
    optional_string("id", "ID"),
    flag("all", "all"),
};

constexpr std::array cleanup_session_args{
    optional_string("session_id", "SESSION_ID"),
};

constexpr std::array reboot_args{
    optional_string("id", "ID"),
};

constexpr std::array signoff_args{
    required_string("id", "ID"),
    optional_string("has_vevovi", "HAS_VEVOVI"),
};

constexpr std::array stash_args{
    required_string("id", "ID"),
    optional_string("has_vevovi", "HAS_VEVOVI"),
};

constexpr std::array reply_args{
    required_string("sender", "SENDER"),
    optional_string("my_id", "MY_ID"),
};

constexpr std::array new_alarm_args{
    required_string("self_id", "SELF_ID"),
    required_string("time_spec", "TIME_SPEC"),
    string_option("message_file", "message-file", "MESSAGE_FILE")
        .with_type(ValueType::path)
        .with_help("Optional path to a file whose contents are used as the alarm body. "
                   "Takes precedence over stdin when set. Positional message args still "
                   "win over both (MSYS-safe transports, D-14)"),
    trailing_words("message", "MESSAGE"),
};

constexpr std::array list_working_args{
    optional_string("self_id", "SELF_ID"),
};

constexpr std::array vevovi_wrapper_args{
    required_string("self_id", "SELF_ID"),
    required_number("period", "PERIOD", ValueType::u64),
    required_number("gen", "GEN", ValueType::u32),
    required_string("session_name", "SESSION_NAME"),
};

constexpr std::array spine_wrapper_args{
    required_string("spine_id", "SPINE_ID"),
    required_string("touch_id", "TOUCH_ID"),
};

constexpr std::array touch_wrapper_args{
    required_string("spine_id", "SPINE_ID"),
    required_string("touch_id", "TOUCH_ID"),
};

constexpr std::array doctor_args{
    flag("fix", "fix").with_help("Auto-fix issues (clean stale perches, registry entries)"),
};

constexpr std::array echo_commune_args{
    flag("force", "force")
        .with_help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). "
                   "PRESERVES the `YAV_ECHO_COMMUNE` recursion guard and the "
                   "`--no-session-persistence` invariant unconditionally. Defaults to false "
                   "so the existing Stop-hook and cadence callers stay backward compatible"),
    flag("forward_to_self", "forward-to-self")
        .with_help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                   "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the "
                   "existing Vevovi-bundle delivery. Defaults to false so cadence + Stop-hook "
                   "fires stay Vevovi-only"),
    required_string("session_uuid", "SESSION_UUID"),
    required_string("self_id", "SELF_ID"),
    required_string("vevovi_id", "VEVOVI_ID"),
};

constexpr std::array live_start_args{
    required_string("id", "ID"),
    u64_option("period", "period", "PERIOD"),
};

constexpr std::array live_stop_args{
    optional_string("id", "ID"),
    flag("all", "all"),
};

constexpr std::array live_commune_args{
    optional_string("self_id", "SELF_ID"),
};

constexpr std::array live_pulse_wait_args{
    required_number("seconds", "SECONDS", ValueType::u64),
};

constexpr std::array live_context_save_args{
    required_string("self_id", "SELF_ID"),
    trailing_words("summary", "SUMMARY"),
};

constexpr std::array live_vevovi_download_args{
    optional_string("self_id", "SELF_ID"),
};

constexpr std::array live_clear_psyche_args{
    optional_string("self_id", "SELF_ID"),
};

constexpr std::array live_revive_args{
    required_string("id", "ID"),
    u64_option("period", "period", "PERIOD"),
};

constexpr std::array live_boot_spine_args{
    required_string("id", "ID"),
};

constexpr std::array live_signoff_args{
    required_string("id", "ID"),
    optional_string("has_vevovi", "HAS_VEVOVI"),
    string_option("message", "message", "MESSAGE")
        .with_short('m')
        .with_help("Optional final commune message bundled with signoff"),
};

constexpr std::array live_amend_signoff_args{
    required_string("self_id", "SELF_ID"),
    trailing_words("message", "MESSAGE"),
};

constexpr std::array live_fork_args{
    required_string("src", "SRC")
        .with_help("Source agent ID \u2014 must have an existing context file in psyches/tracked/"),
    required_string("new_id", "NEW_ID").with_help("New agent ID \u2014 must not already have an yavery perch"),
    u64_option("period", "period", "PERIOD"),
};

constexpr std::array live_pick_spec_args{
    string_option("resolve", "resolve", "RESOLVE")
        .with_help("Resolve a user-typed agent name against project + yavery state. When "
                   "set, output kind is \"resolve\" instead of auto/pick/prompt-new"),
};

constexpr auto top_level_names = subcommand_names<Commands>(std::make_index_sequence<std::variant_size_v<Commands>>{});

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
    const auto command = [&root](std::string_view name) { return root.make_subcommand(name); };
    return std::move(root)
        .reserve_subcommands(top_level_names.size())
        .subcommand(command("setup").about("Register a perch (listener inbox)").args(setup_args))
        .subcommand(command("poll").about("Poll for incoming messages").args(poll_args))
        .subcommand(command("send")
                        .about("Send a message to a target perch (fire-and-forget)")
                        .hidden_alias("deliver")
                        .args(send_args))
        .subcommand(
            command("ring").about("Send a message and wait for reply (alias: ask)").hidden_alias("ask").args(ring_args))
        .subcommand(command("list").about("List active perches").args(list_args))
        .subcommand(command("whoami").about("Identify which active perch belongs to this session"))
        .subcommand(command("stop").about("Stop a perch or all perches").args(stop_args))
        .subcommand(command("cleanup-session").about("Clean up a session").args(cleanup_session_args))
        .subcommand(command("gsd-setup").about("Set up GSD workflow"))
        .subcommand(command("reboot").about("Reboot an agent").args(reboot_args))
        .subcommand(command("signoff").about("Deprecated: use `live signoff` instead").hidden().args(signoff_args))
        .subcommand(command("stash").about("Deprecated: use signoff instead").hidden().args(stash_args))
        .subcommand(command("reply").about("Deprecated: use `send --reply-to` instead").hidden().args(reply_args))
        .subcommand(command("session-resume").about("Resume a session"))
        .subcommand(command("plugin-session-start")
                        .about("Plugin SessionStart hook handler (env var injection + session-resume)"))
        .subcommand(add_live_subcommands(command("live"))
                        .about("Live agent subcommands")
                        .subcommand_required()
                        .help_when_empty())
        .subcommand(command("new-alarm")
                        .about("Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
                               "subcommand; relocated under $YAV because the Self listener owns firing. See "
                               "Phase 18.7)")
                        .args(new_alarm_args))
        .subcommand(
            command("hook-subagent-start").about("Hidden: SubagentStart hook handler (reads stdin JSON)").hidden())
        .subcommand(
            command("hook-subagent-stop").about("Hidden: SubagentStop hook handler (reads stdin JSON)").hidden())
        .subcommand(command("list-working").about("List active working perches").args(list_working_args))
        .subcommand(command("_vevovi-wrapper")
                        .about("Hidden: Vevovi wrapper loop (spawned by live start)")
                        .hidden()
                        .args(vevovi_wrapper_args))
        .subcommand(command("_spine-wrapper")
                        .about("Hidden: Spine wrapper loop (spawned by boot-spine)")
                        .hidden()
                        .args(spine_wrapper_args))
        .subcommand(command("_touch-wrapper")
                        .about("Hidden: Touch health-check loop (spawned by Spine wrapper)")
                        .hidden()
                        .args(touch_wrapper_args))
        .subcommand(command("hook-check").about("Hidden: PreToolUse hook handler (reads stdin JSON)").hidden())
        .subcommand(
            command("hook-idle").about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)").hidden())
        .subcommand(command("hook-prompt").about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hidden())
        .subcommand(command("doctor").about("Run diagnostic checks on yav/dqr health").args(doctor_args))
        .subcommand(command("_echo-commune")
                        .about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)")
                        .hidden()
                        .args(echo_commune_args));
}

Command add_live_subcommands(Command live) {
    const auto command = [&live](std::string_view name) { return live.make_subcommand(name); };
    return std::move(live)
        .reserve_subcommands(std::variant_size_v<LiveCommands>)
        .subcommand(command("start").about("Start a live agent").args(live_start_args))
        .subcommand(command("stop").about("Stop a live agent or all live agents").args(live_stop_args))
        .subcommand(command("list").about("List live agents"))
        .subcommand(
            command("commune").about("Send a communal update (reads message body from stdin)").args(live_commune_args))
        .subcommand(command("pulse-wait").about("Wait for a pulse").args(live_pulse_wait_args))
        .subcommand(command("list-psyches").about("List psyche processes"))
        .subcommand(command("context-save").about("Save context for a live agent").args(live_context_save_args))
        .subcommand(command("vevovi-download")
                        .about("Download psyche state")
                        .hidden_alias("psyche-download")
                        .args(live_vevovi_download_args))
        .subcommand(command("clear-psyche")
                        .about("Clear psyche state")
                        .hidden_alias("clear-vevovi")
                        .args(live_clear_psyche_args))
        .subcommand(command("revive").about("Revive a live agent").args(live_revive_args))
        .subcommand(command("boot-spine").about("Start the Spine supervisor").args(live_boot_spine_args))
        .subcommand(command("signoff").about("Graceful signoff with INIT_SIGNOFF").args(live_signoff_args))
        .subcommand(command("amend-signoff")
                        .about("Amend Vevovi context after signoff with additional notes")
                        .args(live_amend_signoff_args))
        .subcommand(command("fork")
                        .about("Fork an existing live agent's psyche state to a new ID and start it. Copies "
                               "{src}.md and {src}-memformat.xml from vevovi_dir, then runs `live start "
                               "<new_id>`. Both ids are validated against id_validate regex")
                        .args(live_fork_args))
        .subcommand(command("pick-spec")
                        .about("Build an AskUserQuestion-ready JSON spec for /dqr:live no-arg picker. Without "
                               "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
                               "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
                               "collision state for that name")
                        .args(live_pick_spec_args));
}

bool has_top_level_subcommand(std::string_view name) {
    return std::ranges::find(top_level_names, name) != top_level_names.end();
}

}  // namespace yav::cli
