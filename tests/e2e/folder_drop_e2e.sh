#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Under a window manager (openbox), drags with the mouse (xdotool) from a stand-in file manager
# onto tolvane's list: a text file first, which tolvane must refuse, then a recordings folder,
# which it must list and remember, as File, Open would.
# Usage: folder_drop_e2e.sh TOLVANE MAKE_SAMPLES DRAG_SOURCE OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
drag_source="$3"
E2E_OUTPUT="$4"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_display
command -v openbox >/dev/null || fail "openbox is not installed"
rm -rf "$E2E_OUTPUT"
mkdir -p "$E2E_OUTPUT/start" "$E2E_OUTPUT/recordings"
E2E_WINDOW_MANAGER="${E2E_WINDOW_MANAGER:-openbox}"
window_manager_running || start_window_manager
"$make_samples" "$E2E_OUTPUT/recordings" 3 >"$E2E_OUTPUT/make-samples.log"
echo notes >"$E2E_OUTPUT/notes.txt"

SOURCE_PID=""
stop_source() {
    if [[ -n "$SOURCE_PID" ]]; then kill "$SOURCE_PID" 2>/dev/null || true; fi
    e2e_cleanup
}
trap stop_source EXIT

start_tolvane "$E2E_OUTPUT/start" tolvane
xdotool windowmove --sync "$TOLVANE_WINDOW" 100 100

# drag PATH LOG: from the source window's middle to the middle of tolvane's list, in steps, as
# a hand would; the source prints how the drag ended into LOG. The source stays up after the
# drop, as a file manager does: the dropped data is fetched from it then.
drag() {
    local log="$E2E_OUTPUT/$2.log"
    "$drag_source" "$1" >"$log" 2>"$E2E_OUTPUT/$2.err" &
    SOURCE_PID=$!
    local source
    source="$(find_window '^drag source$')"
    xdotool windowmove --sync "$source" 900 600
    xdotool mousemove --window "$source" 100 60 mousedown 1
    local x y
    for step in $(seq 1 20); do
        x=$((1000 - step * 28))
        y=$((660 - step * 20))
        xdotool mousemove "$x" "$y"
        sleep 0.05
    done
    xdotool mousemove --window "$TOLVANE_WINDOW" 300 150
    sleep 0.3
    xdotool mouseup 1
    wait_until [ -s "$log" ] || fail "the drag of $1 did not end"
}

stop_drag_source() {
    kill "$SOURCE_PID" 2>/dev/null || true
    wait "$SOURCE_PID" 2>/dev/null || true
    SOURCE_PID=""
}

drag "$E2E_OUTPUT/notes.txt" text-drag
outcome="$(cat "$E2E_OUTPUT/text-drag.log")"
[[ "$outcome" == refused ]] || fail "a dropped text file was taken ($outcome)"
stop_drag_source
screenshot "$TOLVANE_WINDOW" 01-text-refused
[[ ! -e "$(settings_file pelmo.env)" ]] || fail "the refused drop wrote the settings file"

drag "$E2E_OUTPUT/recordings" folder-drag
outcome="$(cat "$E2E_OUTPUT/folder-drag.log")"
# A move would tell a file manager to remove the folder.
[[ "$outcome" == copied ]] || fail "the dropped recordings folder was $outcome, not copied"
listed() {
    [[ "$(tr -d '\r' <"$(settings_file pelmo.env)" 2>/dev/null | head -n 1)" == \
        "$E2E_OUTPUT/recordings/" ]]
}
wait_until listed || fail "the dropped folder was not remembered"
stop_drag_source
[[ -d "$E2E_OUTPUT/recordings" ]] || fail "the dropped folder is gone"
screenshot "$TOLVANE_WINDOW" 02-folder-listed
close_through_menu
check_settings "$(settings_file pelmo.env)" "$E2E_OUTPUT/recordings/" "" >/dev/null
echo "PASS: a dragged text file is refused; a dragged folder is listed and remembered"
