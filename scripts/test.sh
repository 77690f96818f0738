#!/usr/bin/env bash
# Sets up, builds, and runs every test (unit and golden) through ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
ctest --test-dir "${ZELVO_BUILD_DIR:-$root/build}" --output-on-failure -j "$(nproc)"
