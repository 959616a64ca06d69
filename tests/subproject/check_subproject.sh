#!/usr/bin/env bash
# Builds Quillora as a part of another CMake project (CMakeLists.txt next to this script) in a
# scratch folder. The host's folders are not Quillora's, so a path taken from CMAKE_SOURCE_DIR or
# CMAKE_BINARY_DIR instead of the project's own folders points at the wrong place there; some of
# those would break only when a test runs, so first the build's files are searched for them. The
# program is built, without the tests and benchmarks, which a part leaves out unless asked for
# them; then they are asked for and configured (not built), so that every folder of the build is
# read as a part.
#
# Usage: check_subproject.sh CMAKE QUILLORA_SOURCE_DIR
set -euo pipefail

cmake=$1
source=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build

step() {
    local what=$1
    shift
    if ! "$@" >"$scratch/log" 2>&1; then
        cat "$scratch/log"
        echo "check_subproject: $what failed" >&2
        exit 1
    fi
}

# Build folders inside the source (those with a CMakeCache.txt) hold CMake's own files: not searched.
mapfile -t cmake_files < <(find "$source" -name .git -prune \
    -o -type d -exec test -e '{}/CMakeCache.txt' ';' -prune \
    -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print)
if found=$(grep -nE 'CMAKE_(SOURCE|BINARY)_DIR' "${cmake_files[@]}"); then
    echo "$found"
    echo "check_subproject: take paths from PROJECT_SOURCE_DIR or CMAKE_CURRENT_SOURCE_DIR" >&2
    exit 1
fi
step "configuring the host" "$cmake" -S "$here" -B "$build" -DQUILLORA_SOURCE_DIR="$source"
for folder in tests bench; do
    if [[ -e "$build/quillora/$folder" ]]; then
        echo "check_subproject: Quillora's $folder/ came along though the host did not ask" >&2
        exit 1
    fi
done
step "building the program in the host" "$cmake" --build "$build" --target quillora -j8
[[ -x "$build/quillora/quillora" ]] || { echo "check_subproject: no program built" >&2; exit 1; }
step "configuring the host with Quillora's tests and benchmarks" \
    "$cmake" -S "$here" -B "$build" -DQUILLORA_BUILD_TESTS=ON -DQUILLORA_BUILD_BENCHMARKS=ON
echo "check_subproject: Quillora builds as a part of another project"
