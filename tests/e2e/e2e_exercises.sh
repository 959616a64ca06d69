#!/usr/bin/env bash
# A learner's way into the exercises on a real (virtual) X display: from the hiragana hub a reading
# drill opens and a wrong reading turns its cell red; back on the hub a matching board opens and
# "Check" on the untouched board turns all fifteen slots red. Then from the katakana hub a katakana
# board opens and a tile moves into a slot; a slot double-clicked with a tile selected takes the
# tile once and is not selected after it.
#
# Usage: e2e_exercises.sh PATH/TO/quillora
set -euo pipefail

app=${1:?usage: e2e_exercises.sh PATH/TO/quillora}
source "$(dirname "$0")/lib.sh"
e2e_init e2e_exercises

# Client-area sizes and points in pixels (twips / 15), besides the menu's and hub's of lib.sh.
DRILL=(452 356)
BOARD=(545 356)
RED='#FF0000'
# On the hub: the "a - so" option, the two direction labels and "Start".
TILESET_1=(48 124)
KANA_TO_ROMAJI=(48 288)
ROMAJI_TO_KANA=(48 312)
START=(44 348)
# On a drill: the first answer box, "Check", "back", and a point of the first cell that neither its
# picture nor its box covers.
DRILL_BOX_1=(120 108)
DRILL_CHECK=(380 116)
DRILL_BACK=(380 228)
DRILL_CELL_1=(120 126)
# On a board: "Check"; cell (c, r) has its top-left at (8 + 88c, 88 + 48r).
BOARD_CHECK=(484 116)
BOARD_BACK_TO_MAIN=(484 284)
# The title, the first slot's picture (34x34 while empty) and the first tile's grid place.
BOARD_TITLE=(144 8 177 41)
BOARD_SLOT_1=(8 88 34 34)
BOARD_TILE_1=(280 88 33 33)
# The second slot and the second and third tiles, a row below the first ones.
BOARD_SLOT_2=(8 136 34 34)
BOARD_TILE_2=(280 136 33 33)
BOARD_TILE_3=(280 184 33 33)
# Selection frames: dark grey, in front of all; a slot's lines its 73x41 cell, a tile's its place.
FRAME_GREY='#404040'
# In the menu's Kana submenu.
KATAKANA=(261 110)

step "start the program and open the hiragana hub"
start_xvfb
start_app "$app"
wait_window "${MENU[@]}"
hover_at "${KANA[@]}"
wait_pixel "${SUBMENU_PANEL[@]}" "$MENU_CYAN"
hover_at "${HIRAGANA[@]}"
click_at "${HIRAGANA[@]}"
wait_window "${HUB[@]}"

step "a - so, Hiragana-Romaji, Start opens a reading drill"
click_at "${TILESET_1[@]}"
click_at "${KANA_TO_ROMAJI[@]}"
click_at "${START[@]}"
wait_window "${DRILL[@]}"

step "a wrong reading turns its cell red"
click_at "${DRILL_BOX_1[@]}"
empty_box=$(region_digest 104 96 33 25)
xdotool type --delay 80 "zz" || fail "cannot type"
sleep 0.3
[[ $(region_digest 104 96 33 25) != "$empty_box" ]] || fail "the typed reading does not show in the box"
click_at "${DRILL_CHECK[@]}"
wait_pixel "${DRILL_CELL_1[@]}" "$RED"

step "back returns to the hub"
click_at "${DRILL_BACK[@]}"
wait_window "${HUB[@]}"

step "Romaji-Hiragana, Start opens a matching board"
click_at "${ROMAJI_TO_KANA[@]}"
click_at "${START[@]}"
wait_window "${BOARD[@]}"

step "Check on the untouched board turns all fifteen slots red"
click_at "${BOARD_CHECK[@]}"
for c in 0 1 2; do
    for r in 0 1 2 3 4; do
        # Beside the slot's picture and below its caption.
        wait_pixel $((8 + 88 * c + 36)) $((88 + 48 * r + 38)) "$RED"
    done
done

hiragana_title=$(region_digest "${BOARD_TITLE[@]}")

step "back to main, then Kana -> Katakana opens the katakana hub"
click_at "${BOARD_BACK_TO_MAIN[@]}"
wait_window "${MENU[@]}"
hover_at "${KANA[@]}"
wait_pixel "${SUBMENU_PANEL[@]}" "$MENU_CYAN"
hover_at "${KATAKANA[@]}"
click_at "${KATAKANA[@]}"
wait_window "${HUB[@]}"

step "a - so, Romaji-Katakana, Start opens a katakana matching board"
click_at "${TILESET_1[@]}"
click_at "${ROMAJI_TO_KANA[@]}"
click_at "${START[@]}"
wait_window "${BOARD[@]}"
[[ $(region_digest "${BOARD_TITLE[@]}") != "$hiragana_title" ]] ||
    fail "the board shows the hiragana board's title"

step "a click on the first slot, then on the first tile, moves the tile into the slot"
empty_slot=$(region_digest "${BOARD_SLOT_1[@]}")
tile=$(region_digest "${BOARD_TILE_1[@]}")
click_at $((BOARD_SLOT_1[0] + 17)) $((BOARD_SLOT_1[1] + 17))
click_at $((BOARD_TILE_1[0] + 10)) $((BOARD_TILE_1[1] + 10))
sleep 0.3
[[ $(region_digest "${BOARD_SLOT_1[@]}") != "$empty_slot" ]] || fail "the slot still shows the blank"
[[ $(region_digest "${BOARD_TILE_1[@]}") != "$tile" ]] || fail "the tile is still in the pool"

step "a tile selected, then a double-click on a slot: the tile goes in once, no slot is selected"
empty_slot=$(region_digest "${BOARD_SLOT_2[@]}")
click_at $((BOARD_TILE_2[0] + 10)) $((BOARD_TILE_2[1] + 10))
wait_pixel "${BOARD_TILE_2[0]}" $((BOARD_TILE_2[1] + 16)) "$FRAME_GREY"
hover_at $((BOARD_SLOT_2[0] + 17)) $((BOARD_SLOT_2[1] + 17))
xdotool click --repeat 2 --delay 80 1 || fail "cannot double-click"
sleep 0.3
[[ $(region_digest "${BOARD_SLOT_2[@]}") != "$empty_slot" ]] || fail "the slot still shows the blank"
for c in 0 1 2; do
    for r in 0 1 2 3 4; do
        # The bottom line of the cell's frame, right of the caption.
        colour=$(pixel_at $((8 + 88 * c + 60)) $((88 + 48 * r + 40)))
        [[ ${colour^^} != "$FRAME_GREY" ]] || fail "slot ($c, $r) is selected after the double-click"
    done
done

step "the next tile clicked is selected, not dropped over the first"
click_at $((BOARD_TILE_3[0] + 10)) $((BOARD_TILE_3[1] + 10))
wait_pixel "${BOARD_TILE_3[0]}" $((BOARD_TILE_3[1] + 16)) "$FRAME_GREY"

step "closing the board's window ends the program"
close_window
expect_exit 0 5
echo "PASS: e2e_exercises"
