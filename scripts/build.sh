#!/usr/bin/env bash
# Sets up, then configures and builds into build/ (an installation folder with build/ஸெவோ).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${ZELVO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja ${ZELVO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
