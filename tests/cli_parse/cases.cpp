// The parse cases, in their source order, and the registry that hands them
// to the harness in byte order of name.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "argument_vectors.hpp"
#include "checks.hpp"
#include "suite.hpp"

namespace cli_parse {
namespace {

using namespace yav::cli;  // NOLINT(google-build-using-namespace): the cases read like the records

// The pattern the other cases follow: parse the words, take the command out of the outcome,
// require one record type, then compare fields. `command` and `record` are names introduced by the
// macros, and the vector is qualified with vectors:: because the case itself has the same name.
CLI_PARSE_CASE(parse_setup) {
    const auto outcome = parse(vectors::parse_setup);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Setup, command, "expected Setup, got ");
    // A structured binding must name every field in declaration order, so adding or removing a
    // field of Setup stops this from compiling until the case is updated. Swapping two fields
    // still compiles, and then the names here would be bound to the wrong values.
    [[maybe_unused]] const auto& [id, mode] = record;
    CLI_PARSE_CHECK_EQ(id, "testid");
    // The command line gives no mode, so "listen" comes from the declared default.
    CLI_PARSE_CHECK_EQ(mode, "listen");
}

CLI_PARSE_CASE(parse_setup_with_mode) {
    const auto outcome = parse(vectors::parse_setup_with_mode);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Setup, command, "expected Setup, got ");
    [[maybe_unused]] const auto& [id, mode] = record;
    CLI_PARSE_CHECK_EQ(id, "testid");
    // Shows that a given mode wins over the default "listen".
    CLI_PARSE_CHECK_EQ(mode, "wait");
}

CLI_PARSE_CASE(parse_poll_minimal) {
    const auto outcome = parse(vectors::parse_poll_minimal);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Poll, command, "expected Poll, got ");
    // All nine fields have to be bound although only six are checked; maybe_unused keeps the other
    // three from causing warnings.
    [[maybe_unused]] const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once] = record;
    CLI_PARSE_CHECK_EQ(id, "myid");
    CLI_PARSE_CHECK_EQ(mode, "listen");
    CLI_PARSE_CHECK(!setup);
    CLI_PARSE_CHECK(!live);
    CLI_PARSE_CHECK(!psyche);
    // 500 is the default, which poll's help also states in milliseconds. The typed literal
    // compares two unsigned 64-bit values instead of mixing signed and unsigned.
    CLI_PARSE_CHECK_EQ(timeout, std::uint64_t{500});
}

// Turns on each switch that parse_poll_minimal expects to be off, so together the two cases show
// that the words, and not a fixed value, decide.
CLI_PARSE_CASE(parse_poll_all_flags) {
    const auto outcome = parse(vectors::parse_poll_all_flags);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Poll, command, "expected Poll, got ");
    [[maybe_unused]] const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once] = record;
    CLI_PARSE_CHECK_EQ(id, "myid");
    CLI_PARSE_CHECK_EQ(mode, "listen");
    CLI_PARSE_CHECK(setup);
    CLI_PARSE_CHECK(live);
    CLI_PARSE_CHECK(psyche);
    // The switches must not disturb the timeout, which was not given and keeps its default.
    CLI_PARSE_CHECK_EQ(timeout, std::uint64_t{500});
}

CLI_PARSE_CASE(parse_poll_session_id) {
    const auto outcome = parse(vectors::parse_poll_session_id);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Poll, command, "expected Poll, got ");
    [[maybe_unused]] const auto& [id, mode, setup, live, psyche, timeout, session_id, pulse_interval, once] = record;
    CLI_PARSE_CHECK_EQ(id, "myid");
    // Checks just the id and the option's value; the defaults of the remaining fields are covered
    // by parse_poll_minimal.
    CLI_PARSE_CHECK_EQ(session_id, some("abc-123-uuid"));
}

