#!/usr/bin/env bash
# Runs the libFuzzer programs of the fuzz preset (build/fuzz) all at once, each for SECONDS
# (default 25), and prints a table of their executions. New inputs go to a scratch corpus under
# build/fuzz/scratch/ (the committed corpus is only read); crashing inputs are saved under
# build/fuzz/artifacts/TARGET/. Exits non-zero when any target fails.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-25}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content_json content_scene prefs input_script trace_fields terrain wav ogg png)
bin=build/fuzz/tests/fuzz
out=build/fuzz

for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "run.sh: $bin/fuzz_$t is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2; exit 2; }
done

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/scratch/$t" "$out/artifacts/$t" "$out/logs"
  dirs=("$out/scratch/$t" "tests/fuzz/corpus/$t")
  [ -d "tests/fuzz/regressions/$t" ] && dirs+=("tests/fuzz/regressions/$t")
  # The size limits make a request for gigabytes a finding rather than a slow run.
  # The Vorbis decoder's own leak on damaged setup headers is let through (see the file).
  lsan=
  [ "$t" = ogg ] && lsan=suppressions=tests/fuzz/vorbis_leak.supp
  LSAN_OPTIONS=$lsan "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="$out/artifacts/$t/" -print_final_stats=1 "${dirs[@]}" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
results=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    results+=(ok)
  else
    results+=(FAILED)
    failed=1
  fi
done

printf '\n%-14s %-7s %12s %10s %10s\n' target result runs seconds "runs/s"
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="$out/logs/$t.log"
  done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 || true)
  runs=$(sed -nE 's/^Done ([0-9]+) runs in ([0-9]+) .*/\1/p' <<<"$done_line")
  secs=$(sed -nE 's/^Done ([0-9]+) runs in ([0-9]+) .*/\2/p' <<<"$done_line")
  rate=-
  if [ -n "$runs" ]; then
    [ "${secs:-0}" -gt 0 ] && rate=$((runs / secs))
  else
    # A run that stopped at a finding prints no "Done" line, only its final stats.
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -1)
    rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$log" | tail -1)
    secs="(stopped)"
  fi
  printf '%-14s %-7s %12s %10s %10s\n' "$t" "${results[$i]}" "${runs:--}" "${secs:--}" "$rate"
done

for i in "${!targets[@]}"; do
  [ "${results[$i]}" = ok ] && continue
  t=${targets[$i]}
  log="$out/logs/$t.log"
  echo
  echo "== fuzz_$t: ${results[$i]} (whole log: $log)"
  grep -E 'ERROR: |SUMMARY: |invariant broken|what\(\)|runtime error' "$log" | head -6 || true
  # The stack's top, without the fuzzer's and the sanitizers' own frames.
  grep -E '^    #[0-9]+ ' "$log" | grep -vE 'fuzzer::|__sanitizer|__asan|__ubsan|libc\.so|/nptl/|raise|abort' | head -6 || true
  saved=$(grep -oE 'Test unit written to .*' "$log" | sed 's/Test unit written to //' || true)
  [ -n "$saved" ] && echo "crashing input saved in: $saved"
done
[ "$failed" -eq 0 ] || { echo; echo "fuzzing found a fault (see above)"; exit 1; }
