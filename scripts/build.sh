#!/usr/bin/env bash
# Configures and builds the whole suite into build/ (or $VEX_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEX_BUILD_DIR:-$root/build}
# Let ccache share results between checkouts in different folders.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
# Under CI (the variable CI set, as .ci/run does) warnings in the project's
# own code are errors, also in a build folder configured before.
# CI builds without debug information, with the project's libraries static
# (as the benchmarks want them); a developer's build keeps debug information
# and links the libraries shared (VEX_SHARED_LIBS in CMakeLists.txt).
werror=()
buildtype=RelWithDebInfo
if [ -n "${CI:-}" ]; then
  werror=(-DVEX_WERROR=ON)
  buildtype=Release
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$buildtype" "${werror[@]}" "$@"
elif [ ${#werror[@]} -gt 0 ]; then
  cmake -S "$root" -B "$build" "${werror[@]}"
fi
cmake --build "$build" --parallel "$(nproc)"
