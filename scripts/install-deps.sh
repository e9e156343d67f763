#!/bin/sh
# Installs every Debian package that building, running and testing the player
# need. Idempotent: when everything is already installed it changes nothing
# and does not even refresh the package lists.
set -eu

PACKAGES="
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev
    libsdl1.2-dev libsdl-mixer1.2-dev libglew-dev libxerces-c-dev
    libfreetype-dev libinih-dev libgl1-mesa-dri libgl-dev libglu1-mesa-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick apitrace
    sox vorbis-tools fonts-freefont-ttf fonts-dejavu-core python3-fonttools
    ffmpeg libpng-dev
    python3 time
    dpkg-dev groff-base
    libaubio-dev libavutil-dev
"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *" installed") ;;
        *) missing="$missing $package" ;;
    esac
done

if [ -z "$missing" ]; then
    echo "install-deps: all packages present"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages:$missing" >&2
    echo "install-deps: run this script as root to install them" >&2
    exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update
# shellcheck disable=SC2086
apt-get install -y --no-install-recommends $PACKAGES
