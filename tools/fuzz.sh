#!/usr/bin/env bash
# Builds the state fuzzer with clang (juce_core and juce_data_structures only, under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it on the committed corpus for a while: tools/fuzz.sh [seconds, default 1800].
# Fails on any crash, sanitizer report, leak or input that takes longer than a second (a host restoring it would
# stall). New inputs that reach new code go to out-fuzz/corpus; an input that fails lands in out-fuzz/artifacts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-1800}"

export CCACHE_BASEDIR="$root"
CC=clang-14 CXX=clang++-14 cmake -S "$root/tests/fuzz" -B "$root/out-fuzz" -G Ninja >/dev/null
cmake --build "$root/out-fuzz"

# The committed corpus stays as it is; the run works on a copy.
work="$root/out-fuzz/corpus"
mkdir -p "$work" "$root/out-fuzz/artifacts"
cp "$root/tests/fuzz/corpus/"* "$work/"

echo "=== State fuzzer: $seconds s on $(ls "$work" | wc -l) inputs"
log="$root/out-fuzz/last-run.log"
status=0
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$root/out-fuzz/state_fuzzer" "$work" \
    -dict="$root/tests/fuzz/state.dict" \
    -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$root/out-fuzz/artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?

# Everything but the progress lines and the dictionary libFuzzer suggests: the figures, and any report in full.
sed -e '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' "$log" |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' || true
echo "=== State fuzzer: $(ls "$work" | wc -l) inputs in the corpus after the run; exit status $status"
exit "$status"
