/*
 * Holds the command lines of the parse suite as compile-time arrays of words, one array per case
 * and named after it. Each starts with the program name "yav", followed by the words a shell would
 * pass, so an option and its value are separate elements. The arrays differ in length, and `all`
 * gathers them as spans that point at the arrays without copying them. A new case needs its array
 * here, an entry in `all` and a larger extent there.
 */
#pragma once

// The argument vector of each parse case, shared by the cases and the
// benchmark that times parse_cli on exactly what the suite parses.
#include <array>
#include <span>
#include <string_view>

namespace cli_parse::vectors {

using Word = std::string_view;

// The extent must match the word count. Too many words do not compile, but too few do: an extent
// of 4 here would add an empty fourth word, which the parser would receive as an argument.
inline constexpr std::array<Word, 3> parse_setup{"yav", "setup", "testid"};
// The fourth word replaces the mode that otherwise defaults to "listen", so it must be some other
// word for the case to prove anything.
inline constexpr std::array<Word, 4> parse_setup_with_mode{"yav", "setup", "testid", "wait"};
inline constexpr std::array<Word, 3> parse_poll_minimal{"yav", "poll", "myid"};
// Gives the mode explicitly with the same value as its default, then the three switches. The last
// is spelled --psyche, the form poll's help shows, rather than the hidden alias --vevovi.
inline constexpr std::array<Word, 7> parse_poll_all_flags{"yav",     "poll",   "myid",    "listen",
                                                          "--setup", "--live", "--psyche"};
// The value contains hyphens but does not start with one, so it reads as the value of --session-id
// and not as another option.
inline constexpr std::array<Word, 5> parse_poll_session_id{"yav", "poll", "myid", "--session-id", "abc-123-uuid"};
inline constexpr std::array<Word, 2> parse_doctor{"yav", "doctor"};
inline constexpr std::array<Word, 3> parse_doctor_fix{"yav", "doctor", "--fix"};
// The words "target" and "from" are plain values that happen to equal the field names, which makes
// a swap of the two positionals visible in the case.
inline constexpr std::array<Word, 4> parse_send{"yav", "send", "target", "from"};
inline constexpr std::array<Word, 3> parse_send_without_from{"yav", "send", "target"};
// "myid" belongs to --reply-to, so only one positional is left and the sender stays absent.
inline constexpr std::array<Word, 5> parse_send_with_reply_to{"yav", "send", "target", "--reply-to", "myid"};
// The switch comes after both positionals, so options must be accepted behind them.
inline constexpr std::array<Word, 5> parse_send_deferred{"yav", "send", "target", "from", "--deferred"};
// An alias spelling: the case expects the same Send record that "send" gives.
inline constexpr std::array<Word, 4> parse_deliver_alias{"yav", "deliver", "target", "from"};
inline constexpr std::array<Word, 4> parse_ring{"yav", "ring", "target", "from"};
inline constexpr std::array<Word, 3> parse_ring_without_from{"yav", "ring", "target"};
// An alias spelling that must produce a Ring record.
inline constexpr std::array<Word, 4> parse_ask_alias{"yav", "ask", "target", "from"};
inline constexpr std::array<Word, 4> parse_reply_deprecated{"yav", "reply", "sender", "myid"};
inline constexpr std::array<Word, 2> parse_list{"yav", "list"};
inline constexpr std::array<Word, 3> parse_stop_id{"yav", "stop", "myid"};
// No id is given, so the switch alone must be enough for the command to parse.
inline constexpr std::array<Word, 3> parse_stop_all{"yav", "stop", "--all"};
inline constexpr std::array<Word, 2> parse_cleanup_session{"yav", "cleanup-session"};
inline constexpr std::array<Word, 3> parse_cleanup_session_with_id{"yav", "cleanup-session", "sess123"};
inline constexpr std::array<Word, 2> parse_gsd_setup{"yav", "gsd-setup"};
inline constexpr std::array<Word, 3> parse_reboot{"yav", "reboot", "myid"};
inline constexpr std::array<Word, 2> parse_reboot_without_id{"yav", "reboot"};
inline constexpr std::array<Word, 3> parse_stash{"yav", "stash", "myid"};
// "has_vevovi" is an ordinary positional value here, with no leading dashes, and arrives in the
// record as that text.
inline constexpr std::array<Word, 4> parse_stash_with_vevovi{"yav", "stash", "myid", "has_vevovi"};
inline constexpr std::array<Word, 2> parse_session_resume{"yav", "session-resume"};
inline constexpr std::array<Word, 4> parse_live_start{"yav", "live", "start", "waffle"};
// "600" is still text at this point; the conversion to a number is part of what the case checks.
inline constexpr std::array<Word, 6> parse_live_start_period{"yav", "live", "start", "waffle", "--period", "600"};
inline constexpr std::array<Word, 4> parse_live_stop{"yav", "live", "stop", "myid"};
// Same words as parse_stop_all but one level down, where they must give live::Stop and not the
// top-level Stop.
inline constexpr std::array<Word, 4> parse_live_stop_all{"yav", "live", "stop", "--all"};
inline constexpr std::array<Word, 3> parse_live_list{"yav", "live", "list"};
inline constexpr std::array<Word, 4> parse_live_commune{"yav", "live", "commune", "selfid"};
inline constexpr std::array<Word, 3> parse_live_commune_no_id{"yav", "live", "commune"};
// The first word after the subcommand is the id; the remaining three are collected, in order, into
// one list.
inline constexpr std::array<Word, 7> parse_live_amend_signoff{"yav",   "live", "amend-signoff", "quill",
                                                              "extra", "work", "done"};
// The duration is a required positional here, not an option, and must convert from text to the
// number 120.
inline constexpr std::array<Word, 4> parse_live_pulse_wait{"yav", "live", "pulse-wait", "120"};
// The subcommand word says "psyches" while the record it fills is live::ListVevovis.
inline constexpr std::array<Word, 3> parse_live_list_psyches{"yav", "live", "list-psyches"};
// Five words follow "yav", and the last two must stay separate elements of the summary rather than
// being joined.
inline constexpr std::array<Word, 6> parse_live_context_save{"yav",    "live",    "context-save",
                                                             "selfid", "summary", "text"};
inline constexpr std::array<Word, 4> parse_live_vevovi_download{"yav", "live", "vevovi-download", "selfid"};
// Spelled clear-psyche, while the record is live::ClearVevovi; the help of live must not contain
// the spelling clear-vevovi.
inline constexpr std::array<Word, 4> parse_live_clear_vevovi{"yav", "live", "clear-psyche", "selfid"};
inline constexpr std::array<Word, 4> parse_live_revive{"yav", "live", "revive", "myid"};
inline constexpr std::array<Word, 6> parse_live_revive_period{"yav", "live", "revive", "myid", "--period", "300"};
// The one vector that must fail to parse. A benchmark over `all` therefore also times an error
// path.
inline constexpr std::array<Word, 2> reject_unknown_subcommand{"yav", "foobar"};

// Every vector, in the source order of the cases.
inline constexpr std::array<std::span<const Word>, 43> all{parse_setup,
                                                           parse_setup_with_mode,
                                                           parse_poll_minimal,
                                                           parse_poll_all_flags,
                                                           parse_poll_session_id,
                                                           parse_doctor,
                                                           parse_doctor_fix,
                                                           parse_send,
                                                           parse_send_without_from,
                                                           parse_send_with_reply_to,
                                                           parse_send_deferred,
                                                           parse_deliver_alias,
                                                           parse_ring,
                                                           parse_ring_without_from,
                                                           parse_ask_alias,
                                                           parse_reply_deprecated,
                                                           parse_list,
                                                           parse_stop_id,
                                                           parse_stop_all,
                                                           parse_cleanup_session,
                                                           parse_cleanup_session_with_id,
                                                           parse_gsd_setup,
                                                           parse_reboot,
                                                           parse_reboot_without_id,
                                                           parse_stash,
                                                           parse_stash_with_vevovi,
                                                           parse_session_resume,
                                                           parse_live_start,
                                                           parse_live_start_period,
                                                           parse_live_stop,
                                                           parse_live_stop_all,
                                                           parse_live_list,
                                                           parse_live_commune,
                                                           parse_live_commune_no_id,
                                                           parse_live_amend_signoff,
                                                           parse_live_pulse_wait,
                                                           parse_live_list_psyches,
                                                           parse_live_context_save,
                                                           parse_live_vevovi_download,
                                                           parse_live_clear_vevovi,
                                                           parse_live_revive,
                                                           parse_live_revive_period,
                                                           reject_unknown_subcommand};

}  // namespace cli_parse::vectors
