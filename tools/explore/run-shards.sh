#!/bin/sh
# run-shards.sh BUILD_DIR JOBS [EXPLORER...]: runs the explorers' full enumeration (every possible sequence of the
# user's actions up to each explorer's length), each split into shares (LUMETRA_EXPLORE_SHARD) that run side by
# side, JOBS at a time, each in a home folder of its own. Prints each explorer's sequences, steps and time, and
# every failure with the line that replays it; exits 1 when a share failed.
#   EXPLORE_SHARES=N   shares per explorer (default: its weight x JOBS)
#   EXPLORE_FIRST_FAILURE=1  once a share has failed, the shares not yet started are not run and those running
#                      are stopped (a planted fault's verdict needs one failing road)
# Each share makes a world for every sequence (LUMETRA_EXPLORE_FORK=0; =1 forks the last steps, which is faster
# for one share alone, but on this machine forked children side by side slow each other down far more than the
# worlds they spare cost), and skips fsync (no-fsync.c). Each share also walks the points inside every road's last
# step in child processes (platform/gui/testmain/PointSweep.h): LUMETRA_EXPLORE_POINTS (fail, end, interleave, all
# by default, or none) is passed on.
# An explorer is "test-program:gtest-filter[:weight]" (weight: shares per job, 2 by default); by default the three of
# the suite, the slowest first with the most shares, so that no long share is left running alone at the end.
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# One share (the script calls itself so for each): its log holds the program's output, then its exit status
# and its seconds.
if [ "$1" = --share ]; then
  build=$2 program=$3 filter=$4 share=$5 shares=$6
  log=$build/explore-logs/$program.$share.log
  if [ -e "$build/explore-logs/failed" ]; then
    echo "share-status skipped seconds 0" >"$log"
    exit 0
  fi
  start=$(date +%s)
  # The share's temporary files (its worlds) go in a folder of its own, removed when it ends, even when it was
  # stopped before it could remove them itself (a short path: the programs' sockets are made there too).
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumetra-share-XXXXXX")
  env TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen LUMETRA_SOURCE_DIR="$source_dir" LUMETRA_BUILD_DIR="$build" \
    LUMETRA_EXPLORE=full LUMETRA_EXPLORE_SHARD="$share/$shares" LUMETRA_EXPLORE_FORK="${LUMETRA_EXPLORE_FORK:-0}" \
    LD_PRELOAD="$build/explore-no-fsync.so" \
    sh "$source_dir/cmake/run-isolated.sh" "$build/test-home/explore-$program-$share" \
    "$build/bin/$program" --gtest_filter="$filter" >"$log" 2>&1 &
  pid=$!
  # After another share's failure a share still running is stopped too (one failing road is the verdict).
  stopped=0
  if [ "${EXPLORE_FIRST_FAILURE:-0}" = 1 ]; then
    while kill -0 "$pid" 2>/dev/null; do
      if [ -e "$build/explore-logs/failed" ]; then
        kill "$pid" 2>/dev/null || true
        stopped=1
        break
      fi
      sleep 1
    done
  fi
  status=0
  wait "$pid" || status=$?
  rm -rf "$tmp"
  if [ "$stopped" = 1 ] && ! grep -q 'sequence: ' "$log"; then
    echo "share-status skipped seconds $(($(date +%s) - start))" >>"$log"
    exit 0
  fi
  echo "share-status $status seconds $(($(date +%s) - start))" >>"$log"
  if [ "$status" != 0 ] && [ "${EXPLORE_FIRST_FAILURE:-0}" = 1 ]; then touch "$build/explore-logs/failed"; fi
  exit 0
fi

build=$(cd "$1" && pwd)
jobs=$2
shift 2
if [ $# -eq 0 ]; then
  set -- 'carnelio_two_windows_explorer:TwoWindowsExplorer.*:4' 'bundora_package_explorer:PackageExplorer.*:2' \
    'lumetra_hosts_case_tests:CaseSessionExplorer.*:1'
fi
logs=$build/explore-logs
rm -rf "$logs"
mkdir -p "$logs"
cc -shared -fPIC -O2 -o "$build/explore-no-fsync.so" "$source_dir/tools/explore/no-fsync.c"

started=$(date +%s)
# Explorer by explorer, in the order given, every share of each: "program filter share shares".
for explorer in "$@"; do
  program=${explorer%%:*} rest=${explorer#*:}
  filter=${rest%%:*} weight=2
  [ "$filter" != "$rest" ] && weight=${rest#*:}
  shares=${EXPLORE_SHARES:-$((jobs * weight))}
  i=0
  while [ "$i" -lt "$shares" ]; do
    echo "$program $filter $i $shares"
    i=$((i + 1))
  done
done | xargs -P "$jobs" -L 1 sh "$0" --share "$build"
elapsed=$(($(date +%s) - started))

failed=0
for explorer in "$@"; do
  program=${explorer%%:*}
  # Each share's summary line: "... N sequences in W worlds (S steps, P steps found not possible; by length: LxC ...)
  # in T s, F failing"; the lengths count each possible sequence in one share only.
  cat "$logs/$program".*.log | awk -v program="$program" '
    /^explorer, full/ {
      for (i = 1; i <= NF; i++) {
        if ($(i + 1) == "worlds") worlds += $i
        if ($(i + 1) == "steps,") steps += substr($i, 2)
        if ($i ~ /^[0-9]+x[0-9]+\)?$/) { split($i, lc, "x"); counted += lc[2] + 0; bylen[lc[1]] += lc[2] + 0 }
        if ($(i + 1) == "failing") failing += $i
      }
    }
    /^share-status skipped/ { skipped++; next }
    /^share-status/ { shares++; if ($2 != 0) bad++; if ($4 > longest) longest = $4; cpu += $4 }
    END {
      lengths = ""
      for (l in bylen) lengths = lengths " " l "x" bylen[l]
      printf "%s: %d possible sequences (by length:%s), %d worlds, %d steps; %d shares, the longest %d s, %d s in all; %d failing, %d shares failed%s\n",
        program, counted, lengths, worlds, steps, shares, longest, cpu, failing, bad, skipped ? ", " skipped " not run or stopped after a failure" : ""
    }'
  for log in "$logs/$program".*.log; do
    if ! grep -q -E '^share-status (0|skipped) ' "$log"; then
      failed=1
      echo "--- $(basename "$log" .log):"
      # A share that failed and names no road failed outside every sequence: it fails the run all the same.
      grep -q 'sequence: ' "$log" || echo "(it names no road: a failure outside the explorer's sequences)"
      grep -v '^\[' "$log" | grep -A3 -E 'sequence:|Failure|thrown|share-status' | head -40
    fi
  done
done
echo "explore: ${elapsed} s on $jobs jobs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
exit $failed
