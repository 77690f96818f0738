#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need. Idempotent:
# when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build python3
  llvm-22-dev llvm-22-tools clang-22 lld-22
  libzstd-dev zlib1g-dev
  libgtest-dev
  libgc-dev
  # The web road: the runtime is built with emcc; browser tests drive chromium,
  # whose Tamil text needs the Noto fonts.
  emscripten nodejs chromium fonts-noto-core
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# Some Node.js builds carry npm themselves; Debian's splits it out.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: run as root to install packages" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, pinned by its lockfile; reinstalled only when the
# lockfile changes. It drives Debian's chromium and downloads no browser.
browser_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/browser" && pwd)"
if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.zelvo-installed-lock"; then
  echo "setup: installing the browser tests' packages"
  (cd "$browser_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
  cp "$browser_tests/package-lock.json" "$browser_tests/node_modules/.zelvo-installed-lock"
fi
