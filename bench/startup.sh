#!/usr/bin/env bash
# Start-up benchmark: runs lumvik-startup-bench with no saved projects and with N (default 200)
# generated ones, each in a scratch documents folder, and prints its figures for both.
# Usage: bench/startup.sh [BUILD_DIR] [N]
set -euo pipefail
build=${1:-build}
count=${2:-200}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/none" "$scratch/many"
"$build/bench/lumvik-bench" make-projects "$scratch/many/projects" "$count" 10 >/dev/null
for folder in none many; do
    echo "# $folder"
    LUMVIK_DOCUMENTS="$scratch/$folder" "$build/bench/lumvik-startup-bench"
done
