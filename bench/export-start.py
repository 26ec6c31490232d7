#!/usr/bin/python3
"""Times the window's answers while an export starts in the real program.

Each run starts `lumvik` fresh under its own Xvfb, with a fresh home and documents folder, and the
program test's plugin opens a gallery template (Neon Nights, the second, unless --template says
otherwise), optionally adds the media given (--photo, --movie through Media; --song through the
Music tool), then taps Export and a quality (2048 unless --quality says otherwise) and waits for
the share screen. Meanwhile the main window is sent _NET_WM_PING every 100 ms, as a window manager
does to see whether a window still answers. Printed for each run: the longest wait for an answer
from the tap on Export to the HUD's progress running (`start-stall-s`), over the whole export until
the share screen (`export-stall-s`), in that longest stall the seconds the GUI thread ran
(`stall-ran-s`) and waited for a CPU while it could run (`stall-queued-s`, from its schedstat; the
rest it slept), and the export's seconds; then min/median/max over the runs, with the load. Needs python3-xlib, and the targets lumvik and lumvik_drive.

Usage: bench/export-start.py [--build DIR] [--runs N] [--cpus LIST] [--template N]
       [--quality LABEL] [--photo FILE] [--movie FILE] [--song FILE] [--display N] [--slower N]"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from Xlib import X, display as xdisplay, protocol

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests/app/program"))
from program_test import scratch_environment  # noqa: E402
sys.path.insert(0, str(Path(__file__).resolve().parent))
from closes import driver_lines, spread, start_display, wait_until  # noqa: E402


def first_lines(out):
    """The plugin's timed lines, each at its first time: {what: monotonic seconds}."""
    return {what: at for what, at in reversed(driver_lines(out))}


class Pinger(threading.Thread):
    """Sends _NET_WM_PING to the window every 100 ms and keeps (sent, answered) for each ping;
    a ping not answered yet has no answer time."""

    def __init__(self, display_name, window, pid):
        super().__init__(daemon=True)
        # The GUI thread's CPU time and time runnable but waiting for a CPU (nanoseconds).
        self.schedstat = f"/proc/{pid}/task/{pid}/schedstat"
        self.sched = []  # (monotonic seconds, ran, waited to run)
        self.d = xdisplay.Display(display_name)
        self.root = self.d.screen().root
        # The window answers to the root with StructureNotify|SubstructureRedirect.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.d.intern_atom("_NET_WM_PING")
        self.window = self.d.create_resource_object("window", window)
        self.sent = {}
        self.answered = {}
        self.stop = False

    def run(self):
        stamp = 0
        next_ping = time.monotonic()
        while not self.stop:
            now = time.monotonic()
            if now >= next_ping:
                stamp += 1
                event = protocol.event.ClientMessage(
                    window=self.window, client_type=self.protocols,
                    data=(32, [self.ping_atom, stamp, self.window.id, 0, 0]))
                try:
                    self.window.send_event(event, event_mask=0)
                    self.d.flush()
                except Exception:  # noqa: BLE001 - the window went
                    return
                self.sent[stamp] = now
                next_ping += 0.1
            try:
                with open(self.schedstat) as stat:
                    ran, waited = map(int, stat.read().split()[:2])
                self.sched.append((now, ran, waited))
            except (OSError, ValueError):
                pass
            while self.d.pending_events():
                event = self.d.next_event()
                if event.type == X.ClientMessage and event.data[1][0] == self.ping_atom:
                    self.answered.setdefault(event.data[1][1], time.monotonic())
            time.sleep(0.005)

    def gui_thread(self, begin, end):
        """Seconds the GUI thread ran, and was runnable but not given a CPU, in [begin, end]."""
        within = [row for row in self.sched if begin <= row[0] <= end]
        if len(within) < 2:
            return 0.0, 0.0
        return (within[-1][1] - within[0][1]) / 1e9, (within[-1][2] - within[0][2]) / 1e9

    def longest_wait(self, begin, end):
        """The longest any ping sent in [begin, end) waited for its answer (or until end), and
        when that ping was sent."""
        # The window answers in order: a later ping's answer tells that an earlier one was
        # taken too (its own answer may have been lost with a window made again).
        answered, earliest = {}, end
        for stamp in sorted(self.sent, reverse=True):
            earliest = min(earliest, self.answered.get(stamp, earliest))
            answered[stamp] = earliest
        longest, at = 0.0, begin
        for stamp, sent in self.sent.items():
            if begin <= sent < end and answered[stamp] - sent > longest:
                longest, at = answered[stamp] - sent, sent
        return longest, at


def main_window(d, pid):
    atom = d.intern_atom("_NET_WM_PID")
    best = None
    for window in d.screen().root.query_tree().children:
        try:
            if window.get_attributes().map_state != X.IsViewable:
                continue
            prop = window.get_full_property(atom, X.AnyPropertyType)
            if not prop or list(prop.value) != [pid]:
                continue
            g = window.get_geometry()
            if not best or g.width * g.height > best[1]:
                best = (window.id, g.width * g.height)
        except Exception:  # noqa: BLE001 - a window that goes meanwhile
            pass
    return best[0] if best else None


