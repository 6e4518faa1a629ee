#!/usr/bin/env bash
# Fails when a C++ file of the project is not in the format .clang-format sets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
echo "format: every C++ file matches .clang-format"
