#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# An H.264 preset through the real program: in the encoder settings dialog tick その他, type
# "-v_codec H264" with an audio setting and save it as a preset; untick その他, pick the preset
# again, confirm, and check that cscript.exe wrote an MP4 with H.264 and AAC and that the
# settings file keeps the option. Screenshots NN-step.png stay in the output directory.
# Usage: codec_preset_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
E2E_OUTPUT="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_display
command -v ffprobe >/dev/null || fail "ffprobe not found (package ffmpeg)"
encoders="$(ffmpeg -hide_banner -encoders 2>/dev/null)"
grep -q ' libx264 ' <<<"$encoders" || {
    echo "SKIP: this ffmpeg has no libx264"
    exit 0
}
rm -rf "$E2E_OUTPUT"
recordings="$E2E_OUTPUT/recordings"
encoded="$E2E_OUTPUT/encoded"
mkdir -p "$recordings" "$encoded"
"$make_samples" "$recordings" 1 >"$E2E_OUTPUT/make-samples.log"

# Places of the dialog's controls in its client area.
option_tick() { click "$1" 24 184; }
option_text() { click "$1" 300 186; }
preset_box() { click "$1" 180 42; }
save_button() { click "$1" 300 42; }
ok_button() { click "$1" 476 256; }

shot="$E2E_OUTPUT/.state.png"
row_1_marked() {
    grab "$TOLVANE_WINDOW" "$shot" && row_is_marked "$shot" 1
}

# 1. Start in the recordings, which the first start lists, and mark the one recording.
start_tolvane "$recordings" tolvane
click "$TOLVANE_WINDOW" 330 "$(list_row_y 1)"
wait_until row_1_marked || fail "row 1 is not shown marked"
screenshot "$TOLVANE_WINDOW" 01-marked

# 2. Fill in the dialog and keep the H.264 option in a preset.
click "$TOLVANE_WINDOW" "$(tool_button_x 2)" "$TOOL_BUTTON_Y"
dialog="$(find_window '^エンコード設定')"
click "$dialog" 200 17
type_text "$dialog" "$encoded/"
option_tick "$dialog"
option_text "$dialog"
type_text "$dialog" "-v_codec H264 -a_setting 128_48_2"
preset_box "$dialog"
type_text "$dialog" "H264 phone"
save_button "$dialog"
screenshot "$dialog" 02-preset-saved

# 3. Untick その他, so that only the preset can bring the option back, then pick the preset.
option_tick "$dialog"
preset_box "$dialog"
type_text "$dialog" "H264 phone"
screenshot "$dialog" 03-preset-picked
ok_button "$dialog"

mp4s() {
    find "$encoded" -name '*.mp4' -size +0
}
encoder_done() {
    [[ -n "$(mp4s)" ]] && ! pgrep -P "$TOLVANE_PID" >/dev/null
}
wait_until -t 60 encoder_done || fail "no finished MP4 in $encoded: $(ls "$encoded")"
mp4="$(mp4s)"
probe="$(ffprobe -v error -show_entries format=format_name:stream=codec_name,sample_rate \
    -of csv=p=0 "$mp4")"
grep -q 'mov,mp4' <<<"$probe" && grep -qx h264 <<<"$probe" && grep -qx aac,48000 <<<"$probe" ||
    fail "$mp4 is not MP4 with H.264 and 48 kHz AAC: $probe"
[[ -z "$(find "$encoded" -name '*.wmv')" ]] || fail "a Windows Media file was written as well"
screenshot "$TOLVANE_WINDOW" 04-encoded

# 4. The dialog settings file keeps the preset with its option.
grep -q '^-v_codec H264 -a_setting 128_48_2'$'\r''$' "$(settings_file pelmoDlg.env)" ||
    fail "the settings file does not keep the preset's option"
close_through_menu
rm -f "$shot"
echo "PASS: the H.264 preset encoded $(basename "$mp4"); see $E2E_OUTPUT/*.png"
