#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Hospodar need,
# but only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format ccache
  qt6-base-dev qt6-charts-dev libqt6sql6-ibase qt6-translations-l10n
  libfbclient2 firebird3.0-server-core firebird3.0-common firebird-dev firebird3.0-utils
  firebird3.0-server
  libxlsxwriter-dev libofx-dev libcsv-dev libgl-dev libqt6opengl6-dev libxkbcommon-dev
  libzxing-dev libzxing2 libpoppler-qt6-dev libpoppler-qt6-3
  xvfb xauth
  debhelper dpkg-dev fakeroot lintian appstream qt6-translations-l10n fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  # sudo drops the caller's environment: the variable goes through `env` on the far side.
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
