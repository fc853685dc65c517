#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"

bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh"
# The editor's tests open real windows and use the mouse: give them a display server.
xvfb-run -a ctest --test-dir "$build_dir" --output-on-failure -j "${ORLUNE_JOBS:-$(nproc)}"
