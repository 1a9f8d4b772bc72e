#!/usr/bin/env bash
# Builds the project, then makes the README screenshots under a real X server
# (Xvfb, 1280 x 1024) with the demo tournament: start, during a run, and the
# rankings of the bundled calculators at 900 x 780 (Ordo, BayesElo), on a
# laptop screen (1280 x 700) and full-screen, the tournament view, and the
# moves shown when the demo tournament is followed while its second half is
# written (moves.png). It prints how many result rows each ranking shows.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v Xvfb >/dev/null; then
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y xvfb xauth fonts-noto-color-emoji
fi
cmake -S . -B build >/dev/null
cmake --build build -j2 --target quorvel_screenshots fake_ordo quorvel_demo_tournament quorvel_ordo quorvel_bayeselo
display=:97
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb ./build/scripts/screenshots/quorvel_screenshots docs/screenshots \
  build/calculators/demo-tournament.pgn "$(find build/tests/standins -name fake_ordo -type f | head -1)" \
  build/calculators/ordo build/calculators/bayeselo
