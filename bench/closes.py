#!/usr/bin/env python3
"""Closes the program's window at random moments and times what follows.

Each close is one start of the real lumvik program under Xvfb, with a fresh home and documents
folder holding saved template projects, driven by the program test's plugin through one activity
(the first saved project opened, then played, a text's size slider dragged, an export at 720, the
library's movie imported through Media; or the open of a project whose text has 6,000 letters).
At a random moment during the activity the window is asked to close as a window manager does
(WM_DELETE_WINDOW); a question that comes is answered by the plugin after 0.3 s (saving "No", an
export "Cancel export"). Measured for each close: how long until the window answered (a question
shown, or the window gone; the aim is 1 s), how long the process took to end after the last
answer (the close, or the last question's answer; the aim is 5 s), its exit status, whether
the saved list still holds every project, and whether a thumbnail was left for the next start to
make (the documents file "thumbs.pending"). Prints min/median/max and the cases that missed.

Usage: bench/closes.py [--build DIR] [--closes N] [--cpus LIST] [--display N] [--seed S]
       [--activity NAME] [--quality LABEL] [--span SECONDS] [--backtraces]"""

import argparse
import ctypes
import os
import plistlib
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The program test's scratch home, documents folder and plugin settings.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests/app/program"))
from program_test import scratch_environment  # noqa: E402

# The activities in turn, with the span (seconds after it begins) the close falls in.
ACTIVITIES = (("open", "open", 3.0), ("long-text open", "open", 6.0), ("play", "play", 6.0),
              ("drag", "drag", 4.0), ("export", "export", 8.0), ("import", "import", 8.0))
# Closed only when asked for by --activity: with the share screen open after an export.
CHOSEN_ONLY = (("share", "share", 3.0),)
PROJECTS = 6
LONG_TEXT = 6000


class X:
    """The few Xlib calls the bench needs, through ctypes (no module to install)."""

    class Attributes(ctypes.Structure):
        _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                    ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                    ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                    ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                    ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                    ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                    ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                    ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                    ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                    ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                    ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                    ("pad", ctypes.c_long * 12)]  # an XEvent is 24 longs

    VIEWABLE, CLIENT_MESSAGE = 2, 33

    def __init__(self, display):
        self.lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong] + [ctypes.c_void_p] * 5
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # A window that goes between two calls is no error of the bench's.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, event: 0)
        lib.XSetErrorHandler(self.handler)
        self.display = lib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")
        self.root = lib.XDefaultRootWindow(self.display)
        self.atoms = {name: lib.XInternAtom(self.display, name.encode(), 0) for name in (
            "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG", "WM_PROTOCOLS",
            "WM_DELETE_WINDOW")}

    def longs(self, window, name):
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.lib.XGetWindowProperty(self.display, window, self.atoms[name], 0, 32, 0, 0,
                                       ctypes.byref(kind), ctypes.byref(form),
                                       ctypes.byref(count), ctypes.byref(after),
                                       ctypes.byref(data)) != 0 or not data:
            return []
        values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[:count.value]) \
            if form.value == 32 else []
        self.lib.XFree(data)
        return values

    def windows_of(self, pid):
        """The viewable top-level windows of process pid: (window, area, is a dialog)."""
        self.lib.XSync(self.display, 0)
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, self.root, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return []
        tops = list(children[:count.value])
        if children:
            self.lib.XFree(children)
        found = []
        for window in tops:
            attributes = X.Attributes()
            if not self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state != X.VIEWABLE or self.longs(window, "_NET_WM_PID") != [pid]:
                continue
            dialog = self.atoms["_NET_WM_WINDOW_TYPE_DIALOG"] in [
                value & 0xFFFFFFFF for value in self.longs(window, "_NET_WM_WINDOW_TYPE")]
            found.append((window, attributes.width * attributes.height, dialog))
        return found

    def ask_to_close(self, window):
        """What a window manager sends when the title bar's close button is clicked."""
        event = X.ClientMessage()
        event.type, event.send_event, event.window = X.CLIENT_MESSAGE, 1, window
        event.message_type, event.format = self.atoms["WM_PROTOCOLS"], 32
        event.data[0], event.data[1] = self.atoms["WM_DELETE_WINDOW"], 0  # CurrentTime
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.lib.XSync(self.display, 0)