CLI_PARSE_CASE(parse_doctor) {
    const auto outcome = parse(vectors::parse_doctor);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Doctor, command, "expected Doctor, got ");
    [[maybe_unused]] const auto& [fix] = record;
    CLI_PARSE_CHECK(!fix);
}

// Differs from parse_doctor by the one word --fix, which must flip the field.
CLI_PARSE_CASE(parse_doctor_fix) {
    const auto outcome = parse(vectors::parse_doctor_fix);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Doctor, command, "expected Doctor, got ");
    [[maybe_unused]] const auto& [fix] = record;
    CLI_PARSE_CHECK(fix);
}

CLI_PARSE_CASE(parse_send) {
    const auto outcome = parse(vectors::parse_send);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Send, command, "expected Send, got ");
    [[maybe_unused]] const auto& [target, from, reply_to, deferred] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    // The sender is optional, so a given one is compared with a present value, and a missing one
    // with std::nullopt.
    CLI_PARSE_CHECK_EQ(from, some("from"));
    CLI_PARSE_CHECK_EQ(reply_to, std::nullopt);
    CLI_PARSE_CHECK(!deferred);
}

CLI_PARSE_CASE(parse_send_without_from) {
    const auto outcome = parse(vectors::parse_send_without_from);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Send, command, "expected Send, got ");
    [[maybe_unused]] const auto& [target, from, reply_to, deferred] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    CLI_PARSE_CHECK_EQ(from, std::nullopt);
    // With one positional given, it must fill `target` and leave both optional texts absent rather
    // than empty.
    CLI_PARSE_CHECK_EQ(reply_to, std::nullopt);
    CLI_PARSE_CHECK(!deferred);
}

CLI_PARSE_CASE(parse_send_with_reply_to) {
    const auto outcome = parse(vectors::parse_send_with_reply_to);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Send, command, "expected Send with --reply-to, got ");
    [[maybe_unused]] const auto& [target, from, reply_to, deferred] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    // Guards against "myid" being taken as the second positional: it follows --reply-to and must
    // appear only in `reply_to`.
    CLI_PARSE_CHECK_EQ(from, std::nullopt);
    CLI_PARSE_CHECK_EQ(reply_to, some("myid"));
    CLI_PARSE_CHECK(!deferred);
}

CLI_PARSE_CASE(parse_send_deferred) {
    const auto outcome = parse(vectors::parse_send_deferred);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Send, command, "expected Send with --deferred, got ");
    [[maybe_unused]] const auto& [target, from, reply_to, deferred] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    CLI_PARSE_CHECK_EQ(from, some("from"));
    CLI_PARSE_CHECK_EQ(reply_to, std::nullopt);
    // Both positionals must still be filled when the switch follows them, which the checks above
    // confirm.
    CLI_PARSE_CHECK(deferred);
}

CLI_PARSE_CASE(parse_deliver_alias) {
    const auto outcome = parse(vectors::parse_deliver_alias);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // No separate record exists for the alias. "deliver" must arrive as Send with the same field
    // values as in parse_send, so code that handles the command never sees which word was typed.
    CLI_PARSE_REQUIRE(record, Send, command, "expected Send (via deliver alias), got ");
    [[maybe_unused]] const auto& [target, from, reply_to, deferred] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    CLI_PARSE_CHECK_EQ(from, some("from"));
    CLI_PARSE_CHECK_EQ(reply_to, std::nullopt);
    CLI_PARSE_CHECK(!deferred);
}

CLI_PARSE_CASE(parse_ring) {
    const auto outcome = parse(vectors::parse_ring);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Ring, command, "expected Ring, got ");
    [[maybe_unused]] const auto& [target, from] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    CLI_PARSE_CHECK_EQ(from, some("from"));
}

// The same optional sender as in send, on a record that has only the two fields.
CLI_PARSE_CASE(parse_ring_without_from) {
    const auto outcome = parse(vectors::parse_ring_without_from);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Ring, command, "expected Ring, got ");
    [[maybe_unused]] const auto& [target, from] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    CLI_PARSE_CHECK_EQ(from, std::nullopt);
}

