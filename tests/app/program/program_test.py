#!/usr/bin/env python3
"""Runs the real lumvik program, driven through its widgets by the lumvikdrive plugin, and checks
how it ended: exit status 0, no sanitizer or allocator report in its output, and the saved
projects file holding the edits of every round (and none of the thrown-away ones).

Each run gets a scratch home, XDG folders and documents folder; the documents folder starts with
one saved project whose background names a missing file, for the failing export, and the home's
Pictures and Videos folders a photo and a short movie made here, which the tour adds through
Media."""

import argparse
import os
import plistlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# What a sanitizer, the C library's allocator checks or a crash print.
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "ThreadSanitizer",
           "double free", "corrupted", "malloc(): ", "free(): ", "Segmentation")

BROKEN_PROJECT = {
    "bgArray": [{
        "mediaType": "bg", "atTime": "0", "duration": "3", "maxContent": "1",
        "minContent": "1", "layerIndex": "0",
        "contents": [{"contentType": "video", "fileName": "missing-background.mov",
                      "assetStart": "0", "assetDuration": "3"}],
    }],
    "mediaArray": [], "textArray": [], "musicArray": [],
    "ratioIndex": "0", "createTime": "2026-01-01",
}


# The interface language of a run: the locale the program reads it from.
LOCALES = {"en": "C.UTF-8", "ar": "ar_EG.UTF-8"}


def kept_text(round_):
    return f"Kept in round {round_}"


def dropped_text(round_):
    return f"Dropped in round {round_}"


def scratch_environment(root, build, rounds, shots, platform, trace, slower, language,
                        round_window, ending):
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("XDG_", "LUMVIK_", "QT_"))}
    home = root / "home"
    folders = {"HOME": home, "XDG_CONFIG_HOME": home / ".config",
               "XDG_DATA_HOME": home / ".local/share", "XDG_CACHE_HOME": home / ".cache",
               "XDG_STATE_HOME": home / ".local/state", "XDG_RUNTIME_DIR": root / "runtime",
               "LUMVIK_DOCUMENTS": root / "documents", "TMPDIR": root / "tmp"}
    for name, folder in folders.items():
        folder.mkdir(parents=True, exist_ok=True)
        env[name] = str(folder)
    (root / "runtime").chmod(0o700)
    env.update({
        "LANG": LOCALES[language], "LANGUAGE": language, "LC_ALL": LOCALES[language],
        "LUMVIK_RESOURCES": str(build / "resources"),
        "QT_PLUGIN_PATH": str(build / "tests/app/program/plugins"),
        "QT_QPA_GENERIC_PLUGINS": "lumvikdrive",
        "QT_QPA_PLATFORM": platform,
        "LUMVIK_DRIVE_ROUNDS": str(rounds),
        "LUMVIK_DRIVE_PROJECTS": "1",
        "LUMVIK_DRIVE_BROKEN": "0",
    })
    # A sanitized program names the options it needs itself; they are given here as well, ahead
    # of the caller's own, for a program built before it did: the web engine frees objects
    # through a pointer of another size, and the GPU driver and the web engine keep allocations
    # for the process's life.
    env["ASAN_OPTIONS"] = "new_delete_type_mismatch=0:detect_leaks=0:" + env.get("ASAN_OPTIONS", "")
    if shots:
        env["LUMVIK_DRIVE_SHOTS"] = str(shots)
    if trace:
        env["LUMVIK_DRIVE_TRACE"] = "1"
    if slower > 1:
        env["LUMVIK_DRIVE_SLOWER"] = str(slower)
    if round_window:
        env["LUMVIK_DRIVE_ROUND_WINDOW"] = round_window
    if ending:
        env["LUMVIK_DRIVE_END"] = ending
    return env


def seed_documents(documents):
    with open(documents / "projects", "wb") as out:
        plistlib.dump([BROKEN_PROJECT], out, fmt=plistlib.FMT_XML)


def texts_of(project):
    return [layer.get("text", "") for layer in project.get("textArray", [])
            if isinstance(layer, dict)]


# The library's files the tour adds through Media, made for each run.
LIBRARY_PHOTO = "Pictures/tour-photo.jpg"
LIBRARY_MOVIE = "Videos/tour-movie.mp4"


