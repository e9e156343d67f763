#!/bin/sh
# Installs every Debian package that building, running and testing the player
# need. Safe to run again: apt-get skips what is already there.
set -eu

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps.sh: run as root (it calls apt-get)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    build-essential cmake pkg-config ninja-build \
    clang libclang-rt-14-dev \
    libsdl1.2-dev libsdl-mixer1.2-dev libglew-dev libxerces-c-dev \
    libfreetype-dev libgl1-mesa-dri libgl-dev libglu1-mesa-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    xvfb xauth xdotool imagemagick \
    sox vorbis-tools fonts-freefont-ttf \
    time
