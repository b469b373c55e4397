"""Orca, the screen reader of Linux desktops, listening to the session: every utterance lands in
its debug file as a line `SPEECH OUTPUT: '…'`, with no sound device needed."""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from program import STEP_TIMEOUT, start_accessibility_bus, wait_for

# An utterance of several lines goes on over the next lines of the log, indented.
# Some are followed by a list of voice settings rather than one.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'established'", re.S)
# Orca works through the events of a move one after another: a few seconds behind on a busy
# machine.
SPEECH_TIMEOUT = 30.0


class ScreenReader:
    """Orca with settings of its own, for the length of a `with` block."""

    def __enter__(self):
        start_accessibility_bus()
        self.home = tempfile.mkdtemp(prefix="orca-")
        self.log = os.path.join(self.home, "speech.log")
        # Orca runs the user's customizations as Python: one that writes the debug file line by
        # line, so that the test reads each utterance as it is made.
        os.makedirs(os.path.join(self.home, "orca"))
        with open(os.path.join(self.home, "orca", "orca-customizations.py"), "w") as custom:
            custom.write("import orca.debug\n"
                         "if orca.debug.debugFile:\n"
                         "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.home,
                   XDG_DATA_HOME=self.home, LANG="C.UTF-8", LC_ALL="")
        self.process = subprocess.Popen(["orca", "--debug-file", self.log], env=env,
                                        start_new_session=True, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.wait_said("the screen reader's start", lambda said: said == "Screen reader on.")
        return self

    def __exit__(self, *exc):
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=STEP_TIMEOUT)
        if os.environ.get("KEEP_SPEECH_LOG"):  # to read what Orca said
            shutil.copy(self.log, os.environ["KEEP_SPEECH_LOG"])
        shutil.rmtree(self.home, ignore_errors=True)

    def spoken(self):
        """Every utterance so far, in order."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        return [re.sub(r"\n\s+", "\n", m.group(1)).strip() for m in UTTERANCE.finditer(text)]

    def mark(self):
        """Where the speech stands now, for said_since."""
        return len(self.spoken())

    def said_since(self, mark):
        return self.spoken()[mark:]

    def wait_said(self, what, predicate, since=0, timeout=SPEECH_TIMEOUT):
        """Waits until an utterance after `since` satisfies predicate; returns it."""
        return wait_for(lambda: f"Orca to say {what}; it said {self.spoken()[since:]}",
                        lambda: next((u for u in self.spoken()[since:] if predicate(u)), None),
                        timeout)

    def settle(self, quiet=1.5, timeout=SPEECH_TIMEOUT):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        count, since = self.mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.mark()
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
