#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# The main road through the real program on sample recordings: open the recorder's directory,
# sort by a heading, mark two rows, export them into a picked directory, delete one recording,
# encode one with the encoder stand-in and close through the menu. Each step keeps a screenshot
# NN-step.png in the output directory.
# Usage: main_road_e2e.sh TOLVANE MAKE_SAMPLES TOLVANE_LIST OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
tolvane_list="$3"
E2E_OUTPUT="$4"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_display
command -v ffprobe >/dev/null || fail "ffprobe not found (package ffmpeg)"
rm -rf "$E2E_OUTPUT"
work="$E2E_OUTPUT/work"
recordings="$E2E_OUTPUT/recordings"
exports="$E2E_OUTPUT/exports"
encoded="$E2E_OUTPUT/encoded"
mkdir -p "$work" "$recordings" "$exports" "$encoded"
"$make_samples" "$recordings" 4 >"$E2E_OUTPUT/make-samples.log"

# listed FIELD: one field of each recording as tolvane-list shows the directory, top to bottom
# (2 station, 4 title, 10 export name, 11 index file path).
listed() {
    "$tolvane_list" "$recordings" | tail -n +2 | awk -F'\t' -v f="$1" '$11 != "" { print $f }'
}

# The recording of an index file path: its folder, named like the file without ".svi".
recording_of() {
    local path="$1"
    echo "${path%.svi}"
}

shot="$E2E_OUTPUT/.state.png"
list_state() {
    grab "$TOLVANE_WINDOW" "$shot"
}

rows_shown_are() {
    list_state && (($(shown_rows "$shot") == $1))
}

# marks_are ROW...: exactly these of the first four rows are painted as marked.
marks_are() {
    list_state
    local row
    for row in 1 2 3 4; do
        if [[ " $* " == *" $row "* ]]; then
            row_is_marked "$shot" "$row" || return 1
        else
            ! row_is_marked "$shot" "$row" || return 1
        fi
    done
}

# Distinct columns for each click: a second press on the current cell would open its editor.
click_row() {
    click "$TOLVANE_WINDOW" "$2" "$(list_row_y "$1")"
}

# pick_directory DIR SHOT: types DIR into the folder chooser's directory field and confirms.
pick_directory() {
    local dialog
    dialog="$(find_window '^フォルダーの選択')"
    type_text "$dialog" "$1"
    screenshot "$dialog" "$2"
    press_keys "$dialog" Return
    wait_until window_gone '^フォルダーの選択' || fail "the folder chooser stayed open"
}

settings_line() {
    sed -n "${1}p" "$(settings_file pelmo.env)" 2>/dev/null | tr -d '\r'
}

settings_line_is() {
    [[ "$(settings_line "$1")" == "$2" ]]
}

# 1. List: start in an empty working directory, then File, Open on the recordings.
start_window_manager
start_tolvane "$work" tolvane
screenshot "$TOLVANE_WINDOW" 01-start
menu_command f o
pick_directory "$recordings" 02-open-dialog
wait_until settings_line_is 1 "$recordings/" || fail "File, Open did not save the directory"
wait_until rows_shown_are 4 || fail "the window shows $(shown_rows "$shot") rows, not 4"
(($(listed 11 | wc -l) == 4)) || fail "tolvane-list does not list 4 recordings"
screenshot "$TOLVANE_WINDOW" 03-list

# 2. Sort: the first press on the title heading sorts descending. The samples' titles order by
# code point as they do by collation, so a byte-wise sort gives the expected order.
mapfile -t by_title < <(listed 4 | LC_ALL=C sort -r)
click "$TOLVANE_WINDOW" 150 "$LIST_HEADING_Y"
screenshot "$TOLVANE_WINDOW" 04-sorted-by-title

# 3. Mark the top two rows.
click_row 1 400
click_row 2 460
wait_until marks_are 1 2 || fail "rows 1 and 2 are not shown marked"
screenshot "$TOLVANE_WINDOW" 05-two-marked

