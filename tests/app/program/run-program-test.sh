#!/usr/bin/env bash
# Runs the program test: tests/app/program/run-program-test.sh BUILD_DIR [--rounds N]
# [--repeat M] [--platform xcb|offscreen] [--screen WxH] [--language en|ar] [--program LUMVIK] [--cpus LIST] [--shots DIR] [--gdb] [--valgrind]
# (see --help). The targets lumvik and lumvik_drive must be built in BUILD_DIR.
set -euo pipefail
exec python3 "$(dirname "$0")/program_test.py" "$@"
