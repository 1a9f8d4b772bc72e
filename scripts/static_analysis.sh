#!/usr/bin/env bash
# cppcheck and clang-tidy over the product's code (not tests, benchmarks or
# fuzzers), from the compile database of a configured and built folder
# (default build/). Any finding fails. Configuration: .clang-tidy at the root.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
build=${1:-build}
db=$build/compile_commands.json
if [[ ! -f $db ]]; then
  echo "no $db: configure and build $build first" >&2
  exit 1
fi

command -v python3 >/dev/null || apt-get install -y python3

# The product's translation units: every folder but tests, benchmarks and fuzzers.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$db" "$here" "$work/compile_commands.json" "$work/files" <<'PY'
import json, os, sys
db, root, out_db, out_files = sys.argv[1:]
product = ('text/', 'app/', 'i18n/', 'theme/', 'calc/', 'anchors/', 'results/', 'tools/', 'tournament/',
           'scripts/screenshots/')
keep = []
for entry in json.load(open(db)):
    path = os.path.relpath(os.path.join(entry['directory'], entry['file']), root)
    if path.startswith(product):
        keep.append(entry)
json.dump(keep, open(out_db, 'w'))
open(out_files, 'w').write('\n'.join(os.path.join(root, os.path.relpath(os.path.join(e['directory'], e['file']), root)) for e in keep) + '\n')
PY
echo "== static analysis: $(wc -l < "$work/files") files"

status=0
echo "== cppcheck"
cppcheck --enable=warning,performance,portability --library=qt --inline-suppr -q \
  --error-exitcode=1 --project="$work/compile_commands.json" || status=1

echo "== clang-tidy"
xargs -a "$work/files" -P 2 -n 4 clang-tidy -p "$build" --quiet >"$work/tidy.log" 2>&1 || status=1
grep -E 'warning:|error:' "$work/tidy.log" || true
if [[ $status -ne 0 ]]; then
  echo "static analysis: findings above" >&2
  exit 1
fi
echo "static analysis: clean"
