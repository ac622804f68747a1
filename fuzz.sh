#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each for the given seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
seconds="${1:-60}"
dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_FUZZ=ON >/dev/null
cmake --build "$dir" --target veltrane_fuzz_targets
# Undefined behaviour is a finding, not a note in the log.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for target in "$dir"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  # A target with a dictionary (the record keys of the files it reads) gets it.
  dict="fuzz/dicts/${name#fuzz_}.dict"
  options=()
  [ -f "$dict" ] && options+=("-dict=$dict")
  echo "== $name for ${seconds}s" >&2
  "$target" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" "$corpus" $seeds || status=1
done
exit $status
