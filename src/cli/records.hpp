/*
 * Declares what a yav command line can say, as one plain struct for each subcommand. A struct's
 * fields() pairs its members with the arguments they are parsed from, and fields.hpp builds the
 * argument table from that tuple, so a new argument needs both a member and an entry there. The
 * order of the positionals in the tuple is the order in which they are typed. The structs are
 * gathered in the variants LiveCommands and Commands, whose chosen alternative tells which
 * subcommand was given; Live holds the first inside the second, and Cli holds the whole.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "argparse/path.hpp"
#include "cli/fields.hpp"

// The records a parse of a yav command line yields. Each alternative names
// its subcommand and lists its fields in declaration order, each with the
// argument it is parsed from: that order is the order of the arguments, the
// order in which the conversion takes them and the rendering prints them.
namespace yav::cli {

// The kinds of value completion asks the rest of yav to list.
namespace hint {
inline constexpr std::string_view perch = "perch";            // ids of registered perches
inline constexpr std::string_view live_agent = "live-agent";  // ids of live agents
}  // namespace hint

// A path is held as the platform's native text (argparse::Path).
using OptionalPath = std::optional<argparse::Path>;
using Strings = std::vector<std::string>;

namespace live {

// A required positional fills a plain member, while an option that may be missing fills a
// std::optional, so no `--period` stays distinct from `--period 0`. `yav live start a --period 30`
// gives id "a" and period 30.
struct Start {
    static constexpr std::string_view name = "Start", subcommand = "start";
    std::string id{};
    std::optional<std::uint64_t> period{};
    // field<> compares the argument's id with the member's name at compile time, so renaming a
    // member means renaming its id here too, or the build stops.
    static constexpr auto fields() {
        return std::tuple{field<&Start::id>(required_string("id", "ID")),
                          field<&Start::period>(u64_option("period", "period", "PERIOD"))};
    }
};
// Neither field is required and nothing in these declarations ties them together, so code that
// takes the record has to be ready for an id, for `--all`, for both and for neither.
struct Stop {
    static constexpr std::string_view name = "Stop", subcommand = "stop";
    std::optional<std::string> id{};
    bool all = false;
    static constexpr auto fields() {
        return std::tuple{field<&Stop::id>(optional_string("id", "ID").with_value_hint(hint::live_agent)),
                          field<&Stop::all>(flag("all", "all"))};
    }
};
// A subcommand without arguments still needs fields(), since fields_of and field_count call it for
// the record; the empty tuple gives an argument table of size 0.
struct List {
    static constexpr std::string_view name = "List", subcommand = "list";
    static constexpr auto fields() { return std::tuple{}; }
};
struct Commune {
    static constexpr std::string_view name = "Commune", subcommand = "commune";
    std::optional<std::string> self_id{};
    static constexpr auto fields() {
        return std::tuple{field<&Commune::self_id>(optional_string("self_id", "SELF_ID"))};
    }
};
// The number is required, so the member needs no optional. Its 0 is only the value of a record
// made without parsing, not a default for the command line.
struct PulseWait {
    static constexpr std::string_view name = "PulseWait", subcommand = "pulse-wait";
    std::uint64_t seconds = 0;
    static constexpr auto fields() {
        return std::tuple{field<&PulseWait::seconds>(required_number("seconds", "SECONDS", ValueType::u64))};
    }
};
// The record's name and the word typed for it are separate: the subcommand is `list-psyches`, and
// renaming the struct would leave the command line as it is.
struct ListVevovis {
    static constexpr std::string_view name = "ListVevovis", subcommand = "list-psyches";
    static constexpr auto fields() { return std::tuple{}; }
};
// The trailing list comes last because it takes the words that remain. `yav live context-save a
// fix the parser` gives self_id "a" and the summary "fix", "the", "parser", kept as three strings
// and not joined.
struct ContextSave {
    static constexpr std::string_view name = "ContextSave", subcommand = "context-save";
    std::string self_id{};
    Strings summary{};
    static constexpr auto fields() {
        return std::tuple{field<&ContextSave::self_id>(required_string("self_id", "SELF_ID")),
                          field<&ContextSave::summary>(trailing_words("summary", "SUMMARY"))};
    }
};
struct VevoviDownload {
    static constexpr std::string_view name = "VevoviDownload", subcommand = "vevovi-download";
    std::optional<std::string> self_id{};
    static constexpr auto fields() {
        return std::tuple{field<&VevoviDownload::self_id>(optional_string("self_id", "SELF_ID"))};
    }
};
// Typed as `clear-psyche`. Without a self_id the optional stays empty, and the command's own code
// has to settle whom it is about.
struct ClearVevovi {
    static constexpr std::string_view name = "ClearVevovi", subcommand = "clear-psyche";
    std::optional<std::string> self_id{};
    static constexpr auto fields() {
        return std::tuple{field<&ClearVevovi::self_id>(optional_string("self_id", "SELF_ID"))};
    }
};
// Takes the same arguments as Start, but its id carries the live_agent hint, so completion can
// offer the ids of live agents here and has no such hint for Start.
struct Revive {
    static constexpr std::string_view name = "Revive", subcommand = "revive";
    std::string id{};
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() {
        return std::tuple{field<&Revive::id>(required_string("id", "ID").with_value_hint(hint::live_agent)),
                          field<&Revive::period>(u64_option("period", "period", "PERIOD"))};
    }
};
struct BootSpine {
    static constexpr std::string_view name = "BootSpine", subcommand = "boot-spine";
    std::string id{};
    static constexpr auto fields() { return std::tuple{field<&BootSpine::id>(required_string("id", "ID"))}; }
};
// The message is an option, so it takes no place among the positionals: `yav live signoff a -m
// bye` gives id "a", message "bye" and an empty has_vevovi.
struct Signoff {
    static constexpr std::string_view name = "Signoff", subcommand = "signoff";
    std::string id{};
    // Held as text and not as a bool: the declaration gives it no type, so the word typed is kept
    // and its meaning is left to the code that reads it.
    std::optional<std::string> has_vevovi{};
    std::optional<std::string> message{};
    static constexpr auto fields() {
        return std::tuple{
            field<&Signoff::id>(required_string("id", "ID").with_value_hint(hint::live_agent)),
            field<&Signoff::has_vevovi>(optional_string("has_vevovi", "HAS_VEVOVI")),
            field<&Signoff::message>(string_option("message", "message", "MESSAGE")
                                         .with_short('m')
                                         .with_help("Optional final commune message bundled with signoff"))};
    }
};
// Here the message is the trailing words, not one option value as in Signoff: `yav live
// amend-signoff a see you` gives a message of two strings.
struct AmendSignoff {
    static constexpr std::string_view name = "AmendSignoff", subcommand = "amend-signoff";
    std::string self_id{};
    Strings message{};
    static constexpr auto fields() {
        return std::tuple{field<&AmendSignoff::self_id>(required_string("self_id", "SELF_ID")),
                          field<&AmendSignoff::message>(trailing_words("message", "MESSAGE"))};
    }
};
// The source is typed before the new id. Both are strings, so swapping their entries in fields()
// would still compile and would silently turn every existing `fork` command line round.
struct Fork {
    static constexpr std::string_view name = "Fork", subcommand = "fork";
    std::string src{};
    std::string new_id{};
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() {
        return std::tuple{
            field<&Fork::src>(
                required_string("src", "SRC")
                    .with_help("Source agent ID \u2014 must have an existing context file in psyches/tracked/")),
            field<&Fork::new_id>(required_string("new_id", "NEW_ID")
                                     .with_help("New agent ID \u2014 must not already have an yavery perch")),
            field<&Fork::period>(u64_option("period", "period", "PERIOD"))};
    }
};
// An empty optional means `--resolve` was not given, which the help text ties to the output kinds
// auto, pick and prompt-new; a value asks for the kind "resolve".
struct PickSpec {
    static constexpr std::string_view name = "PickSpec", subcommand = "pick-spec";
    std::optional<std::string> resolve{};
    static constexpr auto fields() {
        return std::tuple{field<&PickSpec::resolve>(
            string_option("resolve", "resolve", "RESOLVE")
                .with_help("Resolve a user-typed agent name against project + yavery state. When "
                           "set, output kind is \"resolve\" instead of auto/pick/prompt-new"))};
    }
};

}  // namespace live

using LiveCommands =
    std::variant<live::Start, live::Stop, live::List, live::Commune, live::PulseWait, live::ListVevovis,
                 live::ContextSave, live::VevoviDownload, live::ClearVevovi, live::Revive, live::BootSpine,
                 live::Signoff, live::AmendSignoff, live::Fork, live::PickSpec>;

// The mode may be left out, yet its member is a plain string because the declared default fills
// it: `yav setup a` gives mode "listen". A Setup made in code without parsing has an empty mode
// instead.
struct Setup {
    static constexpr std::string_view name = "Setup", subcommand = "setup";
    std::string id{};
    std::string mode{};
    static constexpr auto fields() {
        return std::tuple{field<&Setup::id>(required_string("id", "ID")),
                          field<&Setup::mode>(optional_string("mode", "MODE").with_default("listen"))};
    }
};
// The two positionals are id and mode; the other seven fields are options and flags, which take no
// place in that order. `yav poll a --once` gives id "a", mode "listen", timeout 500 and once true.
struct Poll {
    static constexpr std::string_view name = "Poll", subcommand = "poll";
    std::string id{};
    std::string mode{};
    bool setup = false;
    bool live = false;
    // Typed as `--psyche`, with `--vevovi` as a hidden alias. The id has to stay `vevovi` to match
    // the member, so reported() supplies "psyche" as the name that messages use.
    bool vevovi = false;
    // In milliseconds. The default is declared as the text "500", so a parse without the option
    // gives 500; the 0 here is seen only in a record made without parsing.
    std::uint64_t timeout = 0;
    std::optional<std::string> session_id{};
    // In seconds, unlike timeout. It has no default, so empty means that no interval was asked
    // for.
    std::optional<std::uint64_t> pulse_interval{};
    bool once = false;
    static constexpr auto fields() {
        return std::tuple{
            field<&Poll::id>(required_string("id", "ID")),
            field<&Poll::mode>(optional_string("mode", "MODE").with_default("listen")),
            field<&Poll::setup>(flag("setup", "setup")),
            field<&Poll::live>(flag("live", "live")),
            field<&Poll::vevovi>(flag("vevovi", "psyche").with_hidden_alias("vevovi")).reported("psyche"),
            field<&Poll::timeout>(u64_option("timeout", "timeout", "TIMEOUT")
                                      .with_default("500")
                                      .with_help("TCP accept timeout in milliseconds (default: 500)")),
            field<&Poll::session_id>(
                string_option("session_id", "session-id", "SESSION_ID")
                    .with_help("Use this session ID instead of generating one (accepts Claude Code UUID)")),
            field<&Poll::pulse_interval>(
                u64_option("pulse_interval", "pulse-interval", "PULSE_INTERVAL")
                    .with_help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with "
                               "no message")),
            field<&Poll::once>(
                flag("once", "once")
                    .with_help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
                               "Default behavior is stream mode (long-running, one <EVENT> line per delivery)"))};
    }
};
// The sender is an optional second positional, while the reply goes through an option: `yav send
// p1 p2 --reply-to p3` gives target "p1", from "p2" and reply_to "p3".
struct Send {
    static constexpr std::string_view name = "Send", subcommand = "send";
    std::string target{};
    std::optional<std::string> from{};
    std::optional<std::string> reply_to{};
    bool deferred = false;
    static constexpr auto fields() {
        return std::tuple{
            field<&Send::target>(required_string("target", "TARGET").with_value_hint(hint::perch)),
            field<&Send::from>(optional_string("from", "FROM")),
            field<&Send::reply_to>(string_option("reply_to", "reply-to", "REPLY_TO")
                                       .with_help("Reply to a sender (formerly standalone reply command)")),
            field<&Send::deferred>(
                flag("deferred", "deferred")
                    .with_help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural "
                               "cadence"))};
    }
};
// The target and from of Send, in the same order, without its options. Only the target has a hint,
// so completion is told nothing about what `from` may be.
struct Ring {
    static constexpr std::string_view name = "Ring", subcommand = "ring";
    std::string target{};
    std::optional<std::string> from{};
    static constexpr auto fields() {
        return std::tuple{field<&Ring::target>(required_string("target", "TARGET").with_value_hint(hint::perch)),
                          field<&Ring::from>(optional_string("from", "FROM"))};
    }
};
// A different type from live::List, though both are typed as `list`: the parent command decides
// which is meant, and only this one takes `--online`.
struct List {
    static constexpr std::string_view name = "List", subcommand = "list";
    bool online = false;
    static constexpr auto fields() {
        return std::tuple{field<&List::online>(flag("online", "online").with_help("Show only online perches"))};
    }
};
struct Whoami {
    static constexpr std::string_view name = "Whoami", subcommand = "whoami";
    static constexpr auto fields() { return std::tuple{}; }
};
// Has the fields of live::Stop, but the id's hint is perch and not live_agent, so completion asks
// for another set of ids.
struct Stop {
    static constexpr std::string_view name = "Stop", subcommand = "stop";
    std::optional<std::string> id{};
    bool all = false;
    static constexpr auto fields() {
        return std::tuple{field<&Stop::id>(optional_string("id", "ID").with_value_hint(hint::perch)),
                          field<&Stop::all>(flag("all", "all"))};
    }
};
struct CleanupSession {
    static constexpr std::string_view name = "CleanupSession", subcommand = "cleanup-session";
    std::optional<std::string> session_id{};
    static constexpr auto fields() {
        return std::tuple{field<&CleanupSession::session_id>(optional_string("session_id", "SESSION_ID"))};
    }
};
struct GsdSetup {
    static constexpr std::string_view name = "GsdSetup", subcommand = "gsd-setup";
    static constexpr auto fields() { return std::tuple{}; }
};
struct Reboot {
    static constexpr std::string_view name = "Reboot", subcommand = "reboot";
    std::optional<std::string> id{};
    static constexpr auto fields() { return std::tuple{field<&Reboot::id>(optional_string("id", "ID"))}; }
};
// Narrower than live::Signoff: it has no `--message`, and its id carries no completion hint. A
// change to one does not reach the other.
struct Signoff {
    static constexpr std::string_view name = "Signoff", subcommand = "signoff";
    std::string id{};
    std::optional<std::string> has_vevovi{};
    static constexpr auto fields() {
        return std::tuple{field<&Signoff::id>(required_string("id", "ID")),
                          field<&Signoff::has_vevovi>(optional_string("has_vevovi", "HAS_VEVOVI"))};
    }
};
// The same two fields as Signoff, yet a type of its own, because the type held by the variant is
// what tells the two subcommands apart.
struct Stash {
    static constexpr std::string_view name = "Stash", subcommand = "stash";
    std::string id{};
    std::optional<std::string> has_vevovi{};
    static constexpr auto fields() {
        return std::tuple{field<&Stash::id>(required_string("id", "ID")),
                          field<&Stash::has_vevovi>(optional_string("has_vevovi", "HAS_VEVOVI"))};
    }
};
// The first word is the one being answered and the second, which may be left out, is the caller's
// own id. Only the first is hinted for completion.
struct Reply {
    static constexpr std::string_view name = "Reply", subcommand = "reply";
    std::string sender{};
    std::optional<std::string> my_id{};
    static constexpr auto fields() {
        return std::tuple{field<&Reply::sender>(required_string("sender", "SENDER").with_value_hint(hint::perch)),
                          field<&Reply::my_id>(optional_string("my_id", "MY_ID"))};
    }
};
struct SessionResume {
    static constexpr std::string_view name = "SessionResume", subcommand = "session-resume";
    static constexpr auto fields() { return std::tuple{}; }
};
struct PluginSessionStart {
    static constexpr std::string_view name = "PluginSessionStart", subcommand = "plugin-session-start";
    static constexpr auto fields() { return std::tuple{}; }
};
// The member holds the record of the chosen subcommand, and nested<> gives it no argument, so this
// record's own argument table is empty. `yav live stop --all` gives a Live whose command holds a
// live::Stop with all set. A Live made without parsing holds a live::Start, the variant's first
// alternative.
struct Live {
    static constexpr std::string_view name = "Live", subcommand = "live";
    LiveCommands command{};
    static constexpr auto fields() { return std::tuple{nested<&Live::command>()}; }
};
// The time is kept as the text typed; nothing here parses it. `yav new-alarm a 5m wake up` gives
// self_id "a", time_spec "5m" and a message of two strings. The message has to stay the last
// positional, as it takes the remaining words.
struct NewAlarm {
    static constexpr std::string_view name = "NewAlarm", subcommand = "new-alarm";
    std::string self_id{};
    std::string time_spec{};
    // Needs ValueType::path beside it in fields(), since the member is a Path and not a string.
    // The declarations let it stand together with message words; the help text says that the words
    // then win.
    OptionalPath message_file{};
    Strings message{};
    static constexpr auto fields() {
        return std::tuple{field<&NewAlarm::self_id>(required_string("self_id", "SELF_ID")),
                          field<&NewAlarm::time_spec>(required_string("time_spec", "TIME_SPEC")),
                          field<&NewAlarm::message_file>(
                              string_option("message_file", "message-file", "MESSAGE_FILE")
                                  .with_type(ValueType::path)
                                  .with_help("Optional path to a file whose contents are used as the alarm body. "
                                             "Takes precedence over stdin when set. Positional message args still "
                                             "win over both (MSYS-safe transports, D-14)")),
                          field<&NewAlarm::message>(trailing_words("message", "MESSAGE"))};
    }
};
// This and the other records with an empty tuple carry no data: which alternative the variant
// holds is all they say.
struct HookSubagentStart {
    static constexpr std::string_view name = "HookSubagentStart", subcommand = "hook-subagent-start";
    static constexpr auto fields() { return std::tuple{}; }
};
struct HookSubagentStop {
    static constexpr std::string_view name = "HookSubagentStop", subcommand = "hook-subagent-stop";
    static constexpr auto fields() { return std::tuple{}; }
};
struct ListWorking {
    static constexpr std::string_view name = "ListWorking", subcommand = "list-working";
    std::optional<std::string> self_id{};
    static constexpr auto fields() {
        return std::tuple{field<&ListWorking::self_id>(optional_string("self_id", "SELF_ID"))};
    }
};
// Four required positionals, told apart by place alone: `yav _vevovi-wrapper a 30 2 s` gives
// self_id "a", period 30, gen 2 and session_name "s". Whatever builds this command line has to
// keep that order.
struct VevoviWrapper {
    static constexpr std::string_view name = "VevoviWrapper", subcommand = "_vevovi-wrapper";
    std::string self_id{};
    std::uint64_t period = 0;
    // Declared as ValueType::u32 to fit the 32-bit member, whose largest value is 4294967295;
    // period beside it is 64 bits wide. Widening one means changing both the member and its type
    // in fields().
    std::uint32_t gen = 0;
    std::string session_name{};
    static constexpr auto fields() {
        return std::tuple{field<&VevoviWrapper::self_id>(required_string("self_id", "SELF_ID")),
                          field<&VevoviWrapper::period>(required_number("period", "PERIOD", ValueType::u64)),
                          field<&VevoviWrapper::gen>(required_number("gen", "GEN", ValueType::u32)),
                          field<&VevoviWrapper::session_name>(required_string("session_name", "SESSION_NAME"))};
    }
};
// The spine id is typed first, then the touch id. Both are plain strings, so a swapped pair parses
// without an error.
struct SpineWrapper {
    static constexpr std::string_view name = "SpineWrapper", subcommand = "_spine-wrapper";
    std::string spine_id{};
    std::string touch_id{};
    static constexpr auto fields() {
        return std::tuple{field<&SpineWrapper::spine_id>(required_string("spine_id", "SPINE_ID")),
                          field<&SpineWrapper::touch_id>(required_string("touch_id", "TOUCH_ID"))};
    }
};
// Takes the ids in the same order as SpineWrapper, the spine's first, even though this is the
// touch command.
struct TouchWrapper {
    static constexpr std::string_view name = "TouchWrapper", subcommand = "_touch-wrapper";
    std::string spine_id{};
    std::string touch_id{};
    static constexpr auto fields() {
        return std::tuple{field<&TouchWrapper::spine_id>(required_string("spine_id", "SPINE_ID")),
                          field<&TouchWrapper::touch_id>(required_string("touch_id", "TOUCH_ID"))};
    }
};
struct HookCheck {
    static constexpr std::string_view name = "HookCheck", subcommand = "hook-check";
    static constexpr auto fields() { return std::tuple{}; }
};
struct HookIdle {
    static constexpr std::string_view name = "HookIdle", subcommand = "hook-idle";
    static constexpr auto fields() { return std::tuple{}; }
};
struct HookPrompt {
    static constexpr std::string_view name = "HookPrompt", subcommand = "hook-prompt";
    static constexpr auto fields() { return std::tuple{}; }
};
// A flag is false unless typed, so a plain `yav doctor` gives fix false.
struct Doctor {
    static constexpr std::string_view name = "Doctor", subcommand = "doctor";
    bool fix = false;
    static constexpr auto fields() {
        return std::tuple{field<&Doctor::fix>(
            flag("fix", "fix").with_help("Auto-fix issues (clean stale perches, registry entries)"))};
    }
};
// The flags are declared first but take no place among the words: `yav _echo-commune u s v
// --force` gives session_uuid "u", self_id "s", vevovi_id "v", force true and forward_to_self
// false.
struct EchoCommune {
    static constexpr std::string_view name = "EchoCommune", subcommand = "_echo-commune";
    bool force = false;
    // The id keeps the member's underscores, as field<> demands, while the option is typed with
    // dashes, as `--forward-to-self`.
    bool forward_to_self = false;
    std::string session_uuid{};
    std::string self_id{};
    std::string vevovi_id{};
    static constexpr auto fields() {
        return std::tuple{
            field<&EchoCommune::force>(
                flag("force", "force")
                    .with_help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). "
                               "PRESERVES the `YAV_ECHO_COMMUNE` recursion guard and the "
                               "`--no-session-persistence` invariant unconditionally. Defaults to false "
                               "so the existing Stop-hook and cadence callers stay backward compatible")),
            field<&EchoCommune::forward_to_self>(
                flag("forward_to_self", "forward-to-self")
                    .with_help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                               "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the "
                               "existing Vevovi-bundle delivery. Defaults to false so cadence + Stop-hook "
                               "fires stay Vevovi-only")),
            field<&EchoCommune::session_uuid>(required_string("session_uuid", "SESSION_UUID")),
            field<&EchoCommune::self_id>(required_string("self_id", "SELF_ID")),
            field<&EchoCommune::vevovi_id>(required_string("vevovi_id", "VEVOVI_ID"))};
    }
};

using Commands =
    std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, GsdSetup, Reboot, Signoff, Stash, Reply,
                 SessionResume, PluginSessionStart, Live, NewAlarm, HookSubagentStart, HookSubagentStop, ListWorking,
                 VevoviWrapper, SpineWrapper, TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;

// Expands the indices 0 to N - 1 into the `subcommand` of each alternative, so position i in the
// array is the name of the alternative whose index() is i. names_of<LiveCommands> has 15 entries
// and begins with "start", "stop". Reordering a variant reorders its names with it.
template <class Variant, std::size_t... I>
constexpr auto subcommand_names(std::index_sequence<I...> /*alternatives*/) {
    return std::array<std::string_view, sizeof...(I)>{std::variant_alternative_t<I, Variant>::subcommand...};
}

// The subcommand names of a variant's alternatives, in declaration order.
template <class Variant>
inline constexpr auto names_of = subcommand_names<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});

// The root record: the command, when the command line named one.
struct Cli {
    // The optional keeps a command line without a command apart from `setup`: a bare Commands
    // would start out holding a Setup, its first alternative. Check it before reading the variant.
    std::optional<Commands> command{};
};

}  // namespace yav::cli
