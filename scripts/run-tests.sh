#!/usr/bin/env bash
# Installs what is needed, starts the print server, builds Quillora in ./build and runs every test
# (unit suites, end-to-end, printing, benchmark smoke run), then builds it again with the sanitizers
# in ./build-sanitize and runs the suites and the walks there. Fails when either run fails.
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

# The sanitizer run: AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (the CMake
# option QUILLORA_SANITIZE; suppressions in tests/sanitize/). It runs
# - every QtTest suite, by their label "suite" (whatever tests/CMakeLists.txt registers with
#   quillora_test(), the leak test and the soak among them), and both printing runs, the only ones
#   that go through the printing code;
# - the end-to-end walks (label "e2e"), the only runs of main(), of the X platform and of real
#   timers and message boxes.
# Left out: the benchmark (not even built), whose figures the sanitizers would only distort and
# whose screens the suites build as well; the checks of the pictures, of no_display, of installing
# and of building as a subproject, which run little or nothing of the program's own code.
# The soak's walk is shorter here, about a minute's worth at the sanitizers' pace.
cmake -S . -B build-sanitize -DQUILLORA_SANITIZE=ON -DQUILLORA_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j"$jobs"
QUILLORA_SOAK_ACTIONS=30000 ctest --test-dir build-sanitize -L '^(suite|e2e)$' --output-on-failure \
    -j4 --timeout 600 || status=$?
exit "$status"