CLI_PARSE_CASE(parse_ask_alias) {
    const auto outcome = parse(vectors::parse_ask_alias);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // As with deliver, the alias must vanish in parsing: "ask" yields Ring, with both positionals
    // in the same order.
    CLI_PARSE_REQUIRE(record, Ring, command, "expected Ring (via ask alias), got ");
    [[maybe_unused]] const auto& [target, from] = record;
    CLI_PARSE_CHECK_EQ(target, "target");
    CLI_PARSE_CHECK_EQ(from, some("from"));
}

CLI_PARSE_CASE(parse_reply_deprecated) {
    const auto outcome = parse(vectors::parse_reply_deprecated);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // Still has a record of its own, so the word "reply" must not be turned into Send or Ring.
    CLI_PARSE_REQUIRE(record, Reply, command, "expected Reply (deprecated), got ");
    [[maybe_unused]] const auto& [sender, my_id] = record;
    CLI_PARSE_CHECK_EQ(sender, "sender");
    // The second positional is optional and therefore compared as a present value, while `sender`
    // is plain text.
    CLI_PARSE_CHECK_EQ(my_id, some("myid"));
}

CLI_PARSE_CASE(parse_list) {
    const auto outcome = parse(vectors::parse_list);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // Compares with a whole record value instead of binding fields; `online` must be false when no
    // option is given.
    CLI_PARSE_CHECK(matches(command, List{.online = false}));
}

// Together with parse_stop_all this covers the two ways to say what to stop: an id with `all`
// false, or the switch with no id.
CLI_PARSE_CASE(parse_stop_id) {
    const auto outcome = parse(vectors::parse_stop_id);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Stop, command, "expected Stop, got ");
    [[maybe_unused]] const auto& [id, all] = record;
    CLI_PARSE_CHECK_EQ(id, some("myid"));
    CLI_PARSE_CHECK(!all);
}

CLI_PARSE_CASE(parse_stop_all) {
    const auto outcome = parse(vectors::parse_stop_all);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Stop, command, "expected Stop, got ");
    [[maybe_unused]] const auto& [id, all] = record;
    // The word --all must be read as the switch and not as the optional id, which has to stay
    // absent.
    CLI_PARSE_CHECK_EQ(id, std::nullopt);
    CLI_PARSE_CHECK(all);
}

CLI_PARSE_CASE(parse_cleanup_session) {
    const auto outcome = parse(vectors::parse_cleanup_session);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, CleanupSession, command, "expected CleanupSession, got ");
    [[maybe_unused]] const auto& [session_id] = record;
    // A missing id must be std::nullopt and not an empty string; the two are also rendered
    // differently, as None and Some("").
    CLI_PARSE_CHECK_EQ(session_id, std::nullopt);
}

CLI_PARSE_CASE(parse_cleanup_session_with_id) {
    const auto outcome = parse(vectors::parse_cleanup_session_with_id);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, CleanupSession, command, "expected CleanupSession, got ");
    [[maybe_unused]] const auto& [session_id] = record;
    CLI_PARSE_CHECK_EQ(session_id, some("sess123"));
}

CLI_PARSE_CASE(parse_gsd_setup) {
    const auto outcome = parse(vectors::parse_gsd_setup);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // GsdSetup has no fields, and a structured binding needs at least one name, so the case
    // compares with an empty record.
    CLI_PARSE_CHECK(matches(command, GsdSetup{}));
}

CLI_PARSE_CASE(parse_reboot) {
    const auto outcome = parse(vectors::parse_reboot);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Reboot, command, "expected Reboot, got ");
    [[maybe_unused]] const auto& [id] = record;
    CLI_PARSE_CHECK_EQ(id, some("myid"));
}

