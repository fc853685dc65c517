#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"

bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh"
# The editor's tests open real windows and use the mouse: give them a display server. Every
# test process that loads the plug-in connects to it at start, and by default the server resets
# whenever its last client leaves; one run lost such a process to SIGPIPE at its start while
# clients came and went. A DAW's display never resets between two plug-ins: neither does this.
bash "$root/tools/run-on-test-display.sh" "$build_dir" "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$build_dir" --output-on-failure -j "${ORLUNE_JOBS:-$(nproc)}"
