#!/bin/bash
# The short form of the fuzzing, run by `make test`: builds the targets of fuzz/ with clang
# into BUILD_DIR, replays every seed and every input that once found a fault, then fuzzes
# each target for SECONDS seconds (three at a time). Without clang++ it says so and exits
# 77, which ctest shows as skipped, not failed.
#   fuzz/short-run.sh FUZZ_DIR BUILD_DIR [SECONDS]
set -u
fuzz_dir=$(cd "$1" && pwd)
build_dir=$2
seconds=${3:-10}
targets="amf3_fuzz banner_cache_fuzz banner_reply_fuzz catalogue_fuzz language_fuzz script_fuzz svg_fuzz symbols_fuzz"

clang=${PIPKIN_FUZZ_CXX:-$(command -v clang++ || true)}
if [ -z "$clang" ]; then
  echo "SKIPPED: clang++ not found, so the fuzz targets of fuzz/ are neither built nor run"
  exit 77
fi

# A clang without its fuzzer and sanitizer runtimes cannot build the targets either.
mkdir -p "$build_dir"
probe="$build_dir/probe"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe.cpp"
if ! "$clang" -fsanitize=fuzzer,address,undefined "$probe.cpp" -o "$probe" >/dev/null 2>&1; then
  echo "SKIPPED: $clang cannot build libFuzzer targets with ASan and UBSan (no compiler-rt?)"
  exit 77
fi

echo "== building the fuzz targets with $clang"
if ! cmake -S "$fuzz_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE= \
  >"$build_dir/configure.log" 2>&1; then
  cat "$build_dir/configure.log"
  echo "FAILED: the fuzz targets do not configure"
  exit 1
fi
if ! cmake --build "$build_dir" -j "${PIPKIN_FUZZ_JOBS:-3}" >"$build_dir/build.log" 2>&1; then
  tail -50 "$build_dir/build.log"
  echo "FAILED: the fuzz targets do not build"
  exit 1
fi

# One target: every kept input once, then a short fuzzing run from the seeds. libFuzzer's
# own exit codes (77 among them) are all turned into 1 here.
run_one() {
  local t=$1 work="$build_dir/work/$1" log="$build_dir/logs/$1.log"
  rm -rf "$work" && mkdir -p "$work" "$build_dir/logs"
  local kept=()
  for d in "$fuzz_dir/corpus/$t" "$fuzz_dir/regressions/$t"; do
    [ -d "$d" ] && [ -n "$(ls -A "$d")" ] && kept+=("$d")
  done
  local options=(-max_len=4096 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$work/")
  if [ ${#kept[@]} -gt 0 ] && ! "$build_dir/$t" "${options[@]}" -runs=0 "$work" "${kept[@]}" \
    >"$log" 2>&1; then
    tail -40 "$log"
    echo "$t: FAILED replaying the kept inputs (${kept[*]}); log $log"
    return 1
  fi
  if ! "$build_dir/$t" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    "$work" "${kept[@]}" >>"$log" 2>&1; then
    tail -40 "$log"
    echo "$t: FAILED while fuzzing; the input is in $work, log $log"
    return 1
  fi
  echo "$t: clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
    grep -o '[0-9]*$') runs in ${seconds} s)"
}
export -f run_one
export fuzz_dir build_dir seconds

echo "== replaying the kept inputs and fuzzing each target for $seconds s"
printf '%s\n' $targets | xargs -P "${PIPKIN_FUZZ_PARALLEL:-3}" -I{} bash -c 'run_one {}'
rc=$?
if [ $rc -ne 0 ]; then
  echo "FAILED: a fuzz target found a fault"
  exit 1
fi
echo "all fuzz targets clean"