def wait_until(condition, seconds, step=0.005):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return None


def driver_lines(out):
    """The plugin's timed lines: (what, monotonic seconds)."""
    lines = []
    for line in out.read_text(errors="replace").splitlines():
        if line.startswith("lumvik-drive: ") and " at " in line:
            what, _, at = line[len("lumvik-drive: "):].rpartition(" at ")
            try:
                lines.append((what, float(at)))
            except ValueError:
                pass
    return lines


def saved_count(documents):
    try:
        with open(documents / "projects", "rb") as list_file:
            projects = plistlib.load(list_file)
    except Exception:  # noqa: BLE001 - any unreadable list counts as lost
        return -1
    return sum(1 for project in projects if isinstance(project, dict) and "textArray" in project)


class Bench:
    def __init__(self, args):
        self.args = args
        self.build = Path(args.build).resolve()
        self.work = Path(tempfile.mkdtemp(prefix="lumvik-closes-"))
        self.seeds = {}
        for name, letters in (("plain", None), ("long", LONG_TEXT)):
            folder = self.work / f"seed-{name}"
            folder.mkdir()
            extra = [str(letters)] if letters else []
            subprocess.run([str(self.build / "bench/lumvik-bench"), "make-template-projects",
                            str(folder / "projects"), str(PROJECTS if not letters else 1)] + extra,
                           check=True, stdout=subprocess.DEVNULL,
                           env=dict(os.environ, LUMVIK_DOCUMENTS=str(folder),
                                    LUMVIK_RESOURCES=str(self.build / "resources"),
                                    QT_QPA_PLATFORM="offscreen"))
            self.seeds[name] = folder
        # The library's movie the import takes: 10 s of 1280x720 with sound, an hour old.
        self.movie = self.work / "tour-movie.mp4"
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                        "testsrc2=s=1280x720:r=30:d=10", "-f", "lavfi", "-i", "sine=f=440:d=10",
                        "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest",
                        str(self.movie)], check=True)
        past = time.time() - 3600
        os.utime(self.movie, (past, past))

    def environment(self, root, activity):
        env = scratch_environment(root, self.build, 0, None, "xcb",
                                  bool(os.environ.get("LUMVIK_DRIVE_TRACE")), 1, "en", None, None)
        env.update({"DISPLAY": self.args.display_name, "LUMVIK_DRIVE_ACTIVITY": activity,
                    "LUMVIK_DRIVE_QUALITY": self.args.quality})
        return env

    def close_once(self, number, x):
        chosen = [a for a in ACTIVITIES + CHOSEN_ONLY
                  if a[0] == self.args.activity] if self.args.activity else list(ACTIVITIES)
        name, activity, span = chosen[number % len(chosen)]
        root = self.work / f"close{number}"
        env = self.environment(root, activity)
        documents = root / "documents"
        seed = self.seeds["long" if name.startswith("long") else "plain"]
        shutil.copy(seed / "projects", documents / "projects")
        before = saved_count(documents)
        (root / "home/Videos").mkdir(parents=True, exist_ok=True)
        shutil.copy2(self.movie, root / "home/Videos/tour-movie.mp4")
        pinned = ["taskset", "-c", self.args.cpus] if self.args.cpus else []
        out, err = root / "stdout", root / "stderr"
        result = {"activity": name, "problems": []}
        with open(out, "wb") as stdout, open(err, "wb") as stderr:
            process = subprocess.Popen(pinned + [str(self.build / "app/lumvik")], env=env,
                                       stdout=stdout, stderr=stderr)
        problems = result["problems"]
        try:
            begun = wait_until(lambda: any(w == "activity begins" for w, _ in driver_lines(out))
                               or process.poll() is not None, 180, 0.02)
            if not begun or process.poll() is not None:
                problems.append("the activity never began")
                return result
            delay = random.uniform(0, self.args.span or span)
            time.sleep(delay)
            windows = x.windows_of(process.pid)
            main = max(windows, key=lambda w: w[1])[0] if windows else None
            if main is None:
                problems.append("no window to close")
                return result
            closed_at = time.monotonic()
            x.ask_to_close(main)
            result["closed"] = closed_at
            ended = {w for w, _ in driver_lines(out)}
            result["during"] = "activity ends" not in ended
            # An export at another quality says when its progress runs.
            result["export-started"] = "progress running" in ended

            def answered():
                if process.poll() is not None:
                    return "gone"
                now = x.windows_of(process.pid)
                if not any(w == main for w, _, _ in now):
                    return "gone"
                if any(dialog for _, _, dialog in now):
                    return "question"
                return None

            how = wait_until(answered, 10)
            result["answer"] = time.monotonic() - closed_at
            result["how"] = how or "not taken"
            if not how:
                problems.append("the close was not taken in 10 s; closed again")
                x.ask_to_close(main)
            gone = {"at": time.monotonic()} if how == "gone" else {}

            def exited():
                if process.poll() is not None:
                    return True
                if "at" not in gone and not any(w == main for w, _, _ in
                                                x.windows_of(process.pid)):
                    gone["at"] = time.monotonic()
                if (self.args.backtraces and "at" in gone and "traced" not in gone
                        and time.monotonic() - gone["at"] > 5):
                    # What holds the end, taken once (gdb holds the process while it looks).
                    gone["traced"] = True
                    with open(root / "backtrace", "wb") as trace:
                        subprocess.run(["gdb", "-p", str(process.pid), "-batch", "-ex",
                                        "thread apply all bt"], stdout=trace,
                                       stderr=subprocess.STDOUT, timeout=120, check=False)
                    problems.append("still running 5 s after the window went: see backtrace")
                return False

            if wait_until(exited, 120, 0.005) is None:
                problems.append("the process did not end within 120 s")
                process.send_signal(signal.SIGABRT)
                process.wait()
            exited_at = time.monotonic()
            result["after-gone"] = exited_at - gone.get("at", exited_at)
            answers = [at for what, at in driver_lines(out) if what.startswith("answered ")]
            last = max([closed_at] + answers)
            result["exit"] = exited_at - last
            result["questions"] = len(answers)
            result["status"] = process.returncode
            if process.returncode != 0:
                problems.append(f"exit status {process.returncode}")
            # A thumbnail the end gave up, for the next start to make.
            result["pending"] = (documents / "thumbs.pending").exists()
            after = saved_count(documents)
            if after < before:
                problems.append(f"the list holds {after} of its {before} projects")
            if result["answer"] > 1:
                problems.append(f"answered in {result['answer']:.2f} s ({result['how']})")
            if result["exit"] > 5:
                problems.append(f"ended {result['exit']:.2f} s after the last answer")
            return result
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            if problems:
                result["kept"] = str(root)
                (root / "bench").write_text(f"{result}\n")
            else:
                shutil.rmtree(root, ignore_errors=True)


