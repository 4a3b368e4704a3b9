#!/usr/bin/env bash
# Installs every Debian 12 package the build, the program and the tests need, and only those that
# are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  # libraries
  qt6-base-dev libgl-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  libboost-graph-dev
  # the programs' words in other languages: lupdate and lrelease, and their CMake functions
  qt6-l10n-tools qt6-tools-dev
  # the network file is TOML, read and written with toml++
  libtomlplusplus-dev
  # currencies and time zones (codes, minor units, symbols by language) from ICU
  libicu-dev
  # GTFS feeds: .zip archives with minizip (zlib only), CSV rows with libcsv
  libminizip-dev libcsv-dev
  # the cache of converted feeds is named by 128-bit XXH3 digests (xxHash)
  libxxhash-dev
  # the X connection the window asks for its frame through (a dependency of Qt's X platform)
  libxcb1-dev
  # the font configuration the window reads early (a dependency of Qt's font database)
  libfontconfig-dev
  # fonts: Noto CJK draws the map's names, and the program's own fonts are cut from it with
  # fonttools (the velquon_font target); a loaded network's names in other scripts fall back
  # through fontconfig to Noto CJK or DejaVu (Latin with its accents, Greek, Cyrillic)
  fonts-wqy-zenhei fonts-noto-cjk fonts-dejavu-core fontconfig fonttools
  # a real X server, window managers (jwm; openbox, whose frame differs) and tools to drive and
  # photograph the window
  xvfb xauth xdotool imagemagick x11-apps x11-utils jwm openbox wmctrl
  # the accessibility tree read over AT-SPI: a session bus, the accessibility bus, gdbus
  dbus at-spi2-core libglib2.0-bin
  # the clipboard the window serves, read back (xclip -o -selection clipboard)
  xclip
  # Wayland: the client library the display probe connects with, Qt's Wayland platform, and a
  # compositor with a headless backend for the tests
  libwayland-dev qt6-wayland weston
  # packaging and code checks
  dpkg-dev file appstream desktop-file-utils clang-format clang-tidy
  # the end-to-end driver, and the JSON Schema validator of the schema tests
  python3 python3-jsonschema
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
