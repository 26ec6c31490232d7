#!/usr/bin/env python3
"""Starts the real lumvik program on one documents folder holding a large list of saved projects
and checks that no start hides them: of two starts a moment apart (or the second while the first
reads the list), the one that comes second asks the other for its window and ends with status 0;
a start stopped by a signal while it reads the list ends with a status and leaves it where it is,
never counted as a start that died of it (two such starts in a row do not make the third move it
aside), while a start killed outright makes the next one read it again; SIGHUP and SIGINT at any
moment of a start, from the opening of its display on, end it with 128 + the signal's number; a
display that cannot be opened, or one that goes away while the program starts, ends it with
status 1; a lock that is a pipe or a folder is moved aside and the program starts; a running
program ends with 128 + the signal's number on SIGTERM, SIGINT and SIGHUP, and with status 1 when
its X server goes away. Each ending says why in a line.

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

    def start(self, display=None):
        """Starts the program offscreen, or on the X display named (None: offscreen; "": on X
        with no display named)."""
        self.runs += 1
        out = open(self.root / f"out{self.runs}", "wb")
        err = open(self.root / f"err{self.runs}", "wb")
        env = dict(self.env)
        if display is not None:
            env.update({"QT_QPA_PLATFORM": "xcb", "DISPLAY": display})
            if not display:
                del env["DISPLAY"]
        process = subprocess.Popen([str(self.build / "app/lumvik")], env=env, stdout=out,
                                   stderr=err)
        process.outputs = (self.root / f"out{self.runs}", self.root / f"err{self.runs}")
        return process

    def others(self):
        """The documents folder's entries besides the list and the media it names."""
        return sorted(entry.name for entry in self.documents.iterdir()
                      if entry.name.startswith("projects.") and entry.name != "projects.lock")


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
    """Two starts in a row stopped by SIGTERM while they read: each ends with status 143 and
    takes its mark back, so the third start reads the list as any start does."""
    what = "starts stopped while reading"
    for _ in range(2):
        first = scratch.start()
        if not wait_until(lambda: mark_owner(scratch) == first.pid, 60):
            problems.append(f"{what}: it never began reading the list")
        time.sleep(0.2)
        stop(first)
        if first.returncode != 128 + signal.SIGTERM:
            problems.append(f"{what}: it ended with {first.returncode}: {output(first)!r}")
        if "while starting" not in output(first):
            problems.append(f"{what}: it was not stopped while starting; a larger list needed")
        if mark_owner(scratch) is not None:
            problems.append(f"{what}: it left its reading mark")
    after = scratch.start()
    read_whole(scratch, after, problems, what)
    stop(after)
    for says in ("reading it again", "stopped while reading", "could not"):
        if says in output(after):
            problems.append(f"{what}: the next start says: {output(after)!r}")


def killed_while_reading(scratch, problems):
    """A start killed outright while it reads may have died of the list: the next reads it once
    more, and says so."""
    what = "a start killed while reading"
    first = scratch.start()
    if not wait_until(lambda: mark_owner(scratch) == first.pid, 60):
        problems.append(f"{what}: it never began reading the list")
    time.sleep(0.2)
    stop(first, signal.SIGKILL)
    if mark_owner(scratch) != first.pid:
        problems.append(f"{what}: it finished reading before it was killed; a larger list needed")
    after = scratch.start()
    read_whole(scratch, after, problems, what)
    stop(after)
    if "reading it again" not in output(after):
        problems.append(f"{what}: the next start did not say it reads the list again")
    if "could not" in output(after):
        problems.append(f"{what}: the next start says: {output(after)!r}")


# Moments of a start, in seconds after Qt loaded its window system's plugin (while it opens the
# display, before the window exists, while the list is read, as the window shows).
START_MOMENTS = (0, 0.02, 0.1, 0.3, 0.6, 1.0, 1.5)


def wait_for_plugin(process, display):
    """Waits until process has loaded Qt's plugin for its window system: Qt is opening it."""
    plugin = "libqxcb.so" if display else "libqoffscreen.so"

    def loaded():
        try:
            return plugin in Path(f"/proc/{process.pid}/maps").read_text()
        except OSError:
            return process.poll() is not None
    return wait_until(loaded, 60)


def told_to_end_while_starting(scratch, problems, display):
    """SIGHUP and SIGINT at moments of a start end it with 128 + the signal's number and the line
    that says so, on X and offscreen."""
    what = "signals while starting" + (" on X" if display else "")
    server, display = start_display(scratch) if display else (None, None)
    if what.endswith("on X") and not server:
        problems.append(f"{what}: no X server could be started")
        return
    try:
        for moment in START_MOMENTS:
            for how in (signal.SIGHUP, signal.SIGINT):
                process = scratch.start(display)
                if not wait_for_plugin(process, display):
                    problems.append(f"{what}: Qt's plugin never loaded")
                time.sleep(moment)
                stop(process, how)
                says = f"ended by signal {int(how)}"
                if process.returncode != 128 + how or says not in output(process):
                    problems.append(f"{what} ({how.name} {moment} s in): it ended with "
                                    f"{process.returncode}: {output(process)[-2000:]!r}")
    finally:
        if server:
            server.kill()
            server.wait()


