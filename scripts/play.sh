#!/usr/bin/env bash
# Starts the game in a window, or headless when this machine has no display.
set -euo pipefail
runner="$1"; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running headless (add --screenshot out.png to see a frame)."
  exec "$runner" --headless --frames 600 "$@"
fi
exec "$runner" "$@"
