#!/usr/bin/env bash
# Installs what is missing, builds Telvarno, installs it into its program folder
# (TELVARNO_HOME, by default ~/Telvarno) and starts it from there.
# The archives live in that folder: copy the folder to move or back up everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
home="${TELVARNO_HOME:-$HOME/Telvarno}"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target telvarno
cmake --install "$root/build" --prefix "$home" >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nessun display disponibile: avvio con xvfb-run." >&2
  exec xvfb-run -a "$home/telvarno"
fi
exec "$home/telvarno"