CLI_PARSE_CASE(parse_reboot_without_id) {
    const auto outcome = parse(vectors::parse_reboot_without_id);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Reboot, command, "expected Reboot, got ");
    [[maybe_unused]] const auto& [id] = record;
    // The id may be left out for reboot, so parsing succeeds and the absence is passed on in the
    // record.
    CLI_PARSE_CHECK_EQ(id, std::nullopt);
}

CLI_PARSE_CASE(parse_stash) {
    const auto outcome = parse(vectors::parse_stash);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Stash, command, "expected Stash, got ");
    [[maybe_unused]] const auto& [id, has_vevovi] = record;
    // Here the id is plain text, while the second positional is optional; compare reboot, where
    // the id itself is optional.
    CLI_PARSE_CHECK_EQ(id, "myid");
    CLI_PARSE_CHECK_EQ(has_vevovi, std::nullopt);
}

CLI_PARSE_CASE(parse_stash_with_vevovi) {
    const auto outcome = parse(vectors::parse_stash_with_vevovi);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE(record, Stash, command, "expected Stash, got ");
    [[maybe_unused]] const auto& [id, has_vevovi] = record;
    CLI_PARSE_CHECK_EQ(id, "myid");
    // The field holds the word as typed, not a boolean, so the check compares text.
    CLI_PARSE_CHECK_EQ(has_vevovi, some("has_vevovi"));
}

CLI_PARSE_CASE(parse_session_resume) {
    const auto outcome = parse(vectors::parse_session_resume);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // A record without fields, compared as a whole like GsdSetup.
    CLI_PARSE_CHECK(matches(command, SessionResume{}));
}

CLI_PARSE_CASE(parse_live_start) {
    const auto outcome = parse(vectors::parse_live_start);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // Subcommands of live are held one level down, inside the Live record, so this form of the
    // macro is used with a record from the live namespace. Top-level records such as Stop and List
    // have namesakes there, which makes the live:: prefix matter.
    CLI_PARSE_REQUIRE_LIVE(record, live::Start, command, "expected Live Start, got ");
    [[maybe_unused]] const auto& [id, period] = record;
    CLI_PARSE_CHECK_EQ(id, "waffle");
    // Without --period the field is absent; no default number is filled in, unlike the timeout of
    // poll.
    CLI_PARSE_CHECK_EQ(period, std::nullopt);
}

CLI_PARSE_CASE(parse_live_start_period) {
    const auto outcome = parse(vectors::parse_live_start_period);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::Start, command, "expected Live Start, got ");
    [[maybe_unused]] const auto& [id, period] = record;
    CLI_PARSE_CHECK_EQ(id, "waffle");
    // The text "600" must arrive as an unsigned 64-bit 600 inside the optional; the explicit type
    // makes both sides of the comparison the same.
    CLI_PARSE_CHECK_EQ(period, some(std::uint64_t{600}));
}

CLI_PARSE_CASE(parse_live_stop) {
    const auto outcome = parse(vectors::parse_live_stop);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // The record must be live::Stop; the top-level Stop has the same two field names but is a
    // different type.
    CLI_PARSE_REQUIRE_LIVE(record, live::Stop, command, "expected Live Stop, got ");
    [[maybe_unused]] const auto& [id, all] = record;
    CLI_PARSE_CHECK_EQ(id, some("myid"));
    CLI_PARSE_CHECK(!all);
}

CLI_PARSE_CASE(parse_live_stop_all) {
    const auto outcome = parse(vectors::parse_live_stop_all);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::Stop, command, "expected Live Stop, got ");
    [[maybe_unused]] const auto& [id, all] = record;
    // As at the top level, --all alone must leave the id absent.
    CLI_PARSE_CHECK_EQ(id, std::nullopt);
    CLI_PARSE_CHECK(all);
}

