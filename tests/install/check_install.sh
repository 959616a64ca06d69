#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop would find the program there:
# the executable in bin/, which runs from where it lies; the desktop entry in share/applications/,
# valid and naming that executable and the icon; the icon as PNG in the hicolor theme, at each size
# it is drawn in. Nothing else is installed.
#
# Usage: check_install.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "check_install: $*" >&2
    exit 1
}

if ! log=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
    echo "$log"
    fail "cmake --install failed"
fi

expected="bin/quillora
share/applications/quillora.desktop
share/icons/hicolor/16x16/apps/quillora.png
share/icons/hicolor/32x32/apps/quillora.png"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [[ "$installed" != "$expected" ]]; then
    diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' >&2 || true
    fail "the installed files are not the expected ones (< missing, > unexpected)"
fi

entry=$prefix/share/applications/quillora.desktop
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (desktop-file-utils)"
# Warnings and hints count as failures too: a desktop may ignore what they point at.
report=$(desktop-file-validate "$entry" 2>&1) || true
[[ -z "$report" ]] || fail "desktop-file-validate: $report"

key() {
    sed -n "s/^$1=//p" "$entry"
}
[[ "$(key Exec)" == quillora ]] || fail "Exec is '$(key Exec)', not the installed program"
[[ "$(key Icon)" == quillora ]] || fail "Icon is '$(key Icon)', not the installed icon's name"
[[ "$(key Terminal)" == false ]] || fail "Terminal is '$(key Terminal)'"
[[ -x "$prefix/bin/quillora" ]] || fail "bin/quillora is not executable"

# A PNG starts with its signature, then the IHDR chunk with the width and height.
for size in 16 32; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quillora.png
    header=$(od -An -v -tu1 -N24 "$icon" | xargs)
    signature_and_size="137 80 78 71 13 10 26 10 0 0 0 13 73 72 68 82 0 0 0 $size 0 0 0 $size"
    [[ "$header" == "$signature_and_size" ]] || fail "$icon is not a ${size}x${size} PNG"
done

# The installed copy starts on its own (no build tree on its library path): without a display it
# says so and exits.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/quillora" 2>&1) \
    || status=$?
if [[ $status -ne 1 || "$message" != *"no display found"* ]]; then
    fail "the installed program did not start (exit $status): $message"
fi

echo "check_install: $(wc -l <<<"$installed") files installed and checked"
