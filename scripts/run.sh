#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program.
#
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) the program runs
# on a private X display (Xvfb) that x11vnc serves on 127.0.0.1 only; the
# lines printed at start say where to connect a VNC viewer. Closing the
# program, or interrupting this script, stops all three.
#
# Settings (environment):
#   OV_BUILD_DIR          the build folder (default: build)
#   OV_SKIP_BUILD=1       start what is built, without installing or building
#   OV_VNC_PASSWORD_FILE  a file whose first line is the VNC password; it must
#                         belong to you and be readable by you only (default:
#                         ${XDG_CONFIG_HOME:-~/.config}/Orvane/vnc-password when
#                         it exists)
#   OV_VNC_PASSWORD       the VNC password, when no password file is used
#   OV_DISPLAY_NUMBER     the private display's number (default: a free one)
#   OV_SCREEN_SIZE        the private display's size (default: 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${OV_BUILD_DIR:-build}
if [[ "${OV_SKIP_BUILD:-}" != 1 ]]; then
  bash scripts/build.sh "$build"
fi

program="$build/bin/Orvane"
if [[ ! -x "$program" ]]; then
  echo "The host program is not built yet; built so far:"
  ls "$build/bin" "$build/tests" 2>/dev/null || true
  exit 0
fi
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  unset OV_VNC_PASSWORD
  exec "$program" "$@"
fi

# ---- Headless: a private display served over VNC on the loopback address ----

say() { echo "Orvane: $*"; }
fail() { echo "Orvane: $*" >&2; exit 1; }

for tool in Xvfb x11vnc xauth; do
  command -v "$tool" >/dev/null || fail "no display, and $tool is missing (scripts/deps.sh installs it)"
done

# The VNC password, read here and never passed on a command line.
password=""
password_file=${OV_VNC_PASSWORD_FILE:-${XDG_CONFIG_HOME:-${HOME:-}/.config}/Orvane/vnc-password}
if [[ -n "${OV_VNC_PASSWORD_FILE:-}" || -f "$password_file" ]]; then
  [[ -f "$password_file" && -r "$password_file" ]] || fail "cannot read the VNC password file $password_file"
  [[ "$(stat -L -c %u "$password_file")" == "$(id -u)" ]] ||
    fail "the VNC password file $password_file belongs to another user"
  (( (8#$(stat -L -c %a "$password_file")) & 8#077 )) &&
    fail "the VNC password file $password_file is readable by others; run: chmod 600 '$password_file'"
  IFS= read -r password <"$password_file" || true
  password=${password%$'\r'}
elif [[ -n "${OV_VNC_PASSWORD:-}" ]]; then
  password=$OV_VNC_PASSWORD
fi
unset OV_VNC_PASSWORD

# Private files (X authority, VNC password, logs) in a folder only we can read.
runtime=${XDG_RUNTIME_DIR:-}
[[ -n "$runtime" && -d "$runtime" && -w "$runtime" ]] || runtime=${TMPDIR:-/tmp}
rundir=$(mktemp -d "$runtime/orvane-run.XXXXXX")
chmod 700 "$rundir"

program_pid="" vnc_pid="" xvfb_pid=""
alive() {
  local state=""
  [[ -n "$1" && -r "/proc/$1/stat" ]] || return 1
  read -r _ _ state _ <"/proc/$1/stat" 2>/dev/null || return 1
  [[ "$state" != Z ]]
}
stop() {
  local pid=$1 i
  [[ -n "$pid" ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    alive "$pid" || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  trap - EXIT INT TERM HUP
  stop "$program_pid"
  stop "$vnc_pid"
  stop "$xvfb_pid"
  rm -rf "$rundir"
}
trap cleanup EXIT
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 129' HUP

# One wildcard cookie: the display accepts only clients that hold it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
(umask 077 && : >"$rundir/Xauthority")
printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$cookie" |
  xauth -q -f "$rundir/Xauthority" nmerge - || fail "cannot write the X authority file"
unset cookie

# The servers' output files exist before they start: the loops below read
# them at once, before a server started in the background may have opened them.
: >"$rundir/xvfb.log"
: >"$rundir/x11vnc.out"
: >"$rundir/x11vnc.log"
screen=${OV_SCREEN_SIZE:-1920x1080}
if [[ -n "${OV_DISPLAY_NUMBER:-}" ]]; then
  number=${OV_DISPLAY_NUMBER#:}
  Xvfb ":$number" -screen 0 "${screen}x24" -nolisten tcp -auth "$rundir/Xauthority" \
    >"$rundir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Ready once our server holds the display's lock and listens.
  ready() {
    [[ -S "/tmp/.X11-unix/X$number" && "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" == "$xvfb_pid" ]]
  }
else
  # Xvfb picks a free number and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -auth "$rundir/Xauthority" \
    3>"$rundir/display" >"$rundir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  ready() { number=$(head -n1 "$rundir/display" 2>/dev/null); [[ "$number" =~ ^[0-9]+$ ]]; }
fi
for ((i = 0; i < 200; i++)); do
  ready && break
  alive "$xvfb_pid" || break
  sleep 0.1
done
if ! ready || ! alive "$xvfb_pid"; then
  cat "$rundir/xvfb.log" >&2
  fail "the private X display did not start"
fi

vnc_auth=(-nopw)
if [[ -n "$password" ]]; then
  # x11vnc reads the password twice and a confirmation from its input and
  # writes its own password file (mode 0600).
  printf '%s\n%s\ny\n' "$password" "$password" |
    x11vnc -storepasswd "$rundir/vncpasswd" >/dev/null 2>&1 || true
  [[ -s "$rundir/vncpasswd" ]] || fail "cannot write the VNC password file"
  chmod 600 "$rundir/vncpasswd"
  vnc_auth=(-rfbauth "$rundir/vncpasswd")
  (( ${#password} > 8 )) && say "note: VNC passwords count only their first 8 characters"
fi
unset password

# x11vnc is told to find changes by reading the screen itself: its damage
# hints and its window-move shortcut (an outline, then a copy of the old
# place) can leave a viewer with a window where it was before a move or a
# resize, for as long as nothing else changes there.
x11vnc -norc -display ":$number" -auth "$rundir/Xauthority" -localhost -forever -shared \
  -noxdamage -nowf -autoport 5900 "${vnc_auth[@]}" >"$rundir/x11vnc.out" 2>"$rundir/x11vnc.log" &
vnc_pid=$!
port=""
for ((i = 0; i < 200; i++)); do
  port=$(sed -n 's/^PORT=\([0-9][0-9]*\)$/\1/p' "$rundir/x11vnc.out" | head -n1)
  [[ -n "$port" ]] && break
  alive "$vnc_pid" || break
  sleep 0.1
done
if [[ -z "$port" ]] || ! alive "$vnc_pid"; then
  tail -n 20 "$rundir/x11vnc.log" >&2
  fail "the VNC server did not start"
fi

say "no display: the program runs on the private X display :$number ($screen)"
say "VNC server on 127.0.0.1 port $port; connect a viewer to 127.0.0.1:$((port - 5900)) (for example: gvncviewer 127.0.0.1:$((port - 5900)))"
say "from another machine, forward the port first: ssh -L $port:127.0.0.1:$port <this machine>"
if [[ "${vnc_auth[0]}" == -nopw ]]; then
  say "no VNC password is set: every user of this machine can connect; put one in $password_file (chmod 600)"
fi

DISPLAY=":$number" XAUTHORITY="$rundir/Xauthority" QT_QPA_PLATFORM=xcb "$program" "$@" &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=""
exit "$status"
