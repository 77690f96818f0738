#!/usr/bin/env bash
# Sets up, builds, and runs the compiler on the default program examples/முதன்மை.ஸெல்வோ.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/examples"
exec "${ZELVO_BUILD_DIR:-$root/build}/ஸெவோ" "$@"