def start_display(number, first_free):
    """Starts Xvfb on display number (0: the first free one from first_free on): the server and
    the display's name, or no name when it did not start."""
    number = number or next(n for n in range(first_free, first_free + 100)
                            if not Path(f"/tmp/.X11-unix/X{n}").exists())
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x900x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_until(lambda: Path(f"/tmp/.X11-unix/X{number}").exists(), 30, 0.05):
        print("Xvfb did not start", file=sys.stderr)
        return server, None
    return server, f":{number}"


def spread(values):
    values = sorted(values)
    return f"{values[0]:.3f}/{statistics.median(values):.3f}/{values[-1]:.3f}" if values else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (lumvik, lumvik-bench "
                        "and the program test's plugin lumvik_drive built)")
    parser.add_argument("--closes", type=int, default=100)
    parser.add_argument("--cpus", help="run the program on these CPUs only (taskset's list)")
    parser.add_argument("--display", type=int, default=0,
                        help="the Xvfb display number to start (default: a free one)")
    parser.add_argument("--seed", type=int, help="for the random moments")
    parser.add_argument("--quality", default="720", help="the export's quality: 720, 1080, 2048")
    parser.add_argument("--span", type=float,
                        help="close within this many seconds of the activity's beginning")
    parser.add_argument("--backtraces", action="store_true",
                        help="keep gdb's backtraces of a process still running 5 s after its "
                        "window went")
    parser.add_argument("--activity", choices=[name for name, _, _ in ACTIVITIES + CHOSEN_ONLY],
                        help="close during this activity only")
    args = parser.parse_args()
    random.seed(args.seed)
    build = Path(args.build)
    for needed in ("app/lumvik", "bench/lumvik-bench",
                   "tests/app/program/plugins/generic/liblumvik_drive.so"):
        if not (build / needed).exists():
            print(f"missing {build / needed}: build lumvik, lumvik-bench and lumvik_drive",
                  file=sys.stderr)
            return 2
    server, args.display_name = start_display(args.display, 400)
    bench = None
    try:
        if not args.display_name:
            return 1
        x = X(args.display_name)
        bench = Bench(args)
        results = []
        for n in range(args.closes):
            result = bench.close_once(n, x)
            results.append(result)
            state = "; ".join(result["problems"]) or "ok"
            print(f"close {n + 1} ({result['activity']}): "
                  f"answer {result.get('answer', float('nan')):.3f} s "
                  f"({result.get('how', '-')}, {'during' if result.get('during') else 'after'}"
                  f"{', progress running' if result.get('export-started') else ''}), "
                  f"end {result.get('exit', float('nan')):.3f} s: {state}"
                  + (f" [{result['kept']}]" if "kept" in result else ""), flush=True)
        load = os.getloadavg()
        timed = [r for r in results if "exit" in r]
        print(f"closes: {len(results)}")
        print(f"during-activity: {sum(1 for r in timed if r.get('during'))}")
        print(f"questions: {sum(r['questions'] for r in timed)}")
        print(f"answer-s-min-median-max: {spread([r['answer'] for r in timed])}")
        print(f"end-s-min-median-max: {spread([r['exit'] for r in timed])}")
        print(f"after-gone-s-min-median-max: {spread([r['after-gone'] for r in timed])}")
        for name, _, _ in ACTIVITIES + CHOSEN_ONLY:
            of = [r for r in timed if r["activity"] == name]
            print(f"{name.replace(' ', '-')}-answer/end-s-max: "
                  f"{max((r['answer'] for r in of), default=0):.3f}/"
                  f"{max((r['exit'] for r in of), default=0):.3f}")
        print(f"answer-over-1s: {sum(1 for r in timed if r['answer'] > 1)}")
        print(f"end-over-5s: {sum(1 for r in timed if r['exit'] > 5)}")
        print(f"not-taken: {sum(1 for r in timed if r['how'] == 'not taken')}")
        print(f"bad-status: {sum(1 for r in timed if r['status'] != 0)}")
        print(f"thumbnails-left-for-the-next-start: {sum(1 for r in timed if r['pending'])}")
        print(f"lost: {sum(1 for r in results if any('list holds' in p for p in r['problems']))}")
        print(f"failed-runs: {sum(1 for r in results if 'exit' not in r)}")
        print(f"load-at-end: {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
        return 0
    finally:
        server.terminate()
        server.wait()
        if bench and not any("kept" in r for r in locals().get("results", [])):
            shutil.rmtree(bench.work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
