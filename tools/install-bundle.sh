#!/usr/bin/env bash
# Copies the built plug-in bundle into a VST3 folder, ~/.vst3 unless another is given,
# replacing whatever bundle of that name is there. The build itself never installs.
#
#   tools/install-bundle.sh [folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ORLUNE_BUILD_DIR:-$root/build}"
built="$build_dir/Orlune_artefacts/Release/VST3/Orlune.vst3"
vst3_dir="${1:-$HOME/.vst3}"
installed="$vst3_dir/Orlune.vst3"

if [ ! -d "$built" ]; then
    echo "install-bundle: no built bundle at $built (build first: bash tools/build.sh)" >&2
    exit 1
fi

mkdir -p "$vst3_dir"

# Copied beside the old bundle first, so that a failed copy leaves the old one in place.
staging="$(mktemp -d "$vst3_dir/.Orlune.vst3.XXXXXX")"
trap 'rm -rf "$staging"' EXIT
cp -R "$built" "$staging/Orlune.vst3"
rm -rf "$installed"
mv "$staging/Orlune.vst3" "$installed"

echo "installed $installed"
