#!/usr/bin/env bash
# Runs a command on a display server of its own (xvfb-run) without leaving anything outside the
# build folder. The server listens only on Linux's abstract socket, so it makes no
# /tmp/.X11-unix. The programs the command starts keep their runtime and cache files in the
# build folder instead of the home folder: JUCE runs gsettings to read the desktop's scale and
# theme, whose dconf back end keeps a file in $XDG_RUNTIME_DIR (in ~/.cache/dconf when that is
# unset), and openbox logs into $XDG_CACHE_HOME.
#
#   tools/run-on-test-display.sh <build folder> <Xvfb options> <command> [arguments...]
set -euo pipefail
build_dir="$(cd "$1" && pwd)"  # absolute: the tests run in folders of their own
server_options="$2"
shift 2

export XDG_RUNTIME_DIR="$build_dir/xdg/runtime" XDG_CACHE_HOME="$build_dir/xdg/cache"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
exec xvfb-run -a -s "$server_options -nolisten unix" "$@"