def make_library(home):
    """A photo and a two-second movie with sound in the home's picture and video folders, dated
    an hour back (settled, as a file long on disk is)."""
    sources = {
        LIBRARY_PHOTO: ["-f", "lavfi", "-i", "testsrc=s=640x480", "-frames:v", "1"],
        LIBRARY_MOVIE: ["-f", "lavfi", "-i", "testsrc=s=320x240:r=25:d=2", "-f", "lavfi",
                        "-i", "sine=f=440:d=2", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                        "-c:a", "aac", "-shortest"],
    }
    past = time.time() - 3600
    for name, arguments in sources.items():
        target = home / name
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["ffmpeg", "-v", "error", "-y", *arguments, str(target)], check=True)
        os.utime(target, (past, past))


def sticker_layers(project):
    return [layer for layer in project.get("mediaArray", [])
            if isinstance(layer, dict) and layer.get("mediaType") == "sticker"]


def first_content(layer):
    contents = layer.get("contents", [])
    return contents[0] if contents and isinstance(contents[0], dict) else {}


def added_media(project, documents):
    """The kinds of content of the layers added through Media: drawn as stickers are, with a
    file of their own in the documents folder."""
    return sorted(first_content(layer).get("contentType", "") for layer in sticker_layers(project)
                  if (documents / first_content(layer).get("fileName", "")).is_file())


def stickers_of(project, documents=None):
    return sum(1 for layer in sticker_layers(project)
               if documents is None
               or not (documents / first_content(layer).get("fileName", "")).is_file())


def template_stickers(resources):
    """The shipped templates' sticker counts by their preview movie's name."""
    with open(resources / "AppData.plist", "rb") as catalogue:
        categories = plistlib.load(catalogue).get("templates", [])
    return {template.get("thumbVideo"): stickers_of(template)
            for category in categories for template in category.get("templates", [])
            if isinstance(template, dict)}


def check_projects(documents, resources, rounds):
    """The problems with the saved list, one line each."""
    try:
        with open(documents / "projects", "rb") as stored:
            projects = plistlib.load(stored)
    except Exception as error:  # any unreadable list is a failure to report, not a crash
        return [f"the projects file cannot be read: {error}"]
    problems = []
    if not isinstance(projects, list):
        return ["the projects file does not hold a list"]
    if len(projects) != 1 + rounds:
        problems.append(f"the projects file holds {len(projects)} projects, not {1 + rounds}")
    texts = [text for project in projects if isinstance(project, dict)
             for text in texts_of(project)]
    shipped = template_stickers(resources)
    for round_ in range(1, rounds + 1):
        kept = [project for project in projects
                if isinstance(project, dict) and kept_text(round_) in texts_of(project)]
        if not kept:
            problems.append(f"the text typed in round {round_} was not saved (or its "
                            f"deletion, undone, was)")
        elif stickers_of(kept[0], documents) != shipped.get(kept[0].get("thumbVideo"), -2) + 1:
            problems.append(f"the sticker added in round {round_} was not saved")
        # The first round adds the library's photo and movie through Media.
        if kept and added_media(kept[0], documents) != (["photo", "video"] if round_ == 1 else []):
            problems.append(f"the photo and movie added through Media in round {round_} were "
                            f"not saved as such: {added_media(kept[0], documents)}")
        if dropped_text(round_) in texts:
            problems.append(f"the text thrown away in round {round_} was saved")
    backgrounds = [content.get("fileName") for project in projects if isinstance(project, dict)
                   for layer in project.get("bgArray", []) for content in layer.get("contents", [])]
    if "missing-background.mov" not in backgrounds:
        problems.append("the project with the missing background is gone")
    return problems


def backtrace_of_hung(group, out):
    """Every thread's backtrace of the hung program, into out, when gdb is there."""
    listing = subprocess.run(["ps", "-o", "pid=,comm=", "-g", str(group)],
                             capture_output=True, text=True).stdout
    pids = [line.split()[0] for line in listing.splitlines() if line.split()[1:] == ["lumvik"]]
    if not pids or not shutil.which("gdb"):
        return
    with open(out, "w") as trace:
        subprocess.run(["gdb", "-q", "-batch", "-p", pids[0], "-ex", "thread apply all bt 30"],
                       stdout=trace, stderr=subprocess.STDOUT, timeout=300)


# What the driver prints as it ends the program instead of closing its window.
ENDING = "lumvik-drive: ending the program"


