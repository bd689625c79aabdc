# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shell helpers of the end-to-end tests: start tolvane on the current display, wait for its
# windows, drive them with xdotool and keep screenshots. Source it after setting E2E_OUTPUT (the
# directory for logs and screenshots); do not run it.
# Every wait polls with a deadline, so a missing window fails with a message instead of hanging.

E2E_TIMEOUT="${E2E_TIMEOUT:-20}"
# Settings files that are not in the directory tolvane starts in go to its folder under
# XDG_CONFIG_HOME: one inside the output directory, never the user's own.
export XDG_CONFIG_HOME="$E2E_OUTPUT/config"
TOLVANE_PID=""
TOLVANE_WINDOW=""
WINDOW_MANAGER_PID=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# skip REASON: ends the test as skipped (status 77, SKIP_RETURN_CODE in CMake).
skip() {
    echo "SKIP: $*"
    exit 77
}

# require_tools TOOL...: skips the test unless every TOOL is on PATH.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is missing (see scripts/test-packages.txt)"
    done
}

# Debian's pyatspi is for the system's Python, whatever python3 comes first on PATH.
E2E_PYTHON=/usr/bin/python3
ATSPI_LAUNCHER=""

# find_atspi_launcher: sets ATSPI_LAUNCHER to the AT-SPI bus launcher; status 1 without one.
find_atspi_launcher() {
    local candidate
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [[ -x "$candidate" ]] && ATSPI_LAUNCHER="$candidate" && return 0
    done
    return 1
}

# require_atspi: skips the test unless a session bus, the AT-SPI bus launcher and pyatspi are
# there for run_atspi_walk.
require_atspi() {
    command -v dbus-run-session >/dev/null ||
        skip "dbus-run-session is missing (package dbus-daemon)"
    find_atspi_launcher || skip "at-spi-bus-launcher is missing (package at-spi2-core)"
    "$E2E_PYTHON" -c 'import pyatspi' 2>/dev/null ||
        skip "pyatspi is missing (package python3-pyatspi)"
}

# run_atspi_walk SCRIPT ARG...: runs the walk SCRIPT beside this file on a session bus of its
# own, which it starts the AT-SPI bus on; the script gets --launcher and the ARGs.
run_atspi_walk() {
    local script="$1"
    shift
    dbus-run-session -- "$E2E_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/$script" \
        --launcher "$ATSPI_LAUNCHER" "$@"
}

# A failed check must not leave the program running on the display.
e2e_cleanup() {
    if [[ -n "$TOLVANE_PID" ]] && kill -0 "$TOLVANE_PID" 2>/dev/null; then
        kill "$TOLVANE_PID" 2>/dev/null || true
    fi
    if [[ -n "$WINDOW_MANAGER_PID" ]]; then
        kill "$WINDOW_MANAGER_PID" 2>/dev/null || true
        wait "$WINDOW_MANAGER_PID" 2>/dev/null || true
    fi
}
trap e2e_cleanup EXIT

