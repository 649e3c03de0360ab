#!/usr/bin/env bash
# run-fuzz.sh BIN CORPUS SECONDS [TARGET...]: runs each fuzz target for SECONDS over its corpus folder (which
# grows with what it finds). A crash, hang or sanitizer report is kept in fuzz/crashes/<target>/; copy it to
# fuzz/regressions/<target>/ once it is fixed so that `make test` replays it. Exits non-zero when any target
# found something. Prints each target's executions and coverage.
set -uo pipefail
bin=$1 corpus=$2 seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$bin"/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

# The targets' scratch files (under TMPDIR) go to memory where the system has a memory file system: the targets
# that write their input to a file run many times faster there.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/lumetra-fuzz.XXXXXX) && export TMPDIR=$scratch && trap 'rm -rf "$scratch"' EXIT
fi

failed=()
printf '%-16s %12s %8s %8s\n' target executions cov features
for t in "${targets[@]}"; do
  mkdir -p "$corpus/$t" "$here/crashes/$t"
  log=$(mktemp)
  # -timeout: one input may take 10 s at most; -rss_limit_mb: a reader may not take more than 2 GiB.
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$here/crashes/$t/" "$corpus/$t" >"$log" 2>&1
  status=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  printf '%-16s %12s %8s %8s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}"
  if [ $status -ne 0 ]; then
    failed+=("$t")
    grep -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$log" | head -20
  fi
  rm -f "$log"
  rmdir "$here/crashes/$t" 2>/dev/null
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that found a fault: ${failed[*]} (inputs in fuzz/crashes/)"
  exit 1
fi
