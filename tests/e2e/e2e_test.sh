#!/usr/bin/env bash
# A timed test on a real (virtual) X display: Test > Hiragana shows the warning with a plain OK,
# the first stage opens and counts down in its window, and left untouched it fails after sixteen
# seconds with its message over it; OK leads back to a fresh menu.
#
# Usage: e2e_test.sh PATH/TO/quillora
set -euo pipefail

app=${1:?usage: e2e_test.sh PATH/TO/quillora}
source "$(dirname "$0")/lib.sh"
e2e_init e2e_test

# Client-area size and points in pixels (twips / 15), besides the menu's of lib.sh.
STAGE=(459 266)
TEST=(61 190)
TEST_HIRAGANA=(165 190)
# The countdown's display: 40 x 40 from (400, 16); a corner of it is white once a number shows.
DISPLAY_AT=(400 16 40 40)
DISPLAY_CORNER=(402 18)

step "start the program"
start_xvfb
start_app env QT_LOGGING_RULES="quillora.screens.debug=true" "$app"
wait_window "${MENU[@]}"

step "Test > Hiragana shows the warning, with a plain OK"
hover_at "${TEST[@]}"
hover_at "${TEST_HIRAGANA[@]}"
click_at "${TEST_HIRAGANA[@]}"
wait_message_box 5
expect_message "You have to be fast to complete this test."
expect_plain_box

step "after OK the first stage opens and counts down"
answer_box
started=$SECONDS
wait_window "${STAGE[@]}"
wait_pixel "${DISPLAY_CORNER[@]}" '#FFFFFF' 4
first=$(region_digest "${DISPLAY_AT[@]}")
deadline=$((SECONDS + 3))
while [[ $(region_digest "${DISPLAY_AT[@]}") == "$first" ]]; do
    ((SECONDS <= deadline)) || fail "the display kept the same number for 3 s"
    sleep 0.2
done

step "untouched, the stage fails at sixteen seconds with its message over it"
wait_message_box 25
elapsed=$((SECONDS - started))
((elapsed >= 15)) || fail "the stage ended after ${elapsed}s, before its sixteen seconds"
expect_message "Oh, what a pity. It must have been too hard for you."
expect_plain_box

step "OK leads back to a fresh menu"
answer_box
wait_window "${MENU[@]}"
wait_pixel "${SUBMENU_PANEL[@]}" "$MENU_GREY"

step "closing the menu window ends the program"
close_window
expect_exit 0 5
echo "PASS: e2e_test"
