#!/usr/bin/env bash
# Builds and runs the loaders' libFuzzer harnesses (see `make fuzz`).
#   scripts/fuzz.sh BUILD_DIR SECONDS_PER_LOADER JOBS
set -euo pipefail
build="$1"
seconds="$2"
jobs="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="$root/tests/fuzz/corpus"
targets=()
for dir in "$corpus"/*/; do
  targets+=("fuzz_$(basename "$dir")")
done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
export RUNNER_ASSETS="$root/assets" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
failed=0
for dir in "$corpus"/*/; do
  name="$(basename "$dir")"
  scratch="$build/fuzz-corpus/$name"
  mkdir -p "$scratch"
  echo "== $name (${seconds}s)"
  # Crashing inputs land in the kept corpus, named by libFuzzer after their digest.
  if ! "$build/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$corpus/$name/" -print_final_stats=1 "$scratch" "$corpus/$name" \
      >"$build/fuzz-$name.log" 2>&1; then
    echo "   crashed: see $build/fuzz-$name.log; the input is kept in tests/fuzz/corpus/$name/"
    failed=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$name.log" | sed 's/^/   /' || true
done
exit "$failed"
