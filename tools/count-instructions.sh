#!/usr/bin/env bash
# Counts the instructions per stereo sample of a fixed render under callgrind, for the
# baseline (JUCE's 2x oversampler around its ladder) and for each case asked for, and
# prints each case's ratio to the baseline. Counts do not depend on the machine's load.
#
#   tools/count-instructions.sh [CASE...]
#
# CASE is a factory program by its index in the program table, 0..36, as the benchmark's
# case names count them (Program/00_Init; the panel shows each program one higher, 1 INIT),
# all-mod (every modulation source), a case name from `build/bench/orlune_render_cost --list`,
# or all (every program and all-mod).
# Without a case it counts the Init program. ORLUNE_JOBS runs that many counts at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"
jobs="${ORLUNE_JOBS:-1}"

bash "$root/tools/install-tool-deps.sh"

if [ -f "$build_dir/CMakeCache.txt" ]; then
    cmake --build "$build_dir" --target orlune_render_cost -j "${ORLUNE_JOBS:-$(nproc)}" >/dev/null
else
    bash "$root/tools/build.sh" >/dev/null
fi
render="$build_dir/bench/orlune_render_cost"

cases=("$@")
[ ${#cases[@]} -eq 0 ] && cases=(0)
if [ "${cases[0]}" = all ]; then
    cases=($(seq 0 36) all-mod)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Writes "<name> <instructions per stereo sample>" to $work/<slot>.
count() {
    local slot="$1" name="$2" out="$work/$1.callgrind"
    valgrind --tool=callgrind --toggle-collect='*renderMeasuredBlocks*' --callgrind-out-file="$out" \
             "$render" "$name" >"$work/$slot.txt" 2>"$work/$slot.log" || true
    local samples resolved
    samples="$(sed -n 's/^measured stereo samples: //p' "$work/$slot.txt")"
    resolved="$(sed -n 's/^case: //p' "$work/$slot.txt")"
    if [ -z "$samples" ]; then
        echo "count-instructions: the render of '$name' failed:" >&2
        cat "$work/$slot.log" >&2
        return 1
    fi
    local total
    total="$(sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$out" | head -n 1)"
    awk -v n="$resolved" -v t="$total" -v s="$samples" 'BEGIN { printf "%s %.1f\n", n, t / s }' > "$work/$slot"
}

names=(baseline "${cases[@]}")
pids=()
for i in "${!names[@]}"; do
    count "$i" "${names[$i]}" &
    pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ "$status" -eq 0 ] || exit 1

base="$(awk '{ print $2 }' "$work/0")"
printf '%-40s %14s %8s\n' case instr/sample "x base"
for i in "${!names[@]}"; do
    read -r name value < "$work/$i"
    printf '%-40s %14.1f %8.2f\n' "$name" "$value" "$(awk -v v="$value" -v b="$base" 'BEGIN { print v / b }')"
done
