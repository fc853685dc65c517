#!/usr/bin/env bash
# Installs what is needed, builds everything (the plug-in, the tools, the tests and the
# benchmarks), copies the bundle into ~/.vst3, then renders the generated drum loop through
# the installed bundle with factory programs into out/, with a picture of the editor's
# front panel.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"
vst3_dir="$HOME/.vst3"
bundle="$vst3_dir/Orlune.vst3"
out_dir="$root/out"
host_tool="$build_dir/tools/orlune-host"

# Programs to render, by the numbers the panel shows, and the render settings.
programs=(2 14 22 33) # a gate, an acid line, a formant and a drum program
rate=48000
bpm=120
bars=4

bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh"
bash "$root/tools/install-bundle.sh" "$vst3_dir"

mkdir -p "$out_dir"

dry="$out_dir/drums-dry.wav"
"$host_tool" signal --signal drums --out "$dry" --rate "$rate" --bpm "$bpm" --bars "$bars" > /dev/null
echo "dry loop: $dry"

for program in "${programs[@]}"; do
    name="$("$host_tool" programs | awk -v n="$program" '$1 == n { $1 = ""; sub(/^ +/, ""); print }')"
    slug="$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]' | tr -cs 'a-z0-9' '-' | sed 's/^-//; s/-$//')"
    out_file="$out_dir/$(printf '%02d' "$program")-${slug:-program}.wav"

    "$host_tool" render "$bundle" --in "$dry" --out "$out_file" --program "$program" \
        --bpm "$bpm" --block 512 --tail 1 > /dev/null
    echo "program $program ($name): $out_file"
done

panel="$out_dir/panel.png"
"$host_tool" panel --out "$panel" > /dev/null
echo "front panel: $panel"
