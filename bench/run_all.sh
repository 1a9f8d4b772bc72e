#!/bin/bash
# bench/run_all.sh [--big] [--build DIR]
# Builds the benchmarks in Release in their own build folder (build-bench/ of
# the repository unless --build says otherwise), makes the data they need in a
# temporary folder, runs them all and prints one line per figure, each with
# the reference measured in the same run. --big adds the 1 GiB PGN figures
# (about 1.1 GB of free disk in the temporary folder for a minute or two).
# Every generated file is deleted at the end, also after a failure or Ctrl-C.
# JOBS sets the build parallelism (default 2); RUNS the repetitions of the
# shell-timed figures (default 5; each figure is the median).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=$repo/build-bench
big=0
while [ $# -gt 0 ]; do
    case $1 in
        --big) big=1 ;;
        --build) build=$2; shift ;;
        -h|--help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "usage: $0 [--big] [--build DIR]" >&2; exit 2 ;;
    esac
    shift
done
jobs=${JOBS:-2}
runs=${RUNS:-5}

data=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-bench.XXXXXX")
trap 'rm -rf "$data"' EXIT
trap 'exit 130' INT TERM

log=$data/log.txt
failed=0

# Runs a command quietly; on failure says so with the end of its output.
quiet() {
    if ! "$@" >"$log" 2>&1; then
        echo "FAILED: $*" >&2
        tail -n 20 "$log" >&2
        return 1
    fi
}

# Runs a benchmark program whose standard output is the figure lines; its
# standard error (Qt's notes about the offscreen platform) is kept out of them.
figures() {
    if ! "$@" 2>"$log"; then
        echo "FAILED: $*" >&2
        tail -n 20 "$log" >&2
        failed=1
    fi
}

now_us() { echo $(( $(date +%s%N) / 1000 )); }

# Median wall time in milliseconds of RUNS runs of a command whose output goes
# to a file: GNU grep stops at its first match when it writes to /dev/null.
median_ms() {
    local times=() i start
    for ((i = 0; i < runs; i++)); do
        start=$(now_us)
        "$@" >"$data/out.txt"
        times+=($(( $(now_us) - start )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "%.1f", $1 / 1000 }'
}

grep_tags() { LC_ALL=C grep -c -E '^\s*\[(White|Black)\s' "$1"; }
cat_file() { cat "$1" >/dev/null; }

# One line for the engine scan of FILE against grep and against reading it.
pgn_scan_line() {
    local file=$1 bytes scan grep_ms cat_ms rss names inner
    bytes=$(stat -c %s "$file")
    cat_file "$file"
    cat_ms=$(median_ms cat_file "$file")
    grep_ms=$(median_ms grep_tags "$file")
    scan=$(median_ms "$build/bench/bench_pgn_scan" "$file")
    last_scan_ms=$scan
    rss=$(awk '/^peak RSS:/ { print $3 }' "$data/out.txt")
    names=$(awk '/^names:/ { print $2 }' "$data/out.txt")
    inner=$(awk '/^time:/ { print $2 * 1000 }' "$data/out.txt")
    awk -v b="$bytes" -v s="$scan" -v g="$grep_ms" -v c="$cat_ms" \
        -v rss="$rss" -v names="$names" -v inner="$inner" 'BEGIN {
        mb = sprintf("%.0f", b / 1e6)
        printf "pgn scan, %s MB, %d names: %.1f ms (%.1f GB/s) vs grep %.1f ms: ratio %.2f; vs cat %.1f ms: ratio %.2f; the scan without its process start %.1f ms: ratio %.2f to grep\n",
            mb, names, s, b / s / 1e6, g, s / g, c, s / c, inner, inner / g
        printf "pgn scan peak RSS, %s MB: %s MiB (limit 64 MiB)\n", mb, rss
    }'
}

