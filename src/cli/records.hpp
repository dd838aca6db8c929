#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

// The records a parse of a yav command line yields. Each alternative names
// its subcommand and lists its fields in declaration order: that order is the
// order in which the conversion takes them and the rendering prints them.
namespace yav::cli {

template <class Record, class T>
struct Field {
    std::string_view id;  // the argument id the value is stored under
    T Record::*member;
    std::string_view reported_as;  // how a missing value is named in messages

    [[nodiscard]] constexpr Field reported(std::string_view name) const { return Field{id, member, name}; }
};

template <class Record, class T>
constexpr Field<Record, T> field(std::string_view id, T Record::*member) {
    return Field<Record, T>{id, member, id};
}

using OptionalPath = std::optional<std::filesystem::path>;
using Strings = std::vector<std::string>;

namespace live {

struct Start {
    static constexpr std::string_view name = "Start", subcommand = "start";
    std::string id{};
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() { return std::tuple{field("id", &Start::id), field("period", &Start::period)}; }
};
struct Stop {
    static constexpr std::string_view name = "Stop", subcommand = "stop";
    std::optional<std::string> id{};
    bool all = false;
    static constexpr auto fields() { return std::tuple{field("id", &Stop::id), field("all", &Stop::all)}; }
};
struct List {
    static constexpr std::string_view name = "List", subcommand = "list";
    static constexpr auto fields() { return std::tuple{}; }
};
struct Commune {
    static constexpr std::string_view name = "Commune", subcommand = "commune";
    std::optional<std::string> self_id{};
    static constexpr auto fields() { return std::tuple{field("self_id", &Commune::self_id)}; }
};
struct PulseWait {
    static constexpr std::string_view name = "PulseWait", subcommand = "pulse-wait";
    std::uint64_t seconds = 0;
    static constexpr auto fields() { return std::tuple{field("seconds", &PulseWait::seconds)}; }
};
struct ListVevovis {
    static constexpr std::string_view name = "ListVevovis", subcommand = "list-psyches";
    static constexpr auto fields() { return std::tuple{}; }
};
struct ContextSave {
    static constexpr std::string_view name = "ContextSave", subcommand = "context-save";
    std::string self_id{};
    Strings summary{};
    static constexpr auto fields() {
        return std::tuple{field("self_id", &ContextSave::self_id), field("summary", &ContextSave::summary)};
    }
};
struct VevoviDownload {
    static constexpr std::string_view name = "VevoviDownload", subcommand = "vevovi-download";
    std::optional<std::string> self_id{};
    static constexpr auto fields() { return std::tuple{field("self_id", &VevoviDownload::self_id)}; }
};
struct ClearVevovi {
    static constexpr std::string_view name = "ClearVevovi", subcommand = "clear-psyche";
    std::optional<std::string> self_id{};
    static constexpr auto fields() { return std::tuple{field("self_id", &ClearVevovi::self_id)}; }
};
struct Revive {
    static constexpr std::string_view name = "Revive", subcommand = "revive";
    std::string id{};
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() { return std::tuple{field("id", &Revive::id), field("period", &Revive::period)}; }
};
struct BootSpine {
    static constexpr std::string_view name = "BootSpine", subcommand = "boot-spine";
    std::string id{};
    static constexpr auto fields() { return std::tuple{field("id", &BootSpine::id)}; }
};
struct Signoff {
    static constexpr std::string_view name = "Signoff", subcommand = "signoff";
    std::string id{};
    std::optional<std::string> has_vevovi{};
    std::optional<std::string> message{};
    static constexpr auto fields() {
        return std::tuple{field("id", &Signoff::id), field("has_vevovi", &Signoff::has_vevovi),
                          field("message", &Signoff::message)};
    }
};
struct AmendSignoff {
    static constexpr std::string_view name = "AmendSignoff", subcommand = "amend-signoff";
    std::string self_id{};
    Strings message{};
    static constexpr auto fields() {
        return std::tuple{field("self_id", &AmendSignoff::self_id), field("message", &AmendSignoff::message)};
    }
};
struct Fork {
    static constexpr std::string_view name = "Fork", subcommand = "fork";
    std::string src{};
    std::string new_id{};
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() {
        return std::tuple{field("src", &Fork::src), field("new_id", &Fork::new_id), field("period", &Fork::period)};
    }
};
struct PickSpec {
    static constexpr std::string_view name = "PickSpec", subcommand = "pick-spec";
    std::optional<std::string> resolve{};
    static constexpr auto fields() { return std::tuple{field("resolve", &PickSpec::resolve)}; }
};

}  // namespace live

using LiveCommands =
    std::variant<live::Start, live::Stop, live::List, live::Commune, live::PulseWait, live::ListVevovis,
                 live::ContextSave, live::VevoviDownload, live::ClearVevovi, live::Revive, live::BootSpine,
                 live::Signoff, live::AmendSignoff, live::Fork, live::PickSpec>;

struct Setup {
    static constexpr std::string_view name = "Setup", subcommand = "setup";
    std::string id{};
    std::string mode{};
    static constexpr auto fields() { return std::tuple{field("id", &Setup::id), field("mode", &Setup::mode)}; }
};
struct Poll {
    static constexpr std::string_view name = "Poll", subcommand = "poll";
    std::string id{};
    std::string mode{};
    bool setup = false;
    bool live = false;
    bool vevovi = false;
    std::uint64_t timeout = 0;
    std::optional<std::string> session_id{};
    std::optional<std::uint64_t> pulse_interval{};
    bool once = false;
    static constexpr auto fields() {
        return std::tuple{field("id", &Poll::id),
                          field("mode", &Poll::mode),
                          field("setup", &Poll::setup),
                          field("live", &Poll::live),
                          field("vevovi", &Poll::vevovi).reported("psyche"),
                          field("timeout", &Poll::timeout),
                          field("session_id", &Poll::session_id),
                          field("pulse_interval", &Poll::pulse_interval),
                          field("once", &Poll::once)};
    }
};
struct Send {
    static constexpr std::string_view name = "Send", subcommand = "send";
    std::string target{};
    std::optional<std::string> from{};
    std::optional<std::string> reply_to{};
    bool deferred = false;
    static constexpr auto fields() {
        return std::tuple{field("target", &Send::target), field("from", &Send::from),
                          field("reply_to", &Send::reply_to), field("deferred", &Send::deferred)};
    }
};
struct Ring {
    static constexpr std::string_view name = "Ring", subcommand = "ring";
    std::string target{};
    std::optional<std::string> from{};
    static constexpr auto fields() { return std::tuple{field("target", &Ring::target), field("from", &Ring::from)}; }
};
struct List {
    static constexpr std::string_view name = "List", subcommand = "list";
    bool online = false;
    static constexpr auto fields() { return std::tuple{field("online", &List::online)}; }
};
struct Whoami {
    static constexpr std::string_view name = "Whoami", subcommand = "whoami";
    static constexpr auto fields() { return std::tuple{}; }
};
struct Stop {
    static constexpr std::string_view name = "Stop", subcommand = "stop";
    std::optional<std::string> id{};
    bool all = false;
    static constexpr auto fields() { return std::tuple{field("id", &Stop::id), field("all", &Stop::all)}; }
};
struct CleanupSession {
    static constexpr std::string_view name = "CleanupSession", subcommand = "cleanup-session";
    std::optional<std::string> session_id{};
    static constexpr auto fields() { return std::tuple{field("session_id", &CleanupSession::session_id)}; }
};
struct GsdSetup {
    static constexpr std::string_view name = "GsdSetup", subcommand = "gsd-setup";
    static constexpr auto fields() { return std::tuple{}; }
};
struct Reboot {
    static constexpr std::string_view name = "Reboot", subcommand = "reboot";
    std::optional<std::string> id{};
    static constexpr auto fields() { return std::tuple{field("id", &Reboot::id)}; }
};
struct Signoff {
    static constexpr std::string_view name = "Signoff", subcommand = "signoff";
    std::string id{};
    std::optional<std::string> has_vevovi{};
    static constexpr auto fields() {
        return std::tuple{field("id", &Signoff::id), field("has_vevovi", &Signoff::has_vevovi)};
    }
};
struct Stash {
    static constexpr std::string_view name = "Stash", subcommand = "stash";
    std::string id{};
    std::optional<std::string> has_vevovi{};
    static constexpr auto fields() {
        return std::tuple{field("id", &Stash::id), field("has_vevovi", &Stash::has_vevovi)};
    }
};
struct Reply {
    static constexpr std::string_view name = "Reply", subcommand = "reply";
    std::string sender{};
    std::optional<std::string> my_id{};
    static constexpr auto fields() {
        return std::tuple{field("sender", &Reply::sender), field("my_id", &Reply::my_id)};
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
struct Live {
    static constexpr std::string_view name = "Live", subcommand = "live";
    LiveCommands command{};
    static constexpr auto fields() { return std::tuple{field("command", &Live::command)}; }
};
struct NewAlarm {
    static constexpr std::string_view name = "NewAlarm", subcommand = "new-alarm";
    std::string self_id{};
    std::string time_spec{};
    OptionalPath message_file{};
    Strings message{};
    static constexpr auto fields() {
        return std::tuple{field("self_id", &NewAlarm::self_id), field("time_spec", &NewAlarm::time_spec),
                          field("message_file", &NewAlarm::message_file), field("message", &NewAlarm::message)};
    }
};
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
    static constexpr auto fields() { return std::tuple{field("self_id", &ListWorking::self_id)}; }
};
struct VevoviWrapper {
    static constexpr std::string_view name = "VevoviWrapper", subcommand = "_vevovi-wrapper";
    std::string self_id{};
    std::uint64_t period = 0;
    std::uint32_t gen = 0;
    std::string session_name{};
    static constexpr auto fields() {
        return std::tuple{field("self_id", &VevoviWrapper::self_id), field("period", &VevoviWrapper::period),
                          field("gen", &VevoviWrapper::gen), field("session_name", &VevoviWrapper::session_name)};
    }
};
struct SpineWrapper {
    static constexpr std::string_view name = "SpineWrapper", subcommand = "_spine-wrapper";
    std::string spine_id{};
    std::string touch_id{};
    static constexpr auto fields() {
        return std::tuple{field("spine_id", &SpineWrapper::spine_id), field("touch_id", &SpineWrapper::touch_id)};
    }
};
struct TouchWrapper {
    static constexpr std::string_view name = "TouchWrapper", subcommand = "_touch-wrapper";
    std::string spine_id{};
    std::string touch_id{};
    static constexpr auto fields() {
        return std::tuple{field("spine_id", &TouchWrapper::spine_id), field("touch_id", &TouchWrapper::touch_id)};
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
struct Doctor {
    static constexpr std::string_view name = "Doctor", subcommand = "doctor";
    bool fix = false;
    static constexpr auto fields() { return std::tuple{field("fix", &Doctor::fix)}; }
};
struct EchoCommune {
    static constexpr std::string_view name = "EchoCommune", subcommand = "_echo-commune";
    bool force = false;
    bool forward_to_self = false;
    std::string session_uuid{};
    std::string self_id{};
    std::string vevovi_id{};
    static constexpr auto fields() {
        return std::tuple{field("force", &EchoCommune::force), field("forward_to_self", &EchoCommune::forward_to_self),
                          field("session_uuid", &EchoCommune::session_uuid), field("self_id", &EchoCommune::self_id),
                          field("vevovi_id", &EchoCommune::vevovi_id)};
    }
};

using Commands =
    std::variant<Setup, Poll, Send, Ring, List, Whoami, Stop, CleanupSession, GsdSetup, Reboot, Signoff, Stash, Reply,
                 SessionResume, PluginSessionStart, Live, NewAlarm, HookSubagentStart, HookSubagentStop, ListWorking,
                 VevoviWrapper, SpineWrapper, TouchWrapper, HookCheck, HookIdle, HookPrompt, Doctor, EchoCommune>;

// The root record: the command, when the command line named one.
struct Cli {
    std::optional<Commands> command{};
};

}  // namespace yav::cli
