#!/usr/bin/env bash
# Installs what is needed, starts the print server, builds Quillora in ./build and runs every test
# (unit suites, end-to-end, printing, benchmark smoke run). Exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# The printing test finds the PDFs that the default printer writes in this folder.
QUILLORA_PDF_DIR=$(bash scripts/start-cups.sh)
export QUILLORA_PDF_DIR
echo "run-tests: printed PDFs arrive in $QUILLORA_PDF_DIR"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build
cmake --build build -j"$jobs"

# Tests that share the printer or an X server hold a resource lock, so running in parallel is safe.
status=0
ctest --test-dir build --output-on-failure -j4 --timeout 600 || status=$?
exit "$status"
