#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite three times: an optimised build, then
# builds under AddressSanitizer with UndefinedBehaviorSanitizer and under ThreadSanitizer. Tests that need a screen
# run on a private virtual X display with Mesa's software OpenGL. The state reader's fuzzer runs for a minute.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/tools/install-deps.sh"

export CCACHE_BASEDIR="$root"
export CTEST_OUTPUT_ON_FAILURE=1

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

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"

# run_suite <build folder> <title> [cmake options...]
run_suite() {
    local dir="$root/$1" title="$2"
    shift 2
    echo "=== $title"
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
    (cd "$dir" && ctest --timeout 900 -j "$(nproc)")
}

run_suite out-asan "AddressSanitizer and UndefinedBehaviorSanitizer" \
    -DCMAKE_BUILD_TYPE=Release -DTARNWICK_SANITIZE=address,undefined
# About a minute of coverage-guided fuzzing of the state reader, also under ASan and UBSan; longer: tools/fuzz.sh.
"$root/tools/fuzz.sh" 60
run_suite out-tsan "ThreadSanitizer" \
    -DCMAKE_BUILD_TYPE=Release -DTARNWICK_SANITIZE=thread
run_suite out "Optimised build" \
    -DCMAKE_BUILD_TYPE=Release
