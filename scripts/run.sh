#!/usr/bin/env bash
# Sets up the machine, builds everything and starts one of the programs.
#
#   scripts/run.sh [arguments]            vexdovel, on the sample workspace when no argument is given
#   scripts/run.sh --dovel [arguments]    the same
#   scripts/run.sh --trellan [files]      vextrellan: its start page; a data file opens the translation
#                                         prompt, a workspace (.vxw) or mapping file (.vex) runs
#   scripts/run.sh --help-viewer [request]  vexhelp: the help index, or a request such as
#                                         VEX_KEYWORD vxttopic_Clipper; a second start hands its
#                                         request to the running viewer and exits
#   scripts/run.sh --lookrin [options] [files]  vexlookrin: the data-inspection viewer on ".vxs"
#                                         caches or ".vjv" viewspaces; with --single-application a
#                                         second start hands its arguments to the running viewer
#
# Without a display the program runs under xvfb-run. As root, the help
# viewer's browser engine runs without its sandbox.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build=${VEX_BUILD_DIR:-$root/build}
program=vexdovel
case "${1:-}" in
  --dovel) program=vexdovel; shift ;;
  --trellan) program=vextrellan; shift ;;
  --help-viewer) program=vexhelp; shift ;;
  --lookrin) program=vexlookrin; shift ;;
esac
args=("$@")
sample="$root/examples/sample.vxw"
if [ "$program" = vexdovel ] && [ ${#args[@]} -eq 0 ] && [ -f "$sample" ]; then args=("$sample"); fi
if [ "$program" = vexhelp ] && [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
# Tools > Browse Brelk... and the gallery's exchange entries answer from the
# fixture exchange in the install folder (never the network); without it the
# browser says the exchange is not available.
export VEX_STANDIN_EXCHANGE=${VEX_STANDIN_EXCHANGE:-1}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$build/bin/$program" "${args[@]}"
fi
exec "$build/bin/$program" "${args[@]}"
