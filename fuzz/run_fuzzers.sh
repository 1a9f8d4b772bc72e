#!/usr/bin/env bash
# Builds the libFuzzer targets of this folder with clang and runs each one for
# SECONDS (default 30) on a fresh copy of its seed corpus, so that nothing the
# fuzzers generate ends up in the repository. Exits non-zero when any target
# finds a crash, a leak, a timeout or an out-of-memory; the failing input is
# kept under the build folder's artifacts/.
#
#   fuzz/run_fuzzers.sh [SECONDS]
#
# Needs clang-14 and libclang-rt-14-dev (Debian), plus cmake and qt6-base-dev.
# The build folder is $QUORVEL_FUZZ_BUILD, by default build-fuzz/ at the top
# of the repository.
set -euo pipefail

seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${QUORVEL_FUZZ_BUILD:-$root/build-fuzz}
cxx=${QUORVEL_FUZZ_CXX:-clang++-14}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quorvel_fuzzers -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$build/artifacts
mkdir -p "$artifacts"

# target, dictionary, longest input: enough for a few rows, games or lines.
targets=(
  "fuzz_rating_list rating_list 8192"
  "fuzz_bayeselo_convert bayeselo 8192"
  "fuzz_anchors_file anchors 4096"
  "fuzz_pgn_tag pgn 512"
  "fuzz_pgn_scan pgn 4096"
  "fuzz_pgn_games pgn 8192"
)

failed=()
for entry in "${targets[@]}"; do
  read -r name dict max_len <<<"$entry"
  corpus=$work/corpus-$name
  cp -r "$here/corpus/$name" "$corpus"
  log=$work/$name.log
  echo "== $name: ${seconds}s"
  status=0
  UBSAN_OPTIONS=print_stacktrace=1 "$build/$name" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -dict="$here/dict/$dict.dict" -artifact_prefix="$artifacts/$name-" \
    -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  if [[ $status -ne 0 ]]; then
    tail -n 60 "$log"
    echo "== $name FAILED (exit $status); input kept in $artifacts"
    failed+=("$name")
  else
    echo "== $name ok: ${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}"
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
