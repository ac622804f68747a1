#!/usr/bin/env bash
# Installs what the build needs, builds the game with its tests and benchmarks, and runs every test.
#   ./test.sh             plain build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

dir=build
options=(-DCMAKE_BUILD_TYPE=Release -DVELTRANE_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DVELTRANE_TESTS=ON -DVELTRANE_SANITIZE=ON)
elif [ -n "${1:-}" ]; then
  echo "usage: ./test.sh [--sanitize]" >&2
  exit 2
fi

cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
