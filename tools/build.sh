#!/usr/bin/env bash
# Configures and builds the plug-in, tools, tests and benchmarks (Release).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"
jobs="${ORLUNE_JOBS:-$(nproc)}"

cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$build_dir" -j "$jobs"