CLI_PARSE_CASE(parse_live_list) {
    const auto outcome = parse(vectors::parse_live_list);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // Finding the right record type is the whole check, since no field is bound or compared here.
    CLI_PARSE_REQUIRE_LIVE(record, live::List, command, "expected Live List, got ");
}

CLI_PARSE_CASE(parse_live_commune) {
    const auto outcome = parse(vectors::parse_live_commune);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::Commune, command, "expected Live Commune, got ");
    [[maybe_unused]] const auto& [self_id] = record;
    CLI_PARSE_CHECK_EQ(self_id, some("selfid"));
}

// The id of commune is optional, so the bare subcommand must parse and not be reported as a
// missing argument.
CLI_PARSE_CASE(parse_live_commune_no_id) {
    const auto outcome = parse(vectors::parse_live_commune_no_id);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::Commune, command, "expected Live Commune, got ");
    [[maybe_unused]] const auto& [self_id] = record;
    CLI_PARSE_CHECK_EQ(self_id, std::nullopt);
}

CLI_PARSE_CASE(parse_live_amend_signoff) {
    const auto outcome = parse(vectors::parse_live_amend_signoff);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::AmendSignoff, command, "expected Live AmendSignoff, got ");
    [[maybe_unused]] const auto& [self_id, message] = record;
    CLI_PARSE_CHECK_EQ(self_id, "quill");
    // The first positional goes to `self_id` and every word after it to the list. Order and word
    // boundaries count: one joined string "extra work done" would fail.
    CLI_PARSE_CHECK_EQ(message, Strings{"extra", "work", "done"});
}

CLI_PARSE_CASE(parse_live_pulse_wait) {
    const auto outcome = parse(vectors::parse_live_pulse_wait);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::PulseWait, command, "expected Live PulseWait, got ");
    [[maybe_unused]] const auto& [seconds] = record;
    // The number is required, so the field is a plain value and is compared without some(...).
    CLI_PARSE_CHECK_EQ(seconds, std::uint64_t{120});
}

CLI_PARSE_CASE(parse_live_list_psyches) {
    const auto outcome = parse(vectors::parse_live_list_psyches);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // The words say list-psyches and the record is ListVevovis, so this case fixes the link
    // between the two spellings.
    CLI_PARSE_REQUIRE_LIVE(record, live::ListVevovis, command, "expected Live ListVevovis, got ");
}

CLI_PARSE_CASE(parse_live_context_save) {
    const auto outcome = parse(vectors::parse_live_context_save);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::ContextSave, command, "expected Live ContextSave, got ");
    [[maybe_unused]] const auto& [self_id, summary] = record;
    CLI_PARSE_CHECK_EQ(self_id, "selfid");
    // Two words in, two elements out: the trailing words are gathered as in amend-signoff, with
    // the id split off first.
    CLI_PARSE_CHECK_EQ(summary, Strings{"summary", "text"});
}

CLI_PARSE_CASE(parse_live_vevovi_download) {
    const auto outcome = parse(vectors::parse_live_vevovi_download);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::VevoviDownload, command, "expected Live VevoviDownload, got ");
    [[maybe_unused]] const auto& [self_id] = record;
    // The id is optional for this subcommand, so the given one is compared as a present value.
    CLI_PARSE_CHECK_EQ(self_id, some("selfid"));
}

CLI_PARSE_CASE(parse_live_clear_vevovi) {
    const auto outcome = parse(vectors::parse_live_clear_vevovi);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    // Typed as clear-psyche; the case fixes that this word leads to ClearVevovi.
    CLI_PARSE_REQUIRE_LIVE(record, live::ClearVevovi, command, "expected Live ClearVevovi, got ");
    [[maybe_unused]] const auto& [self_id] = record;
    CLI_PARSE_CHECK_EQ(self_id, some("selfid"));
}