def make_media(args, home):
    """The media to add, copied into the library's folders and dated an hour back."""
    adds = []
    for kind, source, folder in (("photo", args.photo, "Pictures"), ("movie", args.movie, "Videos"),
                                 ("music", args.song, "Music")):
        if not source:
            continue
        target = home / folder / Path(source).name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(source, target)
        past = time.time() - 3600
        os.utime(target, (past, past))
        adds.append(f"{kind}:{target if kind == 'music' else target.name}")
    return adds


def run_once(args, number, work):
    root = work / f"run{number}"
    env = scratch_environment(root, args.build, 0, None, "xcb", False, args.slower, "en", None,
                              None)
    adds = make_media(args, root / "home")
    env.update({"DISPLAY": args.display_name, "LUMVIK_DRIVE_ACTIVITY": "export",
                "LUMVIK_DRIVE_TEMPLATE": str(args.template),
                "LUMVIK_DRIVE_QUALITY": args.quality, "LUMVIK_DRIVE_ADD": ",".join(adds)})
    pinned = ["taskset", "-c", args.cpus] if args.cpus else []
    out = root / "stdout"
    with open(out, "wb") as stdout, open(root / "stderr", "wb") as stderr:
        process = subprocess.Popen(pinned + [str(args.build / "app/lumvik")], env=env,
                                   stdout=stdout, stderr=stderr)
    pinger = None
    kept = True
    try:
        d = xdisplay.Display(args.display_name)
        if not wait_until(lambda: "activity begins" in first_lines(out)
                          or process.poll() is not None, 300, 0.05):
            return None, f"the activity never began [{root}]"
        window = main_window(d, process.pid)
        if not window:
            return None, f"no window [{root}]"
        pinger = Pinger(args.display_name, window, process.pid)
        pinger.start()
        lines = wait_until(lambda: (lambda l: l if "share shown" in l else None)(first_lines(out))
                           if process.poll() is None else {"ended": 0}, 900, 0.1)
        if not lines or "share shown" not in lines:
            return None, f"no share screen (status {process.poll()}) [{root}]"
        time.sleep(0.3)  # the last pings' answers
        pinger.stop = True
        pinger.join()
        begun, chosen = lines["activity begins"], lines["export chosen"]
        start_stall, start_at = pinger.longest_wait(begun, lines["progress running"])
        export_stall, export_at = pinger.longest_wait(begun, lines["share shown"])
        # What the GUI thread did in the longest stall: ran, or waited for a CPU; the rest it
        # slept (waited for another thread, or the X server).
        ran, queued = pinger.gui_thread(export_at, export_at + export_stall)
        result = {"start-stall-s": start_stall,
                  # when it began, from the tap on the quality (before it: the export button)
                  "start-stall-at-s": start_at - chosen,
                  "export-stall-s": export_stall,
                  "export-stall-at-s": export_at - chosen,
                  "stall-ran-s": ran, "stall-queued-s": queued,
                  "start-s": lines["progress running"] - chosen,
                  "export-s": lines["share shown"] - chosen,
                  "load": os.getloadavg()[0], "chosen-at": chosen}
        probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                "stream=width,height", "-of", "csv=p=0",
                                str(root / "documents/result.mov")], capture_output=True, text=True)
        result["movie"] = probe.stdout.strip().replace(",", "x") or "none"
        kept = False
        return result, None
    finally:
        if pinger:
            pinger.stop = True
        if process.poll() is None:
            process.kill()
            process.wait()
        if not kept:
            shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cpus", default="0", help="taskset's list for the program ('' for all)")
    parser.add_argument("--template", type=int, default=1)
    parser.add_argument("--quality", default="2048")
    parser.add_argument("--photo")
    parser.add_argument("--movie")
    parser.add_argument("--song")
    parser.add_argument("--display", type=int, default=0)
    parser.add_argument("--slower", type=int, default=1,
                        help="a factor on the plugin's step limits, for a loaded CPU")
    args = parser.parse_args()
    args.build = Path(args.build).resolve()
    for needed in ("app/lumvik", "tests/app/program/plugins/generic/liblumvik_drive.so"):
        if not (args.build / needed).exists():
            print(f"missing {args.build / needed}: build lumvik and lumvik_drive", file=sys.stderr)
            return 2
    server, args.display_name = start_display(args.display, 500)
    work = Path(tempfile.mkdtemp(prefix="lumvik-export-start-"))
    try:
        if not args.display_name:
            return 1
        results = []
        for n in range(args.runs):
            result, problem = run_once(args, n, work)
            if problem:
                print(f"run {n + 1}: {problem}", flush=True)
                continue
            results.append(result)
            print(f"run {n + 1}: " + " ".join(
                f"{k} {v:.3f}" if isinstance(v, float) else f"{k} {v}" for k, v in result.items()),
                flush=True)
        for key in ("start-stall-s", "export-stall-s", "stall-ran-s", "stall-queued-s", "start-s",
                    "export-s", "load"):
            print(f"{key}-min-median-max: {spread([r[key] for r in results])}")
        return 0 if len(results) == args.runs else 1
    finally:
        server.terminate()
        server.wait()
        if len(results) == args.runs:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
