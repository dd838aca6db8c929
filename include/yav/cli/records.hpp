#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "yav/argparse/declare.hpp"
#include "yav/argparse/path.hpp"
#include "yav/argparse/record.hpp"
#include "yav/cli/version.hpp"

// The records a parse of a yav command line yields, each with the
// declaration of its subcommand. A field's argument is derived from the
// member it fills (see yav/argparse/declare.hpp); a declaration says only what
// differs: another long name, a short name, an alias, a default, help.
// The order of the fields is the order of the arguments, the order in which
// the conversion takes them and the rendering prints them.
//
// Each `declare` is a template, evaluated only by the units that build the
// grammar from it, convert or render, and, for the few records whose
// members start with their declared default, by those that make one.
namespace yav::cli {

// The kinds of value completion asks the rest of yav to list.
namespace hint {
inline constexpr std::string_view perch = "perch";            // ids of registered perches
inline constexpr std::string_view live_agent = "live-agent";  // ids of live agents
}  // namespace hint

// Names a data member in a declaration: of<&Poll::timeout>.
using argparse::of;
// A member's initial value, the default its declaration gives.
using argparse::declared_default;

// A path is held as the platform's native text (argparse::Path).
using OptionalPath = std::optional<argparse::Path>;
using argparse::Strings;

namespace live {

struct Start {
    std::string id{};
    std::optional<std::uint64_t> period{};
    bool operator==(const Start&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Start::declare(auto yav) {
    return yav.subcommand("start", "Start a live agent", yav.positional(of<&Start::id>),
                          yav.option(of<&Start::period>));
}

struct Stop {
    std::optional<std::string> id{};
    bool all = false;
    bool operator==(const Stop&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Stop::declare(auto yav) {
    return yav.subcommand("stop", "Stop a live agent or all live agents",
                          yav.positional(of<&Stop::id>).with_value_hint(hint::live_agent), yav.option(of<&Stop::all>));
}

struct List {
    bool operator==(const List&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto List::declare(auto yav) {
    return yav.subcommand("list", "List live agents");
}

struct Commune {
    std::optional<std::string> self_id{};
    bool operator==(const Commune&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Commune::declare(auto yav) {
    return yav.subcommand("commune", "Send a communal update (reads message body from stdin)",
                          yav.positional(of<&Commune::self_id>));
}

struct PulseWait {
    std::uint64_t seconds = 0;
    bool operator==(const PulseWait&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto PulseWait::declare(auto yav) {
    return yav.subcommand("pulse-wait", "Wait for a pulse", yav.positional(of<&PulseWait::seconds>));
}

struct ListVevovis {
    bool operator==(const ListVevovis&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto ListVevovis::declare(auto yav) {
    return yav.subcommand("list-psyches", "List psyche processes");
}

struct ContextSave {
    std::string self_id{};
    Strings summary{};
    bool operator==(const ContextSave&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto ContextSave::declare(auto yav) {
    return yav.subcommand("context-save", "Save context for a live agent", yav.positional(of<&ContextSave::self_id>),
                          yav.positional(of<&ContextSave::summary>));
}

struct VevoviDownload {
    std::optional<std::string> self_id{};
    bool operator==(const VevoviDownload&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto VevoviDownload::declare(auto yav) {
    return yav.subcommand("vevovi-download", "Download psyche state", yav.positional(of<&VevoviDownload::self_id>))
        .hidden_alias("psyche-download");
}

struct ClearVevovi {
    std::optional<std::string> self_id{};
    bool operator==(const ClearVevovi&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto ClearVevovi::declare(auto yav) {
    return yav.subcommand("clear-psyche", "Clear psyche state", yav.positional(of<&ClearVevovi::self_id>))
        .hidden_alias("clear-vevovi");
}

struct Revive {
    std::string id{};
    std::optional<std::uint64_t> period{};
    bool operator==(const Revive&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Revive::declare(auto yav) {
    return yav.subcommand("revive", "Revive a live agent",
                          yav.positional(of<&Revive::id>).with_value_hint(hint::live_agent),
                          yav.option(of<&Revive::period>));
}

struct BootSpine {
    std::string id{};
    bool operator==(const BootSpine&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto BootSpine::declare(auto yav) {
    return yav.subcommand("boot-spine", "Start the Spine supervisor", yav.positional(of<&BootSpine::id>));
}

struct Signoff {
    std::string id{};
    std::optional<std::string> has_vevovi{};
    std::optional<std::string> message{};
    bool operator==(const Signoff&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Signoff::declare(auto yav) {
    return yav.subcommand("signoff", "Graceful signoff with INIT_SIGNOFF",
                          yav.positional(of<&Signoff::id>).with_value_hint(hint::live_agent),
                          yav.positional(of<&Signoff::has_vevovi>),
                          yav.option(of<&Signoff::message>)
                              .with_short('m')
                              .with_help("Optional final commune message bundled with signoff"));
}

struct AmendSignoff {
    std::string self_id{};
    Strings message{};
    bool operator==(const AmendSignoff&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto AmendSignoff::declare(auto yav) {
    return yav.subcommand("amend-signoff", "Amend Vevovi context after signoff with additional notes",
                          yav.positional(of<&AmendSignoff::self_id>), yav.positional(of<&AmendSignoff::message>));
}

struct Fork {
    std::string src{};
    std::string new_id{};
    std::optional<std::uint64_t> period{};
    bool operator==(const Fork&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Fork::declare(auto yav) {
    return yav.subcommand(
        "fork",
        "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
        "{src}-memformat.xml from vevovi_dir, then runs `live start <new_id>`. Both ids are validated against "
        "id_validate regex",
        yav.positional(of<&Fork::src>)
            .with_help("Source agent ID \u2014 must have an existing context file in psyches/tracked/"),
        yav.positional(of<&Fork::new_id>).with_help("New agent ID \u2014 must not already have an yavery perch"),
        yav.option(of<&Fork::period>));
}

struct PickSpec {
    std::optional<std::string> resolve{};
    bool operator==(const PickSpec&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto PickSpec::declare(auto yav) {
    return yav.subcommand(
        "pick-spec",
        "Build an AskUserQuestion-ready JSON spec for /dqr:live no-arg picker. Without --resolve, emits an "
        "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits a "
        "`resolve` spec describing cross-repo collision state for that name",
        yav.option(of<&PickSpec::resolve>)
            .with_help("Resolve a user-typed agent name against project + yavery state. When set, output kind is "
                       "\"resolve\" instead of auto/pick/prompt-new"));
}

}  // namespace live

using LiveCommands =
    std::variant<live::Start, live::Stop, live::List, live::Commune, live::PulseWait, live::ListVevovis,
                 live::ContextSave, live::VevoviDownload, live::ClearVevovi, live::Revive, live::BootSpine,
                 live::Signoff, live::AmendSignoff, live::Fork, live::PickSpec>;

// A member with a declared default starts with that value, so that a record
// a caller builds (Setup{.id = "x"}) is the one its command line parses into.
struct Setup {
    std::string id{};
    std::string mode = declared_default<&Setup::mode>();
    bool operator==(const Setup&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Setup::declare(auto yav) {
    return yav.subcommand("setup", "Register a perch (listener inbox)", yav.positional(of<&Setup::id>),
                          yav.positional(of<&Setup::mode>).with_default("listen"));
}

struct Poll {
    std::string id{};
    std::string mode = declared_default<&Poll::mode>();
    bool setup = false;
    bool live = false;
    bool vevovi = false;
    std::uint64_t timeout = declared_default<&Poll::timeout>();
    std::optional<std::string> session_id{};
    std::optional<std::uint64_t> pulse_interval{};
    bool once = false;
    bool operator==(const Poll&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Poll::declare(auto yav) {
    return yav.subcommand(
        "poll", "Poll for incoming messages", yav.positional(of<&Poll::id>),
        yav.positional(of<&Poll::mode>).with_default("listen"), yav.option(of<&Poll::setup>),
        yav.option(of<&Poll::live>), yav.option(of<&Poll::vevovi>).with_long("psyche").with_hidden_alias("vevovi"),
        yav.option(of<&Poll::timeout>)
            .with_default("500")
            .with_help("TCP accept timeout in milliseconds (default: 500)"),
        yav.option(of<&Poll::session_id>)
            .with_help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
        yav.option(of<&Poll::pulse_interval>)
            .with_help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
                       "message"),
        yav.option(of<&Poll::once>)
            .with_help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default "
                       "behavior is stream mode (long-running, one <EVENT> line per delivery)"));
}

struct Send {
    std::string target{};
    std::optional<std::string> from{};
    std::optional<std::string> reply_to{};
    bool deferred = false;
    bool operator==(const Send&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Send::declare(auto yav) {
    return yav
        .subcommand("send", "Send a message to a target perch (fire-and-forget)",
                    yav.positional(of<&Send::target>).with_value_hint(hint::perch), yav.positional(of<&Send::from>),
                    yav.option(of<&Send::reply_to>).with_help("Reply to a sender (formerly standalone reply command)"),
                    yav.option(of<&Send::deferred>)
                        .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"))
        .hidden_alias("deliver");
}

struct Ring {
    std::string target{};
    std::optional<std::string> from{};
    bool operator==(const Ring&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Ring::declare(auto yav) {
    return yav
        .subcommand("ring", "Send a message and wait for reply (alias: ask)",
                    yav.positional(of<&Ring::target>).with_value_hint(hint::perch), yav.positional(of<&Ring::from>))
        .hidden_alias("ask");
}

struct List {
    bool online = false;
    bool operator==(const List&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto List::declare(auto yav) {
    return yav.subcommand("list", "List active perches",
                          yav.option(of<&List::online>).with_help("Show only online perches"));
}

struct Whoami {
    bool operator==(const Whoami&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Whoami::declare(auto yav) {
    return yav.subcommand("whoami", "Identify which active perch belongs to this session");
}

struct Stop {
    std::optional<std::string> id{};
    bool all = false;
    bool operator==(const Stop&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Stop::declare(auto yav) {
    return yav.subcommand("stop", "Stop a perch or all perches",
                          yav.positional(of<&Stop::id>).with_value_hint(hint::perch), yav.option(of<&Stop::all>));
}

struct CleanupSession {
    std::optional<std::string> session_id{};
    bool operator==(const CleanupSession&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto CleanupSession::declare(auto yav) {
    return yav.subcommand("cleanup-session", "Clean up a session", yav.positional(of<&CleanupSession::session_id>));
}

struct GsdSetup {
    bool operator==(const GsdSetup&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto GsdSetup::declare(auto yav) {
    return yav.subcommand("gsd-setup", "Set up GSD workflow");
}

struct Reboot {
    std::optional<std::string> id{};
    bool operator==(const Reboot&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Reboot::declare(auto yav) {
    return yav.subcommand("reboot", "Reboot an agent", yav.positional(of<&Reboot::id>));
}

struct Signoff {
    std::string id{};
    std::optional<std::string> has_vevovi{};
    bool operator==(const Signoff&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Signoff::declare(auto yav) {
    return yav
        .subcommand("signoff", "Deprecated: use `live signoff` instead", yav.positional(of<&Signoff::id>),
                    yav.positional(of<&Signoff::has_vevovi>))
        .hidden();
}

struct Stash {
    std::string id{};
    std::optional<std::string> has_vevovi{};
    bool operator==(const Stash&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Stash::declare(auto yav) {
    return yav
        .subcommand("stash", "Deprecated: use signoff instead", yav.positional(of<&Stash::id>),
                    yav.positional(of<&Stash::has_vevovi>))
        .hidden();
}

struct Reply {
    std::string sender{};
    std::optional<std::string> my_id{};
    bool operator==(const Reply&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Reply::declare(auto yav) {
    return yav
        .subcommand("reply", "Deprecated: use `send --reply-to` instead",
                    yav.positional(of<&Reply::sender>).with_value_hint(hint::perch), yav.positional(of<&Reply::my_id>))
        .hidden();
}

struct SessionResume {
    bool operator==(const SessionResume&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto SessionResume::declare(auto yav) {
    return yav.subcommand("session-resume", "Resume a session");
}

struct PluginSessionStart {
    bool operator==(const PluginSessionStart&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto PluginSessionStart::declare(auto yav) {
    return yav.subcommand("plugin-session-start",
                          "Plugin SessionStart hook handler (env var injection + session-resume)");
}

struct Live {
    // Default-initialised, which for a variant is the same value as `{}`: an
    // initialiser would have every unit that includes the records weigh the
    // variant's construction (Cli's command likewise).
    LiveCommands command;
    bool operator==(const Live&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Live::declare(auto yav) {
    return yav.subcommand("live", "Live agent subcommands", yav.subcommands(of<&Live::command>))
        .subcommand_required()
        .help_when_empty();
}

struct NewAlarm {
    std::string self_id{};
    std::string time_spec{};
    OptionalPath message_file{};
    Strings message{};
    bool operator==(const NewAlarm&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto NewAlarm::declare(auto yav) {
    return yav.subcommand(
        "new-alarm",
        "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; relocated under "
        "$YAV because the Self listener owns firing. See Phase 18.7)",
        yav.positional(of<&NewAlarm::self_id>), yav.positional(of<&NewAlarm::time_spec>),
        yav.option(of<&NewAlarm::message_file>)
            .with_help("Optional path to a file whose contents are used as the alarm body. Takes precedence over "
                       "stdin when set. Positional message args still win over both (MSYS-safe transports, D-14)"),
        yav.positional(of<&NewAlarm::message>));
}

struct HookSubagentStart {
    bool operator==(const HookSubagentStart&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto HookSubagentStart::declare(auto yav) {
    return yav.subcommand("hook-subagent-start", "Hidden: SubagentStart hook handler (reads stdin JSON)").hidden();
}

struct HookSubagentStop {
    bool operator==(const HookSubagentStop&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto HookSubagentStop::declare(auto yav) {
    return yav.subcommand("hook-subagent-stop", "Hidden: SubagentStop hook handler (reads stdin JSON)").hidden();
}

struct ListWorking {
    std::optional<std::string> self_id{};
    bool operator==(const ListWorking&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto ListWorking::declare(auto yav) {
    return yav.subcommand("list-working", "List active working perches", yav.positional(of<&ListWorking::self_id>));
}

struct VevoviWrapper {
    std::string self_id{};
    std::uint64_t period = 0;
    std::uint32_t gen = 0;
    std::string session_name{};
    bool operator==(const VevoviWrapper&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto VevoviWrapper::declare(auto yav) {
    return yav
        .subcommand("_vevovi-wrapper", "Hidden: Vevovi wrapper loop (spawned by live start)",
                    yav.positional(of<&VevoviWrapper::self_id>), yav.positional(of<&VevoviWrapper::period>),
                    yav.positional(of<&VevoviWrapper::gen>), yav.positional(of<&VevoviWrapper::session_name>))
        .hidden();
}

struct SpineWrapper {
    std::string spine_id{};
    std::string touch_id{};
    bool operator==(const SpineWrapper&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto SpineWrapper::declare(auto yav) {
    return yav
        .subcommand("_spine-wrapper", "Hidden: Spine wrapper loop (spawned by boot-spine)",
                    yav.positional(of<&SpineWrapper::spine_id>), yav.positional(of<&SpineWrapper::touch_id>))
        .hidden();
}

struct TouchWrapper {
    std::string spine_id{};
    std::string touch_id{};
    bool operator==(const TouchWrapper&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto TouchWrapper::declare(auto yav) {
    return yav
        .subcommand("_touch-wrapper", "Hidden: Touch health-check loop (spawned by Spine wrapper)",
                    yav.positional(of<&TouchWrapper::spine_id>), yav.positional(of<&TouchWrapper::touch_id>))
        .hidden();
}

struct HookCheck {
    bool operator==(const HookCheck&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto HookCheck::declare(auto yav) {
    return yav.subcommand("hook-check", "Hidden: PreToolUse hook handler (reads stdin JSON)").hidden();
}

struct HookIdle {
    bool operator==(const HookIdle&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto HookIdle::declare(auto yav) {
    return yav.subcommand("hook-idle", "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)").hidden();
}

struct HookPrompt {
    bool operator==(const HookPrompt&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto HookPrompt::declare(auto yav) {
    return yav.subcommand("hook-prompt", "Hidden: UserPromptSubmit hook handler (reads stdin JSON)").hidden();
}

struct Doctor {
    bool fix = false;
    bool operator==(const Doctor&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Doctor::declare(auto yav) {
    return yav.subcommand(
        "doctor", "Run diagnostic checks on yav/dqr health",
        yav.option(of<&Doctor::fix>).with_help("Auto-fix issues (clean stale perches, registry entries)"));
}

struct EchoCommune {
    bool force = false;
    bool forward_to_self = false;
    std::string session_uuid{};
    std::string self_id{};
    std::string vevovi_id{};
    bool operator==(const EchoCommune&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto EchoCommune::declare(auto yav) {
    return yav
        .subcommand(
            "_echo-commune", "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)",
            yav.option(of<&EchoCommune::force>)
                .with_help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                           "`YAV_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                           "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay "
                           "backward compatible"),
            yav.option(of<&EchoCommune::forward_to_self>)
                .with_help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                           "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing "
                           "Vevovi-bundle delivery. Defaults to false so cadence + Stop-hook fires stay Vevovi-only"),
            yav.positional(of<&EchoCommune::session_uuid>), yav.positional(of<&EchoCommune::self_id>),
            yav.positional(of<&EchoCommune::vevovi_id>))
        .hidden();
}

using Commands =
    std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, GsdSetup, Reboot, Signoff, Stash, Reply,
                 SessionResume, PluginSessionStart, Live, NewAlarm, HookSubagentStart, HookSubagentStop, ListWorking,
                 VevoviWrapper, SpineWrapper, TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;

// The root record: the command, when the command line named one.
struct Cli {
    std::optional<Commands> command;
    bool operator==(const Cli&) const = default;
    static consteval auto declare(auto yav);
};
consteval auto Cli::declare(auto yav) {
    return yav.subcommand("yav", "Carrier yav messaging for Claude Code", yav.subcommands(of<&Cli::command>))
        .version(version)
        .help_when_empty();
}

}  // namespace yav::cli
