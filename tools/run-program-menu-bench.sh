#!/usr/bin/env bash
# The program menu's cost with many user presets (bench/ProgramMenuBenchmark.cpp) on a display
# server of its own. Arguments go to the benchmark: [count...] (200 2000 8000 by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"
exec bash "$root/tools/run-on-test-display.sh" "$build_dir" "-screen 0 1920x1080x24" \
    "$build_dir/bench/orlune_program_menu_bench" "$@"
