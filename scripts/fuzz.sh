#!/usr/bin/env bash
# Runs a fuzzer for a while (default 600 s) with AddressSanitizer and
# UndefinedBehaviorSanitizer: the front end by default, or the front end with the
# code generator up to module verification (FUZZ_TARGET=code_generator_fuzzer). New interesting inputs go to tests/fuzz/corpus;
# crashing inputs (crash-*, timeout-*, oom-*) and the workers' logs land in the
# ignored folder fuzz-artefacts/: move each input into tests/fuzz/regressions
# once it is fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
bash "$root/scripts/setup.sh"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 \
  -DZELVO_FUZZ=ON -DZELVO_SANITIZE=ON >/dev/null
target="${FUZZ_TARGET:-front_end_fuzzer}"
cmake --build "$build" --target "$target"
seeds="$(mktemp -d)"
find "$root/tests/golden" "$root/examples" -name '*.ஸெல்வோ' -exec cp {} "$seeds/" \;
python3 "$root/tests/fuzz/make_dictionary.py" > "$build/keywords.dict"
artefacts="$root/fuzz-artefacts"
mkdir -p "$artefacts"
# The workers write their logs into the current folder.
cd "$artefacts"
# Leaks are not findings: a coded error unwinds half-built LLVM objects that the
# real compiler never frees either, since it exits.
"$build/tests/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -detect_leaks=0 \
  -dict="$build/keywords.dict" -artifact_prefix="$artefacts/" -jobs="${FUZZ_JOBS:-4}" -workers="${FUZZ_JOBS:-4}" \
  "$root/tests/fuzz/corpus" "$seeds"
