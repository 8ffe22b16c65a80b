#!/usr/bin/env bash
# Installs the Debian 12 packages that Talvenor needs and that are missing.
# Usage: tools/install-deps.sh [play|test|regenerate]
set -euo pipefail
what=${1:-play}
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev
          libgtk-3-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core)
case "$what" in
  test) packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool openbox
                   x11-utils imagemagick) ;;
  regenerate) packages+=(lame) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