def kill_display(group):
    """Kills the X server of the run's process group (the one xvfb-run started)."""
    listing = subprocess.run(["ps", "-o", "pid=,comm=", "-g", str(group)],
                             capture_output=True, text=True).stdout
    for line in listing.splitlines():
        if line.split()[1:] == ["Xvfb"]:
            os.kill(int(line.split()[0]), signal.SIGKILL)


def wait_for_end(process, stdout, timeout, after_close, ending):
    """The exit status, or None when the run hung: it did not end within timeout seconds, or
    within after_close seconds of the driver closing the window (or ending the program; on
    ending "display", its X server is killed then). A hung run is stopped."""
    started = time.monotonic()
    closed = None
    while True:
        try:
            return process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            pass
        now = time.monotonic()
        said = stdout.read_text(errors="replace") if closed is None else ""
        if closed is None and ("close the window: ok" in said or ENDING in said):
            closed = now
            if ending == "display" and ENDING in said:
                kill_display(process.pid)
        if now - started > timeout or (closed is not None and now - closed > after_close):
            break
    backtrace_of_hung(process.pid, stdout.parent / "hang-backtraces")
    os.killpg(process.pid, signal.SIGABRT)
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    return None


def command_for(args, program):
    # Only the program is held to the CPUs given, not its display.
    pinned = ["taskset", "-c", args.cpus] if args.cpus else []
    if args.gdb:
        return pinned + ["gdb", "-q", "-batch", "-ex", "set pagination off", "-ex", "run",
                         "-ex", "thread apply all bt 25", "--args", str(program)]
    return pinned + [str(program)]


