#!/usr/bin/env bash
# Builds the compiler and runs every benchmark with hyperfine, printing each
# one's ratio against its references measured in the same run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
if ! command -v hyperfine >/dev/null; then
  apt-get install -y -q hyperfine >/dev/null
fi
python3 "$root/bench/compare.py" "$root" "$@"
