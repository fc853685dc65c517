#!/usr/bin/env bash
# Builds the plug-in, its tools and the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of their own (build-asan) and runs the test suite there. Any report from either
# sanitizer fails the test it happens in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_SANITIZER_BUILD_DIR:-$root/build-asan}"

bash "$root/tools/install-deps.sh"
ORLUNE_BUILD_DIR="$build_dir" bash "$root/tools/build.sh" -DORLUNE_SANITIZE=ON -DORLUNE_BUILD_BENCH=OFF

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}"
# The editor's tests open menus and dialogs, which need a display server that never resets,
# as in run-tests.sh.
bash "$root/tools/run-on-test-display.sh" "$build_dir" "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$build_dir" --output-on-failure -j "${ORLUNE_JOBS:-$(nproc)}"
