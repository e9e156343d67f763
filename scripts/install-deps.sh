#!/bin/sh
# Installs the Debian packages the project needs:
#   scripts/install-deps.sh [play|all]
# play: what building and running the player, Kelvane and Flock and making
# the bundled demos' music need (scripts/run-demo.sh); all (the default):
# those and what the tests, the benchmarks and the fuzzers need besides
# (scripts/test.sh). Idempotent: when everything is already installed it
# changes nothing and does not even refresh the package lists.
set -eu

PLAY_PACKAGES="
    build-essential cmake ninja-build pkg-config
    libsdl1.2-dev libsdl-mixer1.2-dev libglew-dev libxerces-c-dev
    libfreetype-dev libinih-dev libgl1-mesa-dri libgl-dev libglu1-mesa-dev
    libaubio-dev libavutil-dev libpng-dev
    sox vorbis-tools fonts-freefont-ttf python3
    xvfb xauth
"
TEST_PACKAGES="
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xdotool x11-utils imagemagick apitrace
    fonts-dejavu-core python3-fonttools
    ffmpeg time
    parallel openssh-client rsync openssh-server
    dpkg-dev groff-base
"

case "${1:-all}" in
    play) PACKAGES=$PLAY_PACKAGES ;;
    all) PACKAGES="$PLAY_PACKAGES $TEST_PACKAGES" ;;
    *)
        echo "usage: scripts/install-deps.sh [play|all]" >&2
        exit 2 ;;
esac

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
