#!/usr/bin/env bash
# Runs the front-end fuzzer for a while (default 600 s) with AddressSanitizer and
# UndefinedBehaviorSanitizer. New interesting inputs go to tests/fuzz/corpus;
# crashing inputs land in the current folder as crash-* files: move each into
# tests/fuzz/regressions once it is fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
bash "$root/scripts/setup.sh"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 \
  -DZELVO_FUZZ=ON -DZELVO_SANITIZE=ON >/dev/null
cmake --build "$build" --target front_end_fuzzer
seeds="$(mktemp -d)"
find "$root/tests/golden" "$root/examples" -name '*.ஸெல்வோ' -exec cp {} "$seeds/" \;
python3 "$root/tests/fuzz/make_dictionary.py" > "$build/keywords.dict"
"$build/tests/front_end_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -dict="$build/keywords.dict" -jobs="${FUZZ_JOBS:-4}" -workers="${FUZZ_JOBS:-4}" \
  "$root/tests/fuzz/corpus" "$seeds"
