#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, run and package.
# Idempotent: packages already present are skipped; nothing is fetched outside apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  # qt6-base-dev holds Qt Print Support too (the receipts and statements are printed through it).
  qt6-base-dev qt6-base-dev-tools
  # Translations: lupdate and lrelease with their CMake package, and Qt's own texts in Spanish.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qtkeychain-qt6-dev libqt6sql6-sqlite qt6-image-formats-plugins qt6-qpa-plugins
  # The sandbox reads its long answers' rows from SQLite directly, through Qt's connection.
  libsqlite3-dev
  libgl-dev libxkbcommon-dev
  fonts-dejavu-core
  # The icons are the glyphs of the Material Icons font, read from its file.
  fonts-material-design-icons-iconfont
  xvfb xauth imagemagick librsvg2-bin
  curl
  dpkg-dev file desktop-file-utils appstream
  clang-format
  # Qt Charts; its CMake package asks for the OpenGL module's, which it does not pull in.
  qt6-charts-dev libqt6opengl6-dev
  libical-dev dbus-daemon
  # The streaming JSON reader of large answers.
  libsimdjson-dev
  # A real Secret Service for the keychain test; lintian and help2man for the package check.
  gnome-keyring lintian help2man
  # GLib's own reader of desktop entries (gio launch) for the autostart test; Python's csv module
  # for the export test.
  libglib2.0-bin python3
  # A real PDF reader (pdftotext, pdfinfo) for the tests of the receipts and statements.
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
