#!/usr/bin/env bash
# A learner's walk through the main menu on a real (virtual) X display: Kana -> Hiragana opens the
# hiragana hub, Back returns to the menu, Kana -> Chart opens the chart, back returns, and closing
# the window ends the program cleanly.
#
# Usage: e2e_menu.sh PATH/TO/quillora
set -euo pipefail

app=${1:?usage: e2e_menu.sh PATH/TO/quillora}
source "$(dirname "$0")/lib.sh"
e2e_init e2e_menu

# Client-area size and points in pixels (twips / 15), besides the menu's and hub's of lib.sh.
CHART=(500 756)
CHART_ENTRY=(357 110)
# Buttons: the hub's "Back" and the chart's "back".
HUB_BACK=(44 380)
CHART_BACK=(176 732)

# Points at an entry of the Kana submenu and checks that its highlight replaced it.
highlight_entry() {
    local x=$1 y=$2 before after
    before=$(region_digest $((x - 29)) $((y - 14)) 59 29)
    hover_at "$x" "$y"
    local deadline=$((SECONDS + 5))
    while ((SECONDS <= deadline)); do
        after=$(region_digest $((x - 29)) $((y - 14)) 59 29)
        [[ "$after" != "$before" ]] && return 0
        sleep 0.1
    done
    fail "the entry at ($x,$y) did not change when pointed at"
}

open_kana_submenu() {
    wait_pixel "${SUBMENU_PANEL[@]}" "$MENU_GREY"
    hover_at "${KANA[@]}"
    wait_pixel "${SUBMENU_PANEL[@]}" "$MENU_CYAN"
}

step "start the program"
start_xvfb
start_app "$app"
wait_window "${MENU[@]}"

step "Kana -> Hiragana opens the hiragana hub"
open_kana_submenu
highlight_entry "${HIRAGANA[@]}"
click_at "${HIRAGANA[@]}"
wait_window "${HUB[@]}"

step "Back returns to the menu"
click_at "${HUB_BACK[@]}"
wait_window "${MENU[@]}"

step "Kana -> Chart opens the chart"
open_kana_submenu
highlight_entry "${CHART_ENTRY[@]}"
click_at "${CHART_ENTRY[@]}"
wait_window "${CHART[@]}"

step "back returns to the menu"
click_at "${CHART_BACK[@]}"
wait_window "${MENU[@]}"

step "closing the menu window ends the program"
close_window
expect_exit 0 5
echo "PASS: e2e_menu"