# One line for the tournament view's cross table of FILE against the engine
# scan of the same file (the scan's median is passed in, in ms).
cross_table_line() {
    local file=$1 scan=$2 cross rss games engines
    cross=$(median_ms "$build/bench/bench_tournament" "$file")
    rss=$(awk '/^peak RSS:/ { print $3 }' "$data/out.txt")
    games=$(awk '/^games:/ { print $2 }' "$data/out.txt")
    engines=$(awk '/^engines:/ { print $2 }' "$data/out.txt")
    awk -v b="$(stat -c %s "$file")" -v x="$cross" -v s="$scan" -v rss="$rss" -v g="$games" -v e="$engines" 'BEGIN {
        printf "cross table, %.0f MB, %d games of %d engines: %.1f ms vs pgn scan %.1f ms: ratio %.2f (target 2); peak RSS %s MiB (limit 64 MiB)\n",
            b / 1e6, g, e, x, s, x / s, rss
    }'
}

echo "Quorvel benchmarks: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), build $build"

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >"$data/configure.txt" 2>&1 \
    || { cat "$data/configure.txt" >&2; exit 1; }
quiet cmake --build "$build" -j"$jobs" --target bench_rating_list bench_pgn_scan bench_tournament bench_console_flood \
    bench_startup bench_memory bench_calculators bench_covariance bench_follow_live quorvel_demo_pgn bench_accessible_lists
bin=$build/bench

pgn100=$data/games-100.pgn
quiet sh "$here/make_big_pgn.sh" "$pgn100" 100
pgn_scan_line "$pgn100" || failed=1
cross_table_line "$pgn100" "$last_scan_ms" || failed=1

figures "$bin/bench_rating_list"
figures "$bin/bench_console_flood" 100000 3

# The calculators against the engine scan on one simulated tournament of
# 1,000,000 short games (written and removed by bench_calculators itself).
if "$build/bench/calculators/bench_calculators" 1000000 20 "$data" >"$data/calculators.txt" 2>"$log"; then
    awk '
        function wall(line) { match(line, /wall +[0-9.]+/); return substr(line, RSTART + 5, RLENGTH - 5) * 1000 }
        function peak(line) { match(line, /peak +[0-9.]+/); return substr(line, RSTART + 5, RLENGTH - 5) }
        NR == 1 { games = $1; engines = $4; mb = $6 }
        /^grep/ { grep_ms = wall($0) }
        /^bench_pgn_scan/ { scan = wall($0) }
        /^ordo/ { ordo = wall($0); ordo_peak = peak($0) }
        /^bayeselo/ { bayes = wall($0); bayes_peak = peak($0) }
        END {
            printf "calculators, %d games of %d engines (%s MB): ordo -W %.0f ms vs pgn scan %.0f ms: ratio %.2f (target 2); vs grep %.0f ms; peak %.1f MiB\n",
                games, engines, mb, ordo, scan, ordo / scan, grep_ms, ordo_peak
            printf "calculators, %d games of %d engines (%s MB): bayeselo %.0f ms vs pgn scan %.0f ms: ratio %.2f (target 2); vs grep %.0f ms; peak %.1f MiB\n",
                games, engines, mb, bayes, scan, bayes / scan, grep_ms, bayes_peak
        }' "$data/calculators.txt"
else
    echo "FAILED: bench_calculators" >&2
    tail -n 20 "$log" >&2
    failed=1
fi

