#!/usr/bin/env bash
# Installs what is missing, builds Telvarno, installs it into its program folder
# (TELVARNO_HOME, by default ~/Telvarno), adds it to the user's applications menu and
# starts it from there. Run it as yourself: Debian packages are installed with sudo when
# something is missing (as root, directly). The archives live in the program folder:
# copy the folder to move or back up everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
home="${TELVARNO_HOME:-$HOME/Telvarno}"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target telvarno guida
cmake --install "$root/build" --prefix "$home" >/dev/null
bash "$root/tools/install-desktop.sh" "$home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nessun display disponibile: avvio con xvfb-run." >&2
  exec xvfb-run -a "$home/telvarno"
fi
exec "$home/telvarno"
