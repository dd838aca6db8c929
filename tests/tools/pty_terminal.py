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
        # A bytearray grows in place: a program may draw megabytes.
        self.out = bytearray()
        self.replies = b""  # answers to the program's queries, not yet sent
        self.limit = 60 * float(os.environ.get("YAV_TEST_TIME_FACTOR", "1"))

    def read_until(self, pattern, count=1):
        """Reads until the output holds `pattern` `count` times; False when the
        program ends or stops answering first."""
        return self.wait(lambda: self.out.count(pattern) >= count)

    def wait(self, done, limit=None):
        """Reads until `done()` holds; False when the program ends first, or
        shows nothing for `limit` seconds (the default limit when None)."""
        deadline = time.monotonic() + (self.limit if limit is None else limit)
        while not done():
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return False
            if not self._read():
                return False
            if self.replies:
                os.write(self.fd, self.replies)
                self.replies = b""
        return True

    def _read(self):
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return True
        except OSError:
            return False
        if not data:
            return False
        # A terminal answers where its cursor is (nushell asks before
        # each prompt, and waits for the answer).
        self.replies += b"\x1b[1;1R" * data.count(b"\x1b[6n")
        self.out += data
        return True

    def type(self, keys):
        """Types `keys` (text or bytes), reading what the program shows
        meanwhile: a program that draws while it reads a long paste would
        otherwise stop with its output unread, and the typing with it."""
        data = keys.encode() if isinstance(keys, str) else keys
        flags = fcntl.fcntl(self.fd, fcntl.F_GETFL)
        fcntl.fcntl(self.fd, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        try:
            while data or self.replies:
                data, self.replies = self.replies + data, b""
                readable, writable, _ = select.select([self.fd], [self.fd], [], self.limit)
                if not readable and not writable:
                    raise TimeoutError(f"the program took no input for {self.limit:.0f} seconds")
                if readable and not self._read():
                    raise EOFError("the program ended while being typed to")
                if writable:
                    try:
                        data = data[os.write(self.fd, data[:4096]):]
                    except BlockingIOError:
                        pass
        finally:
            fcntl.fcntl(self.fd, fcntl.F_SETFL, flags)

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
