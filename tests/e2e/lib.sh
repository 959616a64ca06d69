# Shell functions for driving Quillora under a virtual X display as a learner would: the pointer,
# clicks, the visible windows and their sizes, pixels, closing through the close box.
# Source it, then call e2e_init. Positions given to the functions are in client-area pixels of the
# current window ($WIN, set by wait_window). Needs Xvfb, xdpyinfo, xdotool, ImageMagick's import
# and python3-xlib (scripts/install-deps.sh installs them).

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The menu and the hub, in client-area pixels (twips / 15), as every walk starts with them.
MENU=(414 237)
HUB=(452 403)
# Points in the menu, at the middle of each 59x29 entry picture.
KANA=(61 110)
HIRAGANA=(165 110)
SUBMENU_PANEL=(110 110) # inside the cyan panel behind the Kana submenu, clear of its entries
MENU_GREY='#E0E0E0'
MENU_CYAN='#80FFFF'
APP_PID=""
APP_LOG=""
XVFB_PID=""
WIN=""
WIN_X=0
WIN_Y=0
WIN_W=0
WIN_H=0
E2E_STEP="start"

# Where logs and failure screenshots go: the current directory (ctest runs each test in its own
# build folder), in a subfolder named after the test.
e2e_init() {
    E2E_NAME=$1
    E2E_OUT="$PWD/$E2E_NAME.out"
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    APP_LOG="$E2E_OUT/app.log"
    trap e2e_cleanup EXIT
    trap 'echo "$E2E_NAME: stopped by a signal during: $E2E_STEP" >&2; exit 1' INT TERM
}

e2e_cleanup() {
    if [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        sleep 0.2
        kill -9 "$APP_PID" 2>/dev/null || true
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}

step() {
    E2E_STEP=$*
    echo "-- $*"
}

# Prints what the learner would have seen and ends the test as failed.
fail() {
    echo "FAIL during \"$E2E_STEP\": $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then
        echo "visible Quillora windows (id width height x y):" >&2
        visible_windows | sed 's/^/    /' >&2
        if import -window root "$E2E_OUT/failure.png" 2>/dev/null; then
            echo "screenshot of the display: $E2E_OUT/failure.png" >&2
        fi
    fi
    if [[ -s "$APP_LOG" ]]; then
        echo "program output:" >&2
        sed 's/^/    /' "$APP_LOG" >&2
    fi
    exit 1
}

# Starts Xvfb on a free display number and points DISPLAY at it.
start_xvfb() {
    local numfile="$E2E_OUT/display"
    : >"$numfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" \
        >"$E2E_OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local n
    for n in $(seq 1 100); do
        [[ -s "$numfile" ]] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s "$numfile" ]] || { cat "$E2E_OUT/xvfb.log" >&2; fail "Xvfb did not start"; }
    export DISPLAY=":$(head -n1 "$numfile")"
    for n in $(seq 1 100); do
        xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
    echo "Xvfb on display $DISPLAY"
}

# Starts the program, its output going to $APP_LOG.
start_app() {
    # The real display, whatever platform the calling test run may have chosen for Qt.
    env -u QT_QPA_PLATFORM "$@" >"$APP_LOG" 2>&1 &
    APP_PID=$!
}

app_running() {
    local state
    state=$(ps -o stat= -p "$APP_PID" 2>/dev/null || true)
    [[ -n "$state" && "$state" != Z* ]]
}

# One line per visible window titled "Quillora": id width height x y. Without a window manager a
# window's geometry is its client area.
visible_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Quillora$' 2>/dev/null); do
        local WINDOW="" X="" Y="" WIDTH="" HEIGHT="" SCREEN=""
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        [[ -n "$WIDTH" ]] && echo "$id $WIDTH $HEIGHT $X $Y"
    done
}

# Waits until exactly one Quillora window is visible and it is W x H pixels; it becomes $WIN.
wait_window() {
    local w=$1 h=$2 timeout=${3:-10}
    local deadline=$((SECONDS + timeout)) lines
    while ((SECONDS <= deadline)); do
        app_running || fail "the program ended while a ${w}x${h} window was awaited"
        lines=$(visible_windows)
        if [[ $(grep -c . <<<"$lines") -eq 1 ]]; then
            read -r WIN WIN_W WIN_H WIN_X WIN_Y <<<"$lines"
            if [[ "$WIN_W" -eq "$w" && "$WIN_H" -eq "$h" ]]; then
                return 0
            fi
        fi
        sleep 0.1
    done
    fail "no single visible ${w}x${h} window after ${timeout}s"
}

