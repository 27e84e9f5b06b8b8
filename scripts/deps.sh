#!/usr/bin/env bash
# Installs the Debian packages a build needs; only what is missing.
# Usage: scripts/deps.sh [--tool]   --tool: only what the command-line tool's build needs (the demo);
#                                    otherwise also the desktop side, the tests and their helpers.
set -euo pipefail
tool_packages=(
  build-essential cmake ninja-build pkg-config
  libicu-dev libzip-dev libxml2-dev libcmark-dev libuchardet-dev libfontconfig-dev fonts-dejavu-core
  libhunspell-dev hunspell-en-us
  libjavascriptcoregtk-4.1-dev
  libnotify-dev libglib2.0-dev
  nlohmann-json3-dev
)
full_packages=(
  python3 clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libreoffice-writer-nogui catdoc
  qt6-base-dev libqt6svg6 qt6-webengine-dev libxcb1-dev
  xvfb xauth xclip xdotool x11-apps x11-utils dbus-x11
)
packages=("${tool_packages[@]}")
[ "${1:-}" = "--tool" ] || packages+=("${full_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
