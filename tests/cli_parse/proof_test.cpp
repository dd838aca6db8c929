// Proof that the parse suite catches faults: its cases run against front
// ends that are wrong on purpose, and exactly the cases that should fail do,
// with exactly their messages, while the rest still run and pass.
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

// Starts the program at CLI_PARSE_FAULTY in a child process, once for each Fault in the table at
// the end, and compares what it printed with what the table expects. run_suite turns the child's
// console text into a SuiteRun, so the results depend on the layout of GoogleTest's output as well
// as on the exit status. The parameterized test then checks status, failures, case count and
// locations against its Fault. Tests share no mutable state, since each run has a process and a
// SuiteRun of its own.
struct SuiteRun {
    // Stays -1 when popen fails or the child does not exit normally; that can never equal the 101
    // the test expects.
    int status = -1;
    std::map<std::string, std::string> failed;  // case -> message
    // Case -> first line of its report, the ": Failure" ending still on it; filled for failed
    // cases only.
    std::map<std::string, std::string> locations;
    int passed = 0;
};

// Runs the suite against the named front end and reads the harness's report,
// every case's lines included (the test presets ask for brief output).
SuiteRun run_suite(const std::string& front_end) {
    // The quotes let the program's path hold spaces, but front_end goes to the shell bare, so it
    // must stay a plain word. Colour is off because escape codes ahead of the bracket would defeat
    // the starts_with tests below.
    const std::string command =
        std::string("'") + CLI_PARSE_FAULTY + "' --front-end=" + front_end + " --gtest_color=no --gtest_brief=0 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string output;
    std::array<char, 4096> chunk{};
    // Reads to the end of the output before pclose; closing the pipe early could end the child
    // with SIGPIPE in the middle of the suite.
    for (std::size_t n = 0; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        output.append(chunk.data(), n);
    }
    SuiteRun run;
    const int raw_status = pclose(pipe);
    run.status = WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : -1;

    // The marks must match GoogleTest's padding exactly. Ending them in "cli_parse." keeps out
    // totals such as "[  FAILED  ] 6 tests, listed below:".
    const std::string run_mark = "[ RUN      ] cli_parse.";
    const std::string ok_mark = "[       OK ] cli_parse.";
    const std::string failed_mark = "[  FAILED  ] cli_parse.";
    std::istringstream lines(output);
    std::string line;
    // The case now running, empty between cases. GoogleTest lists the failed cases again after the
    // last one, under the same mark; with this empty, those lines are skipped instead of
    // overwriting the messages already stored.
    std::string current;
    std::string report;
    while (std::getline(lines, line)) {
        if (line.starts_with(run_mark)) {
            // The name comes from the RUN line because the result lines can carry a time after it,
            // as in "parse_send (0 ms)".
            current = line.substr(run_mark.size());
            report.clear();
        } else if (!current.empty() && line.starts_with(ok_mark)) {
            ++run.passed;
            current.clear();
        } else if (!current.empty() && line.starts_with(failed_mark)) {
            // "<file>:<line>: Failure\nFailed\n<message>\n"
            const std::size_t first_break = report.find('\n');
            const std::size_t second_break = report.find('\n', first_break + 1);
            run.locations[current] = report.substr(0, first_break);
            // Takes all after the second line break except the final one, so a message of several
            // lines stays whole. For "c.cpp:7: Failure\nFailed\nboom\n" the breaks are at 16 and
            // 23 and the size is 29, giving 29 - 23 - 2 = 4 characters, "boom".
            run.failed[current] = report.substr(second_break + 1, report.size() - second_break - 2);
            current.clear();
        } else if (!current.empty()) {
            // getline drops the line break; it is put back because the offsets above count on it.
            report += line + "\n";
        }
    }
    return run;
}

struct Fault {
    std::string front_end;
    std::map<std::string, std::string> failures;  // every case expected to fail, with its message
};

// GoogleTest finds this through Fault's namespace when it prints a parameter; without it, a Fault
// would be shown as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.front_end;
}

class SuiteCatches : public testing::TestWithParam<Fault> {};

// A failure names its case's line in cases.cpp, wherever a build's flags
// put that file's path (-ffile-prefix-map, as Debian's and Arch's do).
bool in_cases_source(std::string_view location) {
    // "<file>:<line>: Failure"
    const std::string_view place = location.substr(0, location.rfind(": Failure"));
    // Cuts at the last colon, so colons in the path do no harm: "/b/cases.cpp:12" gives
    // "/b/cases.cpp". The slash in the test below rejects a name like "other_cases.cpp".
    const std::string_view file = place.substr(0, place.rfind(':'));
    return file == "cases.cpp" || file.ends_with("/cases.cpp");
}

TEST_P(SuiteCatches, TheFaultWithExactMessages) {
    const Fault& fault = GetParam();
    const SuiteRun run = run_suite(fault.front_end);
    EXPECT_EQ(run.status, 101);
    // Compares whole maps, so an unexpected failure, a missing one or a changed message each fails
    // here.
    EXPECT_EQ(run.failed, fault.failures);
    // A case that started but never reported a result is in neither count, so a crash partway
    // shows here. The total is the 42 names in all_record_cases plus reject_unknown_subcommand; a
    // new case that runs must raise it.
    EXPECT_EQ(run.passed + static_cast<int>(run.failed.size()), 43);
    for (const auto& [name, location] : run.locations) {
        EXPECT_TRUE(in_cases_source(location)) << name << ": " << location;
    }
}

