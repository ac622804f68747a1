#!/usr/bin/env bash
# Runs every fuzz target built in a build folder for the given seconds each, on its seeds and with
# its dictionary. Fails when a target finds a crash or undefined behaviour, and when the folder
# lacks a target that fuzz/ has a source for.
#   scripts/run-fuzz-targets.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
seconds="$2"
# Undefined behaviour is a finding, not a note in the log.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  target="$dir/fuzz/$name"
  if [ ! -x "$target" ]; then
    echo "== $name was not built in $dir" >&2
    status=1
    continue
  fi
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