def without_a_display(scratch, problems):
    """No display named, one nobody serves, and one that goes away at moments of the start: the
    start ends with status 1 and says so, never aborts."""
    what = "a start without a display"
    for display in ("", ":9876"):
        process = scratch.start(display)
        try:
            process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            problems.append(f"{what} ({display!r}): it still runs")
        stop(process, signal.SIGKILL)
        if process.returncode != 1 or "the display cannot be opened" not in output(process):
            problems.append(f"{what} ({display!r}): it ended with {process.returncode}: "
                            f"{output(process)[-2000:]!r}")
    what = "the display lost while starting"
    for moment in START_MOMENTS:
        server, display = start_display(scratch)
        if not server:
            problems.append(f"{what}: no X server could be started")
            return
        process = scratch.start(display)
        wait_for_plugin(process, display)
        time.sleep(moment)
        server.kill()
        server.wait()
        try:
            process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            problems.append(f"{what} ({moment} s in): it still runs")
        stop(process, signal.SIGKILL)
        says = ("the display is gone", "the display cannot be opened")
        if process.returncode != 1 or not any(line in output(process) for line in says):
            problems.append(f"{what} ({moment} s in): it ended with {process.returncode}: "
                            f"{output(process)[-2000:]!r}")


def lock_not_a_file(scratch, problems):
    """A pipe or a folder named as the lock is moved aside; the start runs as any start does."""
    lock = scratch.documents / "projects.lock"
    for kind, make in (("a pipe", os.mkfifo), ("a folder", os.mkdir)):
        what = f"a lock that is {kind}"
        lock.unlink(missing_ok=True)  # the lock file of a start killed before
        make(lock)
        process = scratch.start()
        read_whole(scratch, process, problems, what)
        if process.poll() is not None:
            problems.append(f"{what}: it ended with {process.returncode}: {output(process)!r}")
        stop(process)
        if process.returncode != 128 + signal.SIGTERM:
            problems.append(f"{what}: it ended with {process.returncode}: {output(process)!r}")
        aside = [entry for entry in scratch.documents.iterdir()
                 if entry.name.startswith("projects.lock.not-a-file-")]
        if len(aside) != 1 or "moved aside" not in output(process):
            problems.append(f"{what}: moved aside as {aside}, saying {output(process)!r}")
        for entry in aside:
            entry.rmdir() if entry.is_dir() else entry.unlink()


def running_then_told_to_end(scratch, problems, display=None):
    """A running program (its gallery's previews playing) ends on each signal with 128 + its
    number, having stopped its pipelines, and ends with status 1 when the display goes away."""
    what = "a running program told to end"
    endings = [(how, 128 + how, f"ended by signal {int(how)}")
               for how in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)]
    if display:
        endings.append(("the display lost", 1, "the display is gone"))
    for how, status, says in endings:
        # A slow machine (a sanitized build beside other work) may still be starting after the
        # first wait: a signal then ends the start, which is another case; wait longer and again.
        for settle in (3, 10, 30):
            process = end_running(scratch, problems, what, how, settle)
            if process is None or "while starting" not in output(process):
                break
        if process is not None and (process.returncode != status or says not in output(process)):
            problems.append(f"{what} ({how}): it ended with {process.returncode}, not {status}: "
                            f"{output(process)[-2000:]!r}")


def end_running(scratch, problems, what, how, settle):
    """Starts the program, lets it run settle seconds and ends it by how; the ended process, or
    None when it could not be run."""
    server = None
    if how == "the display lost":
        server, shown = start_display(scratch)
        if not server:
            problems.append(f"{what}: no X server could be started")
            return None
    process = scratch.start(shown if server else None)
    read_whole(scratch, process, problems, f"{what} ({how})")
    time.sleep(settle)  # the previews play
    if process.poll() is not None:
        problems.append(f"{what} ({how}): it ended by itself with {process.returncode}")
        return None
    if server:
        server.terminate()
        server.wait(timeout=30)
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            problems.append(f"{what} ({how}): it still runs")
            process.kill()
            process.wait()
    else:
        stop(process, how)
    return process


def start_display(scratch):
    """An X server of its own, on a display number it chooses."""
    if not shutil.which("Xvfb"):
        return None, None
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x900x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as number:
        line = number.readline().strip()
    if not line:
        server.kill()
        server.wait()
        return None, None
    return server, f":{line}"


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
             ("starts stopped while reading", lambda: stopped_while_reading(scratch, problems)),
             ("a start killed while reading", lambda: killed_while_reading(scratch, problems)),
             ("signals while starting",
              lambda: told_to_end_while_starting(scratch, problems, display=False)),
             ("signals while starting on X",
              lambda: told_to_end_while_starting(scratch, problems, display=True)),
             ("a start without a display", lambda: without_a_display(scratch, problems)),
             ("a lock that is not a file", lambda: lock_not_a_file(scratch, problems)),
             ("a running program told to end",
              lambda: running_then_told_to_end(scratch, problems, display=True))]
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
