#!/usr/bin/env bash
# Installs the Debian packages that Telvarno needs to build, run and test.
# Runs as root or as a user with sudo; installs only what is missing.
set -euo pipefail
packages=(
  cmake g++ make ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n qt6-qpa-plugins
  fonts-dejavu-core fonts-liberation
  xvfb xauth poppler-utils openbox xdotool x11-utils
  python3-stdnum
  libcsv-dev
  libreoffice-calc-nogui
  postgresql-15 libpq-dev
  libsqlite3-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
