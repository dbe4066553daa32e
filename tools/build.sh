#!/usr/bin/env bash
# Installs the dependencies, builds the plug-ins and installs them into ~/.vst3 and ~/.vst.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/tools/install-deps.sh"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$root/out" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/out" --target Tarnwick4_VST3 Tarnwick4_VST

artefacts="$root/out/Tarnwick4_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Tarnwick 4.vst3"
cp -R "$artefacts/VST3/Tarnwick 4.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Tarnwick 4.so" "$HOME/.vst/"

echo "Installed: $HOME/.vst3/Tarnwick 4.vst3 and $HOME/.vst/Tarnwick 4.so"