# field_where FIELD VALUE WANTED: field WANTED of the listed recording whose FIELD is VALUE.
field_where() {
    "$tolvane_list" "$recordings" | awk -F'\t' -v f="$1" -v v="$2" -v w="$3" '$f == v { print $w }'
}
first_index="$(field_where 4 "${by_title[0]}" 11)"
second_index="$(field_where 4 "${by_title[1]}" 11)"
[[ -n "$first_index" && -n "$second_index" ]] || fail "sorted titles not found in the list"

# 4. Export into a picked directory; the run ends by saving it as the last export directory.
click "$TOLVANE_WINDOW" "$(tool_button_x 0)" "$TOOL_BUTTON_Y"
pick_directory "$exports" 06-export-dialog
wait_until -t 60 settings_line_is 2 "$exports/" || fail "the export did not finish"
screenshot "$TOLVANE_WINDOW" 07-exported

(($(find "$exports" -type f | wc -l) == 2)) || fail "the export made $(ls "$exports") instead of two files"
for index in "$first_index" "$second_index"; do
    exported="$exports/$(field_where 11 "$index" 10).m2p"
    [[ -f "$exported" ]] || fail "no export file $exported"
    cmp <(joined_segments "$index") "$exported" || fail "$exported is not the joined segments"
done

# 5. Delete the first recording only: unmark the second row, confirm with OK (Enter).
tree_of() {
    (cd "$recordings" && find . -type f ! -path "./$(basename "$(recording_of "$1")")/*" \
        ! -name "$(basename "$1")" -exec md5sum {} + | sort)
}
others_before="$(tree_of "$first_index")"
click_row 2 520
wait_until marks_are 1 || fail "row 2 is still shown marked"
click "$TOLVANE_WINDOW" "$(tool_button_x 1)" "$TOOL_BUTTON_Y"
confirm="$(find_window '^削除')"
screenshot "$confirm" 08-delete-confirmation
press_keys "$confirm" Return
wait_until window_gone '^削除' || fail "the confirmation stayed open"
deleted() {
    [[ ! -e "$first_index" && ! -e "$(recording_of "$first_index")" ]]
}
wait_until deleted || fail "$first_index or its folder still exists"
[[ "$(tree_of "$first_index")" == "$others_before" ]] || fail "the deletion changed other recordings"
wait_until rows_shown_are 3 || fail "after the deletion the window shows $(shown_rows "$shot") rows"
screenshot "$TOLVANE_WINDOW" 09-deleted

# 6. Encode the second row of the reloaded list (in tolvane-list's order) into a chosen directory.
encode_name="$(listed 10 | sed -n 2p)"
click_row 2 330
wait_until marks_are 2 || fail "row 2 is not shown marked for encoding"
click "$TOLVANE_WINDOW" "$(tool_button_x 2)" "$TOOL_BUTTON_Y"
settings_dialog="$(find_window '^エンコード設定')"
click "$settings_dialog" 200 17
type_text "$settings_dialog" "$encoded/"
screenshot "$settings_dialog" 10-encoder-settings
press_keys "$settings_dialog" Return
wmv="$encoded/$encode_name.wmv"
encoder_done() {
    [[ -s "$wmv" ]] && ! pgrep -P "$TOLVANE_PID" >/dev/null
}
wait_until -t 60 encoder_done || fail "no finished $wmv"
probe="$(ffprobe -v error -show_entries format=format_name:stream=codec_name -of csv=p=0 "$wmv")"
grep -qx asf <<<"$probe" && grep -qx wmv2 <<<"$probe" || fail "$wmv is not ASF with WMV2: $probe"
check_whole_recording "$wmv" "$(recording_of "$(field_where 10 "$encode_name" 11)")"
screenshot "$TOLVANE_WINDOW" 11-encoded
[[ -f "$(settings_file pelmoDlg.env)" ]] || fail "the encoder settings were not saved"

# 7. Close through the menu with the keyboard; the settings file keeps both directories.
close_through_menu
check_settings "$(settings_file pelmo.env)" "$recordings/" "$exports/" >/dev/null
rm -f "$shot"
echo "PASS: listed, sorted, marked, exported, deleted, encoded and closed; see $E2E_OUTPUT/*.png"