# Moves the pointer onto a point of the current window's client area. The pointer first lands one
# pixel beside it, so that the program gets a move even when it was already there.
hover_at() {
    local x=$((WIN_X + $1)) y=$((WIN_Y + $2))
    xdotool mousemove --sync $((x - 1)) "$y" || fail "cannot move the pointer"
    sleep 0.05
    xdotool mousemove --sync "$x" "$y" || fail "cannot move the pointer"
    sleep 0.15
}

# Points at a spot of the current window and clicks the left button there.
click_at() {
    hover_at "$1" "$2"
    xdotool click 1 || fail "cannot click"
    sleep 0.15
}

# The colour at a point of the current window's client area, as #RRGGBB.
pixel_at() {
    local x=$((WIN_X + $1)) y=$((WIN_Y + $2))
    import -window root -crop "1x1+$x+$y" +repage -depth 8 txt:- 2>/dev/null \
        | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1
}

# A digest of the pixels of a rectangle (x y w h) of the current window, to tell two looks apart.
region_digest() {
    import -window root -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage -depth 8 rgb:- \
        2>/dev/null | md5sum | cut -d' ' -f1
}

# Waits until the colour at a point of the current window is (or, with "not", is no longer) the
# given #RRGGBB.
wait_pixel() {
    local negate=0
    if [[ $1 == not ]]; then
        negate=1
        shift
    fi
    local x=$1 y=$2 want=${3^^} timeout=${4:-5}
    local deadline=$((SECONDS + timeout)) got=""
    while ((SECONDS <= deadline)); do
        got=$(pixel_at "$x" "$y")
        got=${got^^}
        if { ((negate == 0)) && [[ $got == "$want" ]]; } ||
            { ((negate == 1)) && [[ -n $got && $got != "$want" ]]; }; then
            return 0
        fi
        sleep 0.1
    done
    if ((negate)); then
        fail "the pixel at ($x,$y) stayed $want"
    fi
    fail "the pixel at ($x,$y) is $got, not $want"
}

# Asks the current window to close, as its close box does (WM_DELETE_WINDOW).
close_window() {
    /usr/bin/python3 "$E2E_DIR/wm_close.py" "$WIN" || fail "could not ask window $WIN to close"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local want=$1 timeout=${2:-5}
    local deadline=$((SECONDS + timeout))
    while app_running && ((SECONDS <= deadline)); do
        sleep 0.1
    done
    app_running && fail "the program still runs ${timeout}s later"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [[ "$status" -eq "$want" ]] || fail "the program exited with status $status, not $want"
}

# Waits until a message box is open over the current window; it becomes $BOX, its place and size
# $BOX_X $BOX_Y $BOX_W $BOX_H. The current window must stay visible behind it.
wait_message_box() {
    local timeout=${1:-10}
    local deadline=$((SECONDS + timeout)) lines id w h x y
    while ((SECONDS <= deadline)); do
        app_running || fail "the program ended while a message box was awaited"
        lines=$(visible_windows)
        if [[ $(grep -c . <<<"$lines") -eq 2 ]] && grep -q "^$WIN " <<<"$lines"; then
            read -r id w h x y < <(grep -v "^$WIN " <<<"$lines")
            BOX=$id BOX_W=$w BOX_H=$h BOX_X=$x BOX_Y=$y
            return 0
        fi
        sleep 0.1
    done
    fail "no message box over window $WIN after ${timeout}s"
}

# Fails unless the program has said it showed this message (the test runs it with the screens'
# debug logging on).
expect_message() {
    grep -qF "message: \"$1\"" "$APP_LOG" || fail "the message \"$1\" was not shown"
}

# Fails when the open message box shows anything green: it is grey text on grey with a plain OK
# button, no icon on the box or on its button (a style's green tick or arrow would show here).
expect_plain_box() {
    import -window root -crop "${BOX_W}x${BOX_H}+${BOX_X}+${BOX_Y}" +repage -depth 8 rgb:- \
        2>/dev/null >"$E2E_OUT/box.rgb" || fail "cannot read the message box's pixels"
    local greenish
    greenish=$(/usr/bin/python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
pixels = (data[i:i + 3] for i in range(0, len(data) - 2, 3))
print(sum(1 for r, g, b in pixels if g >= max(r, b) and max(r, g, b) - min(r, g, b) >= 20))' \
        "$E2E_OUT/box.rgb")
    [[ "$greenish" -eq 0 ]] || fail "the message box shows $greenish green pixels: an icon?"
}

# Presses OK on the open message box with the keyboard, as a learner does: Return goes to the
# window with the focus, which the box takes when it opens.
answer_box() {
    xdotool key Return || fail "cannot press Return"
    local deadline=$((SECONDS + 5))
    while ((SECONDS <= deadline)); do
        grep -q "^$BOX " <<<"$(visible_windows)" || return 0
        sleep 0.1
    done
    fail "the message box did not close on Return"
}
