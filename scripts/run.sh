#!/usr/bin/env bash
# Sets up the machine, builds everything and starts vexdovel on the sample workspace.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${VEX_BUILD_DIR:-$root/build}
args=("$@")
sample="$root/examples/sample.vxw"
if [ ${#args[@]} -eq 0 ] && [ -f "$sample" ]; then args=("$sample"); fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$build/bin/vexdovel" "${args[@]}"
fi
exec "$build/bin/vexdovel" "${args[@]}"
