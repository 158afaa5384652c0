#!/usr/bin/env bash
# Installs what is missing, builds the libFuzzer harnesses of fuzz/ with clang
# and AddressSanitizer and UndefinedBehaviorSanitizer, runs every harness for
# the given seconds (default 60), all at once, and prints each one's
# executions and findings. Exits 1 when there is a finding.
# Usage: tools/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "Usage: tools/fuzz.sh [seconds]" >&2
  exit 2
fi
tools/deps.sh --fuzz

harnesses=(fuzz_numbers fuzz_fractions_times fuzz_entry fuzz_evaluator fuzz_tape_keys fuzz_clipboard fuzz_document_file
           fuzz_document_commands fuzz_settings fuzz_open_document fuzz_edit_menu_clipboard fuzz_converter
           fuzz_wrap fuzz_layout_values fuzz_text_exports fuzz_docx_text)
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTV_BUILD_FUZZ=ON -DTV_BUILD_TESTS=OFF -DTV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${harnesses[@]}"

# New inputs go to the build folder; the seeds in fuzz/corpus stay as they are.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/fuzz/lsan.supp}"
export QT_QPA_PLATFORM=offscreen
pids=()
for h in "${harnesses[@]}"; do
  name="${h#fuzz_}"
  work="$build/fuzz-runs/$name"
  mkdir -p "$work/corpus" "$work/findings"
  args=(-max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$work/findings/")
  [ -f "fuzz/$h.dict" ] && args+=(-dict="fuzz/$h.dict")
  [ "$h" = fuzz_tape_keys ] && args+=(-max_len=512)
  [ "$h" = fuzz_clipboard ] && args+=(-max_len=4096)
  [ "$h" = fuzz_edit_menu_clipboard ] && args+=(-max_len=4096)
  [ "$h" = fuzz_document_commands ] && args+=(-max_len=1024)
  [ "$h" = fuzz_document_file ] && args+=(-rss_limit_mb=2048)
  [ "$h" = fuzz_docx_text ] && args+=(-max_len=2048)
  "$build/fuzz/$h" "${args[@]}" "$work/corpus" "fuzz/corpus/$name" >"$work/log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done

found=0
printf '%-16s %14s %10s  %s\n' harness executions corpus findings
for h in "${harnesses[@]}"; do
  name="${h#fuzz_}"
  work="$build/fuzz-runs/$name"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  units=$(find "$work/corpus" -type f | wc -l)
  findings=$(find "$work/findings" -type f | sort)
  printf '%-16s %14s %10s  %s\n' "$name" "${execs:-?}" "$units" "${findings:-none}"
  if [ -n "$findings" ] || ! grep -q '^Done ' "$work/log"; then
    found=1
    grep -m 3 -E 'property failed|^\*\*\* |ERROR: |SUMMARY' "$work/log" | sed 's/^/    /' || true
  fi
done
echo "Logs, corpora and findings: $build/fuzz-runs/"
exit "$found"