// Gives one message to every case that expects a record. reject_unknown_subcommand is left out
// because it expects an error, so it still passes under always_fails.
std::map<std::string, std::string> all_record_cases(const std::string& message) {
    std::map<std::string, std::string> failures;
    for (const char* name : {"parse_ask_alias",
                             "parse_cleanup_session",
                             "parse_cleanup_session_with_id",
                             "parse_deliver_alias",
                             "parse_doctor",
                             "parse_doctor_fix",
                             "parse_gsd_setup",
                             "parse_list",
                             "parse_live_amend_signoff",
                             "parse_live_clear_vevovi",
                             "parse_live_commune",
                             "parse_live_commune_no_id",
                             "parse_live_context_save",
                             "parse_live_list",
                             "parse_live_list_psyches",
                             "parse_live_pulse_wait",
                             "parse_live_revive",
                             "parse_live_revive_period",
                             "parse_live_start",
                             "parse_live_start_period",
                             "parse_live_stop",
                             "parse_live_stop_all",
                             "parse_live_vevovi_download",
                             "parse_poll_all_flags",
                             "parse_poll_minimal",
                             "parse_poll_session_id",
                             "parse_reboot",
                             "parse_reboot_without_id",
                             "parse_reply_deprecated",
                             "parse_ring",
                             "parse_ring_without_from",
                             "parse_send",
                             "parse_send_deferred",
                             "parse_send_with_reply_to",
                             "parse_send_without_from",
                             "parse_session_resume",
                             "parse_setup",
                             "parse_setup_with_mode",
                             "parse_stash",
                             "parse_stash_with_vevovi",
                             "parse_stop_all",
                             "parse_stop_id"}) {
        failures[name] = message;
    }
    return failures;
}

// No tip: after "--", the words left are one too many for 'ring'.
std::string unknown_for_ring(const std::string& option) {
    // In the raw literals \n stays a backslash and an n, as the error's one-line debug form shows
    // it.
    return R"(expected a record, got an error: Error { kind: UnknownArgument, message: "error: unexpected argument ')" +
           option + "' found" +
           R"(\n\nUsage: yav ring <TARGET> [FROM]\n\nFor more information, try 'yav ring --help'.\n" })";
}

const std::string foobar_parsed = "unknown subcommand 'foobar' should fail to parse";

// Each front_end serves both as the --front-end value and, through the lambda at the end, as the
// test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FrontEnds, SuiteCatches,
    testing::Values(
        Fault{"swaps_send_and_ring",
              {{"parse_send", R"(expected Send, got Ring { target: "target", from: Some("from") })"},
               {"parse_send_without_from", R"(expected Send, got Ring { target: "target", from: None })"},
               {"parse_send_with_reply_to", unknown_for_ring("--reply-to")},
               {"parse_send_deferred", unknown_for_ring("--deferred")},
               {"parse_ring",
                R"(expected Ring, got Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
               {"parse_ring_without_from",
                R"(expected Ring, got Send { target: "target", from: None, reply_to: None, deferred: false })"}}},
        Fault{"drops_setup_default",
              {{"parse_setup", "assertion `left == right` failed\n  left: \"\"\n right: \"listen\""}}},
        Fault{"always_fails",
              all_record_cases(
                  R"(expected a record, got an error: Error { kind: MissingRequiredArgument, )"
                  R"(message: "error: the following required argument was not provided: refused\n\nUsage: yav )"
                  R"([COMMAND]\n\nFor more information, try 'yav --help'.\n" })")},
        Fault{"accepts_foobar", {{"reject_unknown_subcommand", foobar_parsed}}},
        Fault{"never_names_a_command",
              [] {
                  auto failures = all_record_cases("expected a command, got None");
                  // Here the reject case fails too, so all 43 cases fail and none passes.
                  failures["reject_unknown_subcommand"] = foobar_parsed;
                  return failures;
              }()},
        Fault{"inverts_deferred",
              {{"parse_send", "assertion failed: !deferred"},
               {"parse_send_without_from", "assertion failed: !deferred"},
               {"parse_send_with_reply_to", "assertion failed: !deferred"},
               {"parse_deliver_alias", "assertion failed: !deferred"},
               {"parse_send_deferred", "assertion failed: deferred"}}},
        Fault{"lists_online", {{"parse_list", "assertion failed: matches(command, List{.online = false})"}}},
        Fault{"flattens_live_list", {{"parse_live_list", "expected Live List, got List { online: false }"}}},
        Fault{"joins_amend_message",
              {{"parse_live_amend_signoff",
                "assertion `left == right` failed\n  left: [\"extra work done\"]\n right: [\"extra\", \"work\", "
                "\"done\"]"}}}),
    [](const testing::TestParamInfo<Fault>& param) { return param.param.front_end; });

}  // namespace
