#!/usr/bin/env bash
# Starts Lumvik from a fresh Debian 12 checkout: installs the missing packages, builds the
# program into build/ and runs it. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "lumvik needs a display; without one, run it under Xvfb: xvfb-run -a -s \"-screen 0 1280x900x24\" scripts/run.sh" >&2
    exit 1
fi

scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lumvik
exec build/app/lumvik "$@"
