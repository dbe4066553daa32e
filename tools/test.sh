#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite, the editor and display tests on a
# virtual X display with Mesa's software OpenGL.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/tools/install-deps.sh"

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$root/out" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/out"

# A private X display for this run, gone when the script ends.
display_number=$((100 + RANDOM % 800))
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display_number" ] && break
    sleep 0.1
done
export DISPLAY=":$display_number"
export LIBGL_ALWAYS_SOFTWARE=1

cd "$root/out"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
