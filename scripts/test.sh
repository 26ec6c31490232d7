#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything into build/ and runs every test; then
# builds the fuzz target with clang into build-fuzz/ and replays its seeds.
#   scripts/test.sh [--sanitize address|thread] [CTEST ARGUMENTS...]
# --sanitize address builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test there; --sanitize thread builds into build-tsan/ with ThreadSanitizer and,
# unless CTest arguments say otherwise, runs the suites whose code runs on several threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

sanitize=""
if [[ "${1:-}" == "--sanitize" ]]; then
    sanitize="${2:-}"
    shift 2 || { echo "usage: scripts/test.sh [--sanitize address|thread] [ctest arguments]" >&2; exit 2; }
fi

scripts/install-packages.sh

build=build
case "$sanitize" in
    "") ;;
    address)
        build=build-asan
        # Leaks are looked for in every process that holds neither a GPU nor a web view; the
        # others say so themselves (__asan_default_options: the GPU library's turns leak
        # detection off, as the GL driver keeps its allocations for the process's life; a
        # process with a web view also lets the web engine free objects through a pointer of
        # another size, a habit of its own code). Leaks inside libraries we do not build are
        # suppressed by library, each with its reason.
        export ASAN_OPTIONS="abort_on_error=1:${ASAN_OPTIONS:-}"
        export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/tests/sanitizers/ubsan.supp:${UBSAN_OPTIONS:-}"
        ;;
    thread)
        build=build-tsan
        # Tests start ffmpeg and the benchmark tool as child processes: the child of a fork
        # from a threaded process execs at once, so it may start its own threads.
        # Qt, FFmpeg, Mesa and GLib are not built with ThreadSanitizer: their own locks are
        # invisible to it, so the C library calls they make (memmove, free) are not checked
        # either; every call made from our code still is.
        export TSAN_OPTIONS="ignore_noninstrumented_modules=1:die_after_fork=0:halt_on_error=1:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
        (($#)) || set -- -L "media|gpu|composition|photos|player|playback|editor|platform"
        ;;
    *) echo "scripts/test.sh: --sanitize takes address or thread, not '$sanitize'" >&2; exit 2 ;;
esac

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMVIK_SANITIZE="$sanitize"
cmake --build "$build" --parallel
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@")

# The fuzz target (fuzz/README.md) is built with clang in a tree of its own, so that its build
# cannot rot unseen, and its seeds are replayed once each: a few seconds, no fuzzing.
if [[ -z "$sanitize" ]]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLUMVIK_FUZZ=ON
    cmake --build build-fuzz --parallel --target project_list_fuzzer
    build-fuzz/fuzz/project_list_fuzzer fuzz/corpus/*
fi
