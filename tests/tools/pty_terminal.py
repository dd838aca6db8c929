"""A program in a pseudo-terminal, for tests that type into it as a user
would. A test waits for what the program shows, never for a fixed time: a
read gives up only after 60 seconds times YAV_TEST_TIME_FACTOR (1 by
default), which only a program that stopped answering reaches."""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time


def typed_lines(text):
    """The lines of keys a test types: each ended by a newline, or each by a
    NUL when the text holds one, so that a line may type a newline."""
    return text.split("\0" if "\0" in text else "\n")[:-1]


class Terminal:
    def __init__(self, command, rows=60, columns=250):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.execvp(command[0], command)
            finally:
                os._exit(127)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.out = b""
        self.limit = 60 * float(os.environ.get("YAV_TEST_TIME_FACTOR", "1"))

    def read_until(self, pattern, count=1):
        """Reads until the output holds `pattern` `count` times; False when the
        program ends or stops answering first."""
        deadline = time.monotonic() + self.limit
        while self.out.count(pattern) < count:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return False
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return False
            if not data:
                return False
            # A terminal answers where its cursor is (nushell asks before
            # each prompt, and waits for the answer).
            for _ in range(data.count(b"\x1b[6n")):
                os.write(self.fd, b"\x1b[1;1R")
            self.out += data
        return True

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