# settings_file NAME: where tolvane keeps the settings file NAME when the directory it starts in
# has none.
settings_file() {
    echo "$XDG_CONFIG_HOME/tolvane/$1"
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_window_manager: when E2E_WINDOW_MANAGER names one (openbox), runs it on the display for
# this test, so that frames and focus behave as on a desktop; it ends with the test.
start_window_manager() {
    [[ -n "${E2E_WINDOW_MANAGER:-}" ]] || return 0
    command -v "$E2E_WINDOW_MANAGER" >/dev/null ||
        fail "window manager $E2E_WINDOW_MANAGER not found"
    "$E2E_WINDOW_MANAGER" >"$E2E_OUTPUT/window-manager.log" 2>&1 &
    WINDOW_MANAGER_PID=$!
    wait_until window_manager_running || fail "$E2E_WINDOW_MANAGER did not take the display"
}

require_display() {
    [[ -n "${DISPLAY:-}" ]] || fail "no display; run under xvfb-run"
}

# wait_until [-t SECONDS] COMMAND...: polls COMMAND until it succeeds; status 1 at the deadline.
wait_until() {
    local seconds="$E2E_TIMEOUT"
    if [[ "$1" == -t ]]; then
        seconds="$2"
        shift 2
    fi
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

has_visible_window() {
    [[ -n "$(visible_window "$1")" ]]
}

# find_window TITLE_REGEX: prints the id of the visible window whose title matches, waiting for it.
find_window() {
    wait_until has_visible_window "$1" || fail "no window titled '$1' appeared"
    visible_window "$1"
}

window_gone() {
    ! has_visible_window "$1"
}

# Counts the visible windows of tolvane, popup menus included.
tolvane_window_count() {
    xdotool search --onlyvisible --class tolvane 2>/dev/null | wc -l
}

window_count_is() {
    (($(tolvane_window_count) == $1))
}

# start_tolvane DIR LOG_NAME: starts tolvane in DIR and waits for its main window.
start_tolvane() {
    local dir="$1" name="$2"
    (cd "$dir" && exec "$TOLVANE") >"$E2E_OUTPUT/$name.log" 2>&1 &
    TOLVANE_PID=$!
    wait_until has_visible_window '^Tolvane$' || fail "tolvane started in $dir shows no window"
    TOLVANE_WINDOW="$(visible_window '^Tolvane$')"
}

# click WINDOW X Y: a left click at a point of the window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# type_text WINDOW TEXT: replaces the text of the focused field of WINDOW.
type_text() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --clearmodifiers --delay 5 -- "$2"
}

# press_keys WINDOW KEY...: focuses WINDOW and presses the keys.
press_keys() {
    local window="$1"
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
}

grab() {
    local window="$1" file="$2" geometry
    # xwininfo gives the client area's place on the screen also when a window manager has put
    # the window into a frame, where xdotool's geometry is off by the title bar.
    geometry="$(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { printf "%dx%d+%d+%d", w, h, x, y }')"
    import -window root -crop "$geometry" +repage "$file"
}

# Pixels only: the files differ in their time stamps.
same_image() {
    [[ "$(compare -metric AE "$1" "$2" null: 2>&1)" == 0 ]]
}

# screenshot WINDOW NAME: keeps NAME.png of the window once two grabs in a row are equal, so
# the picture shows the window painted.
screenshot() {
    local window="$1" file="$E2E_OUTPUT/$2.png" previous="$E2E_OUTPUT/.previous.png"
    grab "$window" "$previous"
    settled() {
        grab "$window" "$file"
        same_image "$file" "$previous" && return 0
        mv "$file" "$previous"
        return 1
    }
    wait_until settled || fail "window $window kept changing; no screenshot $2"
    rm -f "$previous"
}

# menu_command LETTER KEY: opens the main window's menu with Alt+LETTER and presses KEY in it.
menu_command() {
    local count
    count="$(tolvane_window_count)"
    press_keys "$TOLVANE_WINDOW" "alt+$1"
    wait_until window_count_is $((count + 1)) || fail "Alt+$1 opened no menu"
    xdotool key --clearmodifiers "$2"
}

tolvane_ended() {
    ! kill -0 "$TOLVANE_PID" 2>/dev/null
}

# close_through_menu: File, Exit with the keyboard; fails unless tolvane ends with status 0.
close_through_menu() {
    menu_command f x
    wait_until tolvane_ended || fail "tolvane did not end after File, Exit"
    local status=0
    wait "$TOLVANE_PID" || status=$?
    TOLVANE_PID=""
    ((status == 0)) || fail "tolvane ended with status $status"
}

# check_settings FILE INDEX_DIR EXPORT_DIR: 18 lines ended by CR LF, the two directories, then
# numbers; prints the values of lines 3 and 4 (the window's position).
check_settings() {
    local settings="$1" lines crlf value values
    [[ -f "$settings" ]] || fail "no settings file $settings"
    lines="$(tr -cd '\n' <"$settings" | wc -c)"
    crlf="$(grep -c $'\r$' "$settings" || true)"
    ((lines == 18 && crlf == 18)) || fail "settings file has $lines lines, $crlf ended by CR LF"
    mapfile -t values < <(tr -d '\r' <"$settings")
    [[ "${values[0]}" == "$2" ]] || fail "settings line 1 is '${values[0]}', not '$2'"
    [[ "${values[1]}" == "$3" ]] || fail "settings line 2 is '${values[1]}', not '$3'"
    for value in "${values[@]:2}"; do
        [[ "$value" =~ ^-?[0-9]+$ ]] || fail "settings value is not a number: '$value'"
    done
    echo "${values[2]} ${values[3]}"
}

# Geometry of the list in the main window's client area: heading row, then data rows 14 pixels
# high; the tool-bar buttons are 75 pixels wide.
LIST_HEADING_Y=50
LIST_FIRST_ROW_TOP=59
LIST_ROW_HEIGHT=14
TOOL_BUTTON_Y=33

list_row_y() {
    echo $((LIST_FIRST_ROW_TOP + LIST_ROW_HEIGHT * ($1 - 1) + LIST_ROW_HEIGHT / 2))
}

tool_button_x() {
    echo $((75 * $1 + 37))
}

# row_band IMAGE ROW: the number of colours and the mean brightness of a data row's band; an
# empty row is plain white (1 colour), a marked one is mostly navy (mean below 0.5).
row_band() {
    local top=$((LIST_FIRST_ROW_TOP + LIST_ROW_HEIGHT * ($2 - 1) + 1))
    convert "$1" -crop "700x$((LIST_ROW_HEIGHT - 2))+5+$top" +repage -format '%k %[fx:mean]' info:
}

row_is_marked() {
    local colours mean
    read -r colours mean < <(row_band "$1" "$2")
    awk -v m="$mean" 'BEGIN { exit !(m < 0.5) }'
}

row_is_empty() {
    local colours mean
    read -r colours mean < <(row_band "$1" "$2")
    ((colours == 1))
}

# shown_rows IMAGE: how many data rows hold something (rows fill from the top; 15 fit).
shown_rows() {
    local row=1
    while ((row <= 15)) && ! row_is_empty "$1" "$row"; do
        row=$((row + 1))
    done
    echo $((row - 1))
}

# segments_in_order FOLDER: the recording's segment paths in the export's order, N.m2p first,
# then N_1.m2p, N_2.m2p, ... by number.
segments_in_order() {
    local name part
    name="$(basename "$1")"
    echo "$1/$name.m2p"
    for part in $(find "$1" -name "${name}_*.m2p" -printf '%f\n' | sed 's/.*_\([0-9]*\)\.m2p/\1/' | sort -n); do
        echo "$1/${name}_$part.m2p"
    done
}

# duration_of FILE: the container's duration in seconds, as ffprobe reads it.
duration_of() {
    ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"
}

# check_whole_recording OUTPUT FOLDER: the output lasts as long as the recording's segments
# joined, within a second.
check_whole_recording() {
    local joined="$E2E_OUTPUT/.joined.m2p" expected actual
    mapfile -t parts < <(segments_in_order "$2")
    cat "${parts[@]}" >"$joined"
    expected="$(duration_of "$joined")"
    actual="$(duration_of "$1")"
    rm -f "$joined"
    awk -v a="$actual" -v e="$expected" 'BEGIN { d = a - e; exit !(d < 1 && d > -1) }' ||
        fail "$1 lasts $actual s, the ${#parts[@]} segments of $2 joined $expected s"
    echo "$1: $actual s, the ${#parts[@]} segments joined $expected s"
}

# joined_segments INDEX_FILE: the bytes of its recording's segments (the folder named like the
# file without ".svi") one after the other, in the export's order.
joined_segments() {
    local parts
    mapfile -t parts < <(segments_in_order "${1%.svi}")
    cat "${parts[@]}"
}
