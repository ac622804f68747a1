#!/usr/bin/env bash
# Builds and runs the benchmarks (Release). Arguments go to Google Benchmark,
# e.g. ./bench.sh --benchmark_filter=Save
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANE_TESTS=ON >/dev/null
cmake --build build --target veltrane-bench
exec ./build/bench/veltrane-bench "$@"