# The ratings' covariance from the model against the bundled ordo -W fit of
# the same file (1,000,000 games among 320 engines), and for 2,048 engines
# (a pool as sparse as the 917 MB archive of 27,605 games) against the time to
# read 917 MB at the speed the reader shows on that file.
covariance_lines() {
    local pgn=$data/covariance.pgn ordo_ms out read_s
    quiet "$build/tools/demo/quorvel-demo-pgn" -o "$pgn" -n 320 -g 10 -G 1000000
    cat_file "$pgn"
    ordo_ms=$(median_ms "$build/calculators/ordo" -W -q -p "$pgn" -o "$data/covariance.txt")
    "$build/bench/calculators/bench_covariance" "$pgn" >"$data/covariance-320.txt"
    "$build/bench/calculators/bench_covariance" --synthetic 2048 27605 >"$data/covariance-2048.txt"
    awk -v o="$ordo_ms" -v bytes="$(stat -c %s "$pgn")" '
        FNR == 1 { file++ }
        /^covariance:/ { cov[file] = $2 * 1000; kind[file] = $4; gsub(/[(,]/, "", kind[file]) }
        /^read:/ { read[file] = $2 }
        /^engines:/ { engines[file] = $2 }
        /^peak RSS:/ { rss[file] = $3 }
        function verdict(r) { return r <= 2 ? "within target" : "ABOVE TARGET" }
        END {
            printf "covariance, 1000000 games of %d engines: %.0f ms (%s) vs ordo -W %.0f ms: ratio %.2f (target 2, %s); peak RSS %s MiB\n",
                engines[1], cov[1], kind[1], o, cov[1] / o, verdict(cov[1] / o), rss[1]
            archive = 917e6 / (bytes / read[1]) * 1000
            printf "covariance, 27605 games of %d engines: %.0f ms (%s) vs reading 917 MB at the reader'"'"'s %.0f MB/s, %.0f ms: ratio %.2f (target 2, %s); peak RSS %s MiB (limit 256 MiB)\n",
                engines[2], cov[2], kind[2], bytes / read[1] / 1e6, archive, cov[2] / archive, verdict(cov[2] / archive), rss[2]
        }' "$data/covariance-320.txt" "$data/covariance-2048.txt"
    rm -f "$pgn"
}
covariance_lines || failed=1

# A tournament followed live: from a game appended to a file of 100,000 games
# (40 engines) to the new ranking painted, beyond the quiet time the window
# waits for on purpose, against the bundled ordo alone on the same file.
follow_pgn=$data/follow.pgn
quiet "$build/tools/demo/quorvel-demo-pgn" -o "$follow_pgn" -n 40 -g 200 -G 100000
figures "$bin/bench_follow_live" "$follow_pgn" 3
rm -f "$follow_pgn"

figures "$bin/bench_startup" 7 "$pgn100"
rm -f "$pgn100"

figures "$bin/bench_memory" results

# The window with the 2,048 engines of the archive restored, read over the
# accessibility bus as a screen reader reads it, on a virtual display with a
# session bus of its own (packages xvfb, dbus and at-spi2-core).
# The bus's own programs may print on standard output: only the figures are kept.
if command -v xvfb-run >/dev/null && command -v dbus-run-session >/dev/null; then
    if dbus-run-session -- xvfb-run -a env QT_QPA_PLATFORM=xcb "$bin/bench_accessible_lists" 2048 \
        >"$data/accessible.txt" 2>"$log"; then
        grep '^window read by a screen reader' "$data/accessible.txt"
    else
        echo "FAILED: bench_accessible_lists" >&2
        tail -n 20 "$log" >&2
        failed=1
    fi
else
    echo "window read by a screen reader: skipped (needs xvfb-run and dbus-run-session)"
fi

if [ "$big" = 1 ]; then
    free_kb=$(df -Pk "$data" | awk 'NR == 2 { print $4 }')
    if [ "$free_kb" -lt 1300000 ]; then
        echo "1 GiB figures skipped: $(( free_kb / 1024 )) MiB free in $data, 1.3 GB needed"
    else
        pgn1g=$data/games-1g.pgn
        quiet sh "$here/make_big_pgn.sh" "$pgn1g" 1074
        pgn_scan_line "$pgn1g" || failed=1
        cross_table_line "$pgn1g" "$last_scan_ms" || failed=1
        figures "$bin/bench_memory" pgn "$pgn1g"
        rm -f "$pgn1g"
    fi
fi

exit "$failed"
