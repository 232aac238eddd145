#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${OV_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)"

program="$build/bin/Orvane"
if [[ ! -x "$program" ]]; then
  echo "The host program is not built yet; built so far:"
  ls "$build/bin" "$build/tests" 2>/dev/null || true
  exit 0
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: Orvane runs on Qt's VNC platform; connect a viewer to localhost:5900."
  export QT_QPA_PLATFORM=vnc:port=5900
fi
exec "$program" "$@"
