#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each for the given seconds (default 60).
#   ./fuzz.sh [SECONDS] [--quick]
# --quick builds without optimisation or debug information, which is enough to show that every
# target builds and runs (the check .ci/run makes) at a fraction of the build's time.
# Warnings are the gcc builds' to stop at; clang's own are not made errors here.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
seconds="${1:-60}"
dir=build-fuzz
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${2:-}" = "--quick" ]; then
  dir=build-fuzz-quick
  options=(-DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O0)
elif [ -n "${2:-}" ]; then
  echo "usage: ./fuzz.sh [SECONDS] [--quick]" >&2
  exit 2
fi
CXX=clang++ cmake -S . -B "$dir" -G Ninja "${options[@]}" -DVELTRANE_FUZZ=ON -DVELTRANE_WERROR=OFF >/dev/null
cmake --build "$dir" --target veltrane_fuzz_targets
./scripts/run-fuzz-targets.sh "$dir" "$seconds"
