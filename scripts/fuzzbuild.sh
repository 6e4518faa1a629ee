#!/usr/bin/env bash
# Builds the libFuzzer entry points (build only, no fuzzing run) in a clang
# build folder of their own, build-fuzz/ (or $VEX_FUZZ_BUILD_DIR), so that
# the fuzz build described in docs/developing.md stays buildable. Only the entry
# points and what they link are built; ccache is shared as in scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEX_FUZZ_BUILD_DIR:-$root/build-fuzz}
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVEX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "${VEX_JOBS:-$(nproc)}" --target fuzz_controlfile fuzz_workspaceloader \
  fuzz_cliploader fuzz_xmltokenizer fuzz_commframe fuzz_enginedataset fuzz_engineexpression
