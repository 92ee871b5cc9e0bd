#!/usr/bin/env bash
# Adds Telvarno, installed in the program folder given (default ~/Telvarno), to the
# applications menu of the user who runs it: a desktop entry in
# ~/.local/share/applications (or $XDG_DATA_HOME/applications) with the program's icon.
set -euo pipefail
home="$(cd "${1:-$HOME/Telvarno}" && pwd)"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
# Exec and Path quote the folder, which may hold blanks.
entry="$apps/telvarno.desktop"
tmp="$(mktemp "$apps/.telvarno.XXXXXX")"
cat >"$tmp" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Telvarno
GenericName=Archivio clienti e registro chiamate
Comment=Archivio dei clienti e registro delle telefonate
Exec="$home/telvarno"
Path=$home
Icon=$home/telvarno.svg
Terminal=false
Categories=Office;ContactManagement;
StartupWMClass=telvarno
DESKTOP
chmod 644 "$tmp"
mv -f "$tmp" "$entry"
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$apps" || true
fi
echo "Voce del menu applicazioni: $entry"
