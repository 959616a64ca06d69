#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quillora needs, as well as
# the benchmarks and the picture generator (tools/make_pictures.py). Quick when all are there.
set -euo pipefail

packages=(
    # build
    build-essential cmake qt6-base-dev qt6-base-dev-tools libgl-dev
    # the program's fonts: metric-compatible sans faces and the CJK faces for kana
    fonts-liberation2 fonts-dejavu-core fonts-noto-cjk
    # picture generator
    python3 python3-pil fonts-urw-base35
    # end-to-end test: a virtual display, input and window tools, screenshots
    xvfb xauth xdotool x11-utils python3-xlib imagemagick
    # printing test: a local CUPS server with a PDF printer, and PDF tools
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    # benchmarks
    libbenchmark-dev
    # install test: checking the desktop entry
    desktop-file-utils
)

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "install-deps: all ${#packages[@]} packages are installed"
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
