#!/usr/bin/env bash
# Builds the suite with the address and undefined-behaviour sanitizers into
# build-sanitize/ (or $VEX_SANITIZE_BUILD_DIR) and runs every test under them.
# Exits non-zero when a test fails or any process, test or program started by
# a test, reported anything; the reports are printed at the end.
# Extra arguments go to the first configure (e.g. -DCMAKE_CXX_COMPILER=clang++).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEX_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${VEX_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEX_SANITIZE=ON \
    -DVEX_BUILD_BENCHMARKS=OFF "$@"
else
  # Test and library folders are found by a glob at configure time: a folder
  # added since the last run is taken in only by configuring again.
  cmake -S "$root" -B "$build" >/dev/null
fi
cmake --build "$build" --parallel "$jobs"

# Every sanitized process writes its reports to a file of its own here
# (log_path.<program>.<pid>), so reports of programs a test starts count too.
logs="$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:log_path=$logs/asan:log_exe_name=1"
# Leaks are suppressed only where the whole report lies in Qt or system libraries.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan:log_exe_name=1"
export QT_QPA_PLATFORM=offscreen
# Under an X display both Qt platforms load Mesa's software GL driver, which
# leaves a small buffer allocated and is unloaded at exit, so LeakSanitizer
# can name no library to suppress it by. The programs draw with Qt's raster
# engine only: the sanitized runs go without GL.
export QT_XCB_GL_INTEGRATION=none
export QT_QPA_OFFSCREEN_NO_GLX=1

status=0
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600) || status=$?

# gcc's undefined-behaviour runtime, linked with the address sanitizer, writes
# to standard error whatever log_path says: look for its reports in the
# output of the tests as well.
testlog="$build/Testing/Temporary/LastTest.log"
if [ -f "$testlog" ] && grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer" "$testlog"; then
  grep -E -A12 "runtime error:|ERROR: (Address|Leak)Sanitizer" "$testlog" >"$logs/from-test-output.txt"
fi

reports=$(find "$logs" -type f | sort)
if [ -n "$reports" ]; then
  for f in $reports; do
    echo "==== sanitizer report: ${f#"$logs"/}"
    cat "$f"
  done
  echo "sanitize: $(echo "$reports" | wc -l) sanitizer report file(s) in $logs"
  status=1
elif [ "$status" -eq 0 ]; then
  echo "sanitize: every test passed, no sanitizer reports"
fi
exit "$status"
