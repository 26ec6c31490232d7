#!/usr/bin/env python3
"""Starts the real lumvik program on one documents folder holding a large list of saved projects
and checks that no start hides them: of two starts a moment apart (or the second while the first
reads the list), the one that comes second asks the other for its window and ends with status 0,
and a start stopped while it reads the list leaves it where it is for the next start, which reads
it whole.

Usage: start_test.py BUILD_DIR"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Enough projects that reading them takes a while, so that a start can be stopped midway.
PROJECTS, LAYERS = 400, 10


class Scratch:
    def __init__(self, build):
        self.build = build
        self.root = Path(tempfile.mkdtemp(prefix="lumvik-start-"))
        self.documents = self.root / "documents"
        home = self.root / "home"
        folders = {"HOME": home, "XDG_CONFIG_HOME": home / ".config",
                   "XDG_DATA_HOME": home / ".local/share", "XDG_CACHE_HOME": home / ".cache",
                   "XDG_STATE_HOME": home / ".local/state", "XDG_RUNTIME_DIR": self.root / "runtime",
                   "LUMVIK_DOCUMENTS": self.documents, "TMPDIR": self.root / "tmp"}
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("XDG_", "LUMVIK_", "QT_"))}
        for name, folder in folders.items():
            folder.mkdir(parents=True, exist_ok=True)
            self.env[name] = str(folder)
        (self.root / "runtime").chmod(0o700)
        self.env.update({"LUMVIK_RESOURCES": str(build / "resources"),
                         "QT_QPA_PLATFORM": "offscreen", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        self.runs = 0

    def start(self):
        self.runs += 1
        out = open(self.root / f"out{self.runs}", "wb")
        err = open(self.root / f"err{self.runs}", "wb")
        process = subprocess.Popen([str(self.build / "app/lumvik")], env=self.env, stdout=out,
                                   stderr=err)
        process.outputs = (self.root / f"out{self.runs}", self.root / f"err{self.runs}")
        return process

    def others(self):
        """The documents folder's entries besides the list and the media it names."""
        return sorted(entry.name for entry in self.documents.iterdir()
                      if entry.name.startswith("projects."))


def saved(scratch):
    try:
        return (scratch.documents / "projects").read_bytes()
    except OSError:
        return None


def output(process):
    return "".join(path.read_text(errors="replace") for path in process.outputs)


def mark_owner(scratch):
    try:
        return int((scratch.documents / "projects.reading").read_text().split()[0])
    except (OSError, ValueError, IndexError):
        return None


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.005)
    return False


def stop(process, how=signal.SIGTERM):
    if process.poll() is None:
        process.send_signal(how)
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def read_whole(scratch, process, problems, what):
    """Waits until process has read the list: its mark came and went."""
    if not wait_until(lambda: mark_owner(scratch) == process.pid, 60):
        problems.append(f"{what}: the start never began reading the list")
    elif not wait_until(lambda: mark_owner(scratch) != process.pid, 120):
        problems.append(f"{what}: the start never finished reading the list")


def two_starts(scratch, problems, delay, second_while_reading):
    """Two starts on one folder: whichever takes the folder first runs on; the other asks it for
    its window and ends with status 0."""
    what = f"two starts {delay} s apart"
    first = scratch.start()
    if second_while_reading:
        what = "a second start while the first reads"
        if not wait_until(lambda: mark_owner(scratch) == first.pid, 60):
            problems.append(f"{what}: the first start never began reading the list")
    else:
        time.sleep(delay)
    second = scratch.start()
    if not wait_until(lambda: first.poll() is not None or second.poll() is not None, 60):
        problems.append(f"{what}: both starts run")
    ended, running = (first, second) if first.poll() is not None else (second, first)
    if second_while_reading and ended is first:
        problems.append(f"{what}: the start that was reading ended")
    if ended.poll() != 0:
        problems.append(f"{what}: the later start ended with {ended.poll()}")
    if "already running" not in output(ended):
        problems.append(f"{what}: the later start did not say that one runs: {output(ended)!r}")
    time.sleep(0.5)
    if running.poll() is not None:
        problems.append(f"{what}: the running start ended with {running.returncode}")
    if mark_owner(scratch) == running.pid:
        read_whole(scratch, running, problems, what)
    stop(running)
    stop(ended, signal.SIGKILL)


def stopped_while_reading(scratch, problems):
    what = "a start stopped while reading"
    first = scratch.start()
    if not wait_until(lambda: mark_owner(scratch) == first.pid, 60):
        problems.append(f"{what}: it never began reading the list")
    time.sleep(0.2)
    stop(first)
    if mark_owner(scratch) != first.pid:
        problems.append(f"{what}: it finished reading before it was stopped; a larger list needed")
    after = scratch.start()
    read_whole(scratch, after, problems, what)
    stop(after)
    if "reading it again" not in output(after):
        problems.append(f"{what}: the next start did not say it reads the list again")
    if "could not" in output(after):
        problems.append(f"{what}: the next start says: {output(after)!r}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = Path(sys.argv[1]).resolve()
    scratch = Scratch(build)
    subprocess.run([str(build / "bench/lumvik-bench"), "make-projects",
                    str(scratch.documents / "projects"), str(PROJECTS), str(LAYERS)],
                   env=scratch.env, check=True, stdout=subprocess.DEVNULL)
    original = saved(scratch)

    problems = []
    cases = [("two starts 0.05 s apart", lambda: two_starts(scratch, problems, 0.05, False)),
             ("two starts 0.3 s apart", lambda: two_starts(scratch, problems, 0.3, False)),
             ("a second start while the first reads",
              lambda: two_starts(scratch, problems, 0, True)),
             ("a start stopped while reading", lambda: stopped_while_reading(scratch, problems))]
    for what, case in cases:
        before = len(problems)
        case()
        if saved(scratch) != original:
            problems.append(f"{what}: the saved list is gone or changed")
            if saved(scratch) is None:
                break
        if scratch.others():
            problems.append(f"{what}: beside the list: {' '.join(scratch.others())}")
        print(f"{what}: {'ok' if len(problems) == before else 'FAILED'}", flush=True)

    for problem in problems:
        print(problem)
    if problems:
        print(f"the runs' files are kept in {scratch.root}")
        sys.exit(1)
    shutil.rmtree(scratch.root, ignore_errors=True)


if __name__ == "__main__":
    main()