def run_once(args, build, program, run):
    root = Path(tempfile.mkdtemp(prefix="lumvik-program-"))
    shots = Path(args.shots) / f"run{run}" if args.shots else None
    slower = args.slower or 1
    env = scratch_environment(root, build, args.rounds, shots, args.platform, args.trace, slower,
                              args.language, args.round_window, args.end)
    if args.junk:
        # A use after free then reads junk instead of what was there.
        env["GLIBC_TUNABLES"] = "glibc.malloc.perturb=165"
    seed_documents(root / "documents")
    make_library(Path(env["HOME"]))
    command = command_for(args, program)
    if args.platform == "xcb":
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {args.screen}x24"] + command
    started = time.monotonic()
    with open(root / "stdout", "wb") as out, open(root / "stderr", "wb") as err:
        process = subprocess.Popen(command, env=env, stdout=out, stderr=err,
                                   start_new_session=True)
        status = wait_for_end(process, root / "stdout", args.timeout, 60 * slower, args.end)
    seconds = time.monotonic() - started
    stdout = (root / "stdout").read_text(errors="replace")
    stderr = (root / "stderr").read_text(errors="replace")

    problems = []
    # SIGTERM ends it with 128 + 15, the display's loss with 1.
    expected = {None: 0, "signal": 143, "display": 1}[args.end]
    if status is None:
        problems.append("the program hung: it did not end in time (after the window closed, "
                        "it has a minute)")
    elif status != expected:
        problems.append(f"exit status {status}")
    for line in stderr.splitlines():
        if any(report in line for report in REPORTS) or line.startswith("lumvik-drive: FAILED"):
            problems.append(f"output: {line.strip()}")
    if args.end and ENDING not in stdout:
        problems.append("the tour did not reach the program's end")
    elif not args.end and not any("close the window: ok" in line for line in stdout.splitlines()):
        problems.append("the tour did not reach the window's close")
    if not problems or status == expected:
        problems += check_projects(root / "documents", build / "resources", args.rounds)

    notes = [line.split("NOTE: ", 1)[1] for line in stdout.splitlines() if " NOTE: " in line]
    if args.strict:
        problems += notes
        notes = []
    verdict = "passed" if not problems else "FAILED"
    junk = ", junk-filled memory" if args.junk else ""
    cpus = f", CPUs {args.cpus}" if args.cpus else ""
    window = f", round {args.round_window.replace(':', ' in a window of ')}" \
        if args.round_window else ""
    ended = f", ended by {args.end}" if args.end else ""
    print(f"run {run}: {verdict} in {seconds:.0f} s ({args.rounds} rounds, {args.platform} "
          f"{args.screen}, {args.language}{junk}{cpus}{window}{ended})",
          flush=True)
    for problem in problems:
        print(f"  {problem}", flush=True)
    for note in sorted(set(notes)):
        print(f"  note: {note}", flush=True)
    if problems or args.verbose:
        print(f"  scratch folder kept: {root}", flush=True)
        tail = "\n".join(stderr.splitlines()[-60:])
        print("  --- last lines of the program's standard error ---\n" + tail, flush=True)
        if args.gdb:
            print("  --- standard output (gdb) ---\n" + "\n".join(stdout.splitlines()[-120:]))
        if (root / "hang-backtraces").exists():
            print(f"  backtraces of the hung program: {root / 'hang-backtraces'}")
    else:
        shutil.rmtree(root, ignore_errors=True)
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the build folder (with app/lumvik and the plugin)")
    parser.add_argument("--rounds", type=int, default=2, help="rounds in one run of the program")
    parser.add_argument("--repeat", type=int, default=1, help="runs of the program in a row")
    parser.add_argument("--program", help="another lumvik binary to drive (e.g. a sanitized one)")
    parser.add_argument("--platform", choices=("xcb", "offscreen"), default="xcb",
                        help="xcb runs under Xvfb (the tutorial's web view wants a display)")
    parser.add_argument("--timeout", type=int, default=1500, help="seconds before a run is a hang")
    parser.add_argument("--shots", help="a folder for the driver's screenshots")
    parser.add_argument("--slower", type=int, default=0,
                        help="a factor on the driver's waits (for a sanitized program)")
    parser.add_argument("--screen", default="1280x900",
                        help="the size of the X screen (xcb), e.g. 1366x768")
    parser.add_argument("--language", choices=sorted(LOCALES), default="en",
                        help="the interface language of the run")
    parser.add_argument("--round-window", metavar="ROUND:WxH",
                        help="walk that round with the window at that size (as a smaller screen "
                             "opens it), e.g. 2:1180x720 for a 1366x768 screen's")
    parser.add_argument("--trace", action="store_true", help="the driver names what each click hits")
    parser.add_argument("--gdb", action="store_true", help="run under gdb, print backtraces")
    parser.add_argument("--junk", action="store_true",
                        help="the C library's allocator fills freed and fresh memory with junk")
    parser.add_argument("--strict", action="store_true",
                        help="what the tour went around (its notes) fails the run too")
    parser.add_argument("--cpus",
                        help="run the program on these CPUs only (taskset's list, e.g. 0)")
    parser.add_argument("--end", choices=("signal", "display"),
                        help="after the rounds, give a template copy a sticker (saved at once) and "
                             "end the program by SIGTERM or by killing its X server, instead of "
                             "closing its window: the copy must not be saved")
    parser.add_argument("--keep-going", action="store_true", help="go on after a failed run")
    parser.add_argument("--verbose", action="store_true", help="keep and show every run")
    args = parser.parse_args()

    build = Path(args.build).resolve()
    program = Path(args.program).resolve() if args.program else build / "app/lumvik"
    plugin = build / "tests/app/program/plugins/generic/liblumvik_drive.so"
    for needed in (program, plugin, build / "resources/AppData.plist"):
        if not needed.exists():
            print(f"missing {needed}: build the targets lumvik and lumvik_drive first",
                  file=sys.stderr)
            return 2
    if args.round_window and not re.fullmatch(r"\d+:\d+x\d+", args.round_window):
        print(f"--round-window {args.round_window}: give ROUND:WxH, e.g. 2:1180x720",
              file=sys.stderr)
        return 2
    if args.cpus and not shutil.which("taskset"):
        print("taskset is missing (package util-linux)", file=sys.stderr)
        return 2
    if args.end == "display" and args.platform != "xcb":
        print("--end display needs --platform xcb", file=sys.stderr)
        return 2
    if args.platform == "xcb" and not shutil.which("xvfb-run"):
        print("xvfb-run is missing (packages xvfb and xauth)", file=sys.stderr)
        return 2

    passed = 0
    for run in range(1, args.repeat + 1):
        if run_once(args, build, program, run):
            passed += 1
        elif not args.keep_going:
            break
    print(f"{passed} of {args.repeat} runs passed", flush=True)
    return 0 if passed == args.repeat else 1


if __name__ == "__main__":
    sys.exit(main())
