#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each for the given seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
seconds="${1:-60}"
dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_FUZZ=ON >/dev/null
cmake --build "$dir" --target veltrane_fuzz_targets
./scripts/run-fuzz-targets.sh "$dir" "$seconds"