CLI_PARSE_CASE(parse_live_revive) {
    const auto outcome = parse(vectors::parse_live_revive);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::Revive, command, "expected Live Revive, got ");
    [[maybe_unused]] const auto& [id, period] = record;
    CLI_PARSE_CHECK_EQ(id, "myid");
    // Same rule as for live start: an omitted --period stays absent. The id, by contrast, is plain
    // text.
    CLI_PARSE_CHECK_EQ(period, std::nullopt);
}

CLI_PARSE_CASE(parse_live_revive_period) {
    const auto outcome = parse(vectors::parse_live_revive_period);
    CLI_PARSE_REQUIRE_COMMAND(command, outcome);
    CLI_PARSE_REQUIRE_LIVE(record, live::Revive, command, "expected Live Revive, got ");
    [[maybe_unused]] const auto& [id, period] = record;
    CLI_PARSE_CHECK_EQ(id, "myid");
    // Uses 300, where live start uses 600, and must likewise be converted from text to a number.
    CLI_PARSE_CHECK_EQ(period, some(std::uint64_t{300}));
}

CLI_PARSE_CASE(reject_unknown_subcommand) {
    const auto outcome = parse(vectors::reject_unknown_subcommand);
    // The one case where a successful parse is the failure. It does not look at the error itself,
    // so a change of wording does not affect it.
    if (outcome) {
        FAIL() << "unknown subcommand 'foobar' should fail to parse";
    }
}

// Sorted by name, unlike the definitions above, and each entry is the object its case defines. In
// byte order an underscore comes before the lowercase letters, so parse_send_with_reply_to stands
// before parse_send_without_from, and a name stands before any longer one that begins with it.
constexpr std::array<TestCase, 43> cases{
    parse_ask_alias,
    parse_cleanup_session,
    parse_cleanup_session_with_id,
    parse_deliver_alias,
    parse_doctor,
    parse_doctor_fix,
    parse_gsd_setup,
    parse_list,
    parse_live_amend_signoff,
    parse_live_clear_vevovi,
    parse_live_commune,
    parse_live_commune_no_id,
    parse_live_context_save,
    parse_live_list,
    parse_live_list_psyches,
    parse_live_pulse_wait,
    parse_live_revive,
    parse_live_revive_period,
    parse_live_start,
    parse_live_start_period,
    parse_live_stop,
    parse_live_stop_all,
    parse_live_vevovi_download,
    parse_poll_all_flags,
    parse_poll_minimal,
    parse_poll_session_id,
    parse_reboot,
    parse_reboot_without_id,
    parse_reply_deprecated,
    parse_ring,
    parse_ring_without_from,
    parse_send,
    parse_send_deferred,
    parse_send_with_reply_to,
    parse_send_without_from,
    parse_session_resume,
    parse_setup,
    parse_setup_with_mode,
    parse_stash,
    parse_stash_with_vevovi,
    parse_stop_all,
    parse_stop_id,
    reject_unknown_subcommand,
};

// The count is written in the array's extent as well, so adding a case means changing both
// numbers.
static_assert(cases.size() == 43, "the registry holds the 43 cases of the suite");
// Looks for neighbours where the left name is greater than or equal to the right one, and finding
// none means strictly ascending. Equality counts as a hit, so a case listed twice in a row also
// stops the build. The projection to string_view makes the comparison one of text.
static_assert(std::ranges::adjacent_find(cases, std::ranges::greater_equal{},
                                         [](const TestCase& entry) { return std::string_view(entry.name); }) ==
                  cases.end(),
              "the registry must be in strictly ascending byte order of name");
// Setting either flag on any listed case stops the build, so a case cannot be switched off
// quietly.
static_assert(std::ranges::none_of(cases, [](const TestCase& entry) { return entry.ignored || entry.should_fail; }),
              "no case of the registry is ignored or expected to fail");

}  // namespace

// The span points at a namespace-scope constant, so it stays valid for the whole run and callers
// need not copy it.
std::span<const TestCase> registry() {
    return cases;
}

}  // namespace cli_parse
