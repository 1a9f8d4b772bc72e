#!/usr/bin/env bash
# The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the
# worker and window tests under ThreadSanitizer. Each build has its own folder.
# QProcess forks from a threaded process, hence die_after_fork=0 for TSan.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$here/scripts/tsan.supp

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: whole suite"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure -j2

echo "== ThreadSanitizer: workers and window"
tsan_tests=(test_ordo_worker test_bayeselo_worker test_calc_control test_bayeselo_run test_fault_matrix test_catalogue test_tournament_view)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_TSAN=ON -DQUORVEL_BUNDLED_TOOLS=OFF >/dev/null
cmake --build build-tsan -j2 --target fake_ordo fake_bayeselo "${tsan_tests[@]}"
ctest --test-dir build-tsan --output-on-failure -R "^($(IFS='|'; echo "${tsan_tests[*]}"))\$"
