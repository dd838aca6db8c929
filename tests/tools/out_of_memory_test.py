"""yav out of memory at every allocation a run makes, the first included.

Usage: out_of_memory_test.py FAILING_YAV
FAILING_YAV is yav linked with tests/failing_allocator.cpp. For each command
line below, the allocations from the Nth on fail, for N = 1, 2, ... until a
run makes fewer than N and ends as it does with memory to spare: every run
before that must say "yav: out of memory" on stderr alone, write nothing on
stdout and exit 1. Then each allocation alone fails: the run ends either so,
or as it does with memory (a failure the C++ runtime survives, such as its
emergency exception pool's). A run that ends otherwise before main has begun
(the allocator says when it begins) ended in the C++ runtime's own start,
which no program can answer: it is reported as the platform's, with how it
ended, and is no failure of yav's. Prints one line per failure; exits 1 on
any.
"""
import os
import subprocess
import sys

yav = sys.argv[1]
out_of_memory = (1, b"", b"yav: out of memory\n")

# Words after "yav" and the environment added: a record that fits the stack,
# one that needs the heap, an error, help on stdout, help on stderr, a
# completion answer and a registration script.
cases = [
    (["send", "target", "from", "--deferred"], {}),
    (["live", "amend-signoff", "q", "m" * 5000], {}),
    (["stup"], {"COLUMNS": "40"}),
    (["live", "start", "--help"], {}),
    (["live"], {}),
    (["--", "yav", "li"], {"YAV_COMPLETE": "bash"}),
    ([], {"YAV_COMPLETE": "zsh"}),
]
failures = []
platform = []
most = 10_000  # far beyond what any run here makes


def run(words, extra):
    """The run's status, stdout and stderr, and whether its main began."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("YAV_")}
    env.update(extra)
    began, tell = os.pipe()
    env["YAV_TEST_MAIN_FD"] = str(tell)
    done = subprocess.run([yav] + words, env=env, capture_output=True, pass_fds=(tell,))
    os.close(tell)
    with os.fdopen(began, "rb") as mark:
        reached_main = mark.read() == b"m"
    return (done.returncode, done.stdout, done.stderr), reached_main


def unexpected(name, failing, outcome, reached_main):
    ended = f"status {outcome[0]}, stdout {outcome[1][:60]!r}, stderr {outcome[2][:80]!r}"
    if reached_main:
        failures.append(f"{name}: {failing}: {ended}")
    else:
        platform.append(f"{name}: {failing}: the process ended before main, in the C or C++ runtime's "
                        f"own start, which no program can answer: {ended}")


for words, extra in cases:
    name = " ".join(f"{k}={v}" for k, v in extra.items()) + " yav " + " ".join(w[:20] for w in words)
    with_memory, reached_main = run(words, extra)
    if with_memory[0] not in (0, 2) or not (with_memory[1] or with_memory[2]) or not reached_main:
        failures.append(f"{name}: with memory: status {with_memory[0]}, stderr {with_memory[2][:80]!r}, "
                        f"main {'began' if reached_main else 'never began'}")
        continue
    made = None
    for n in range(1, most):
        outcome, reached_main = run(words, {**extra, "YAV_TEST_FAIL_FROM": str(n)})
        if outcome == with_memory:
            made = n - 1
            break
        if outcome != out_of_memory:
            unexpected(name, f"allocations from {n} on fail", outcome, reached_main)
    if made is None:
        failures.append(f"{name}: no run ended as with memory, up to {most} allocations")
        continue
    if made == 0:
        failures.append(f"{name}: the run made no allocation, so nothing was tested")
        continue
    reported_alone = 0
    for n in range(1, made + 1):
        outcome, reached_main = run(words, {**extra, "YAV_TEST_FAIL_ONLY": str(n)})
        reported_alone += outcome == out_of_memory
        if outcome not in (out_of_memory, with_memory):
            unexpected(name, f"allocation {n} alone fails", outcome, reached_main)
    if reported_alone == 0:
        failures.append(f"{name}: no allocation failing alone was reported")
    print(f"{name}: {made} allocations; {reported_alone} of them reported when failing alone")

for ending in platform:
    print("THE PLATFORM'S OWN:", ending)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
