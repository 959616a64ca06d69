#!/usr/bin/env bash
# Without a display the program says so in one line and exits with a failure status, whether no
# display is named at all or the one named does not answer.
#
# Usage: no_display.sh PATH/TO/quillora
set -uo pipefail

app=${1:?usage: no_display.sh PATH/TO/quillora}
failed=0

check() {
    local what=$1
    shift
    local out status
    out=$(timeout 20 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$app" 2>&1)
    status=$?
    local lines
    lines=$(grep -c . <<<"$out")
    if [[ $status -ne 1 || $lines -ne 1 || $out != quillora:* ]]; then
        echo "FAIL ($what): status $status, output:" >&2
        sed 's/^/    /' <<<"$out" >&2
        failed=1
    else
        echo "ok ($what): $out"
    fi
}

check "no display named" -u DISPLAY
check "display does not answer" DISPLAY=:9876
exit $failed
