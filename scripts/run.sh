#!/usr/bin/env bash
# Installs what is needed, builds Quillora in ./build and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
exec build/quillora "$@"
