#!/usr/bin/env bash
# The editor's CPU use in a real window (bench/EditorCpuBenchmark.cpp) on a display server
# of its own. Arguments go to the benchmark: [seconds] [case...].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"
exec bash "$root/tools/run-on-test-display.sh" "$build_dir" "-screen 0 1920x1080x24" \
    "$build_dir/bench/orlune_editor_cpu_bench" "$@"
