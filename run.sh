#!/usr/bin/env bash
# Installs what the game needs, builds it (Release, in build/) and starts it.
# Arguments are passed to the game, e.g. ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target veltrane
exec ./build/veltrane "$@"
