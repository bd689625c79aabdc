#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# A codec preset through the real program: in the encoder settings dialog tick その他, type
# "-v_codec CODEC" with an audio setting and save it as a preset; untick その他, pick the preset
# again, confirm, and check that cscript.exe wrote the codec's file with its streams and that
# the settings file keeps the option. The recording encoded has three segments, and the output
# must last as long as they do joined. Screenshots NN-step.png stay in the output directory.
# Usage: codec_preset_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR [CODEC: H264 (default), HEVC, WMV,
# COPY]
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
E2E_OUTPUT="$3"
codec="${4:-H264}"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# What each codec writes: the file's ending, ffprobe's format, the video and the audio stream.
case "$codec" in
H264) ending=mp4 format=mov,mp4 video=h264 audio=aac,48000 encoder=libx264 ;;
HEVC) ending=mp4 format=mov,mp4 video=hevc audio=aac,48000 encoder=libx265 ;;
WMV) ending=wmv format=asf video=wmv2 audio=wmav2,48000 encoder=wmv2 ;;
COPY) ending=mkv format=matroska,webm video=mpeg2video audio=mp2,48000 encoder=aac ;;
*) fail "unknown codec $codec" ;;
esac

require_display
command -v ffprobe >/dev/null || fail "ffprobe not found (package ffmpeg)"
encoders="$(ffmpeg -hide_banner -encoders 2>/dev/null)"
grep -q " $encoder " <<<"$encoders" || {
    echo "SKIP: this ffmpeg has no $encoder"
    exit 0
}
rm -rf "$E2E_OUTPUT"
recordings="$E2E_OUTPUT/recordings"
encoded="$E2E_OUTPUT/encoded"
mkdir -p "$recordings" "$encoded"
# The second sample has three segments, and its index file orders first (newest first).
"$make_samples" "$recordings" 2 >"$E2E_OUTPUT/make-samples.log"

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

# 1. Start in the recordings, which the first start lists, and mark the three-segment one.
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
type_text "$dialog" "-v_codec $codec -a_setting 128_48_2"
preset_box "$dialog"
type_text "$dialog" "$codec phone"
save_button "$dialog"
screenshot "$dialog" 02-preset-saved

# 3. Untick その他, so that only the preset can bring the option back, then pick the preset.
option_tick "$dialog"
preset_box "$dialog"
type_text "$dialog" "$codec phone"
screenshot "$dialog" 03-preset-picked
ok_button "$dialog"

outputs() {
    find "$encoded" -name "*.$ending" -size +0
}
encoder_done() {
    [[ -n "$(outputs)" ]] && ! pgrep -P "$TOLVANE_PID" >/dev/null
}
wait_until -t 60 encoder_done || fail "no finished .$ending in $encoded: $(ls -A "$encoded")"
output="$(outputs)"
probe="$(ffprobe -v error -show_entries format=format_name:stream=codec_name,sample_rate \
    -of csv=p=0 "$output")"
grep -qE "^\"?$format" <<<"$probe" && grep -qE "^$video,?\$" <<<"$probe" && grep -qx "$audio" <<<"$probe" ||
    fail "$output is not $format with $video and $audio: $probe"
(($(find "$encoded" -type f | wc -l) == 1)) || fail "more was written: $(ls -A "$encoded")"
folder="$recordings/$(basename "$output" ".$ending" | sed 's/.*_//')"
(($(find "$folder" -name '*.m2p' | wc -l) == 3)) || fail "$folder does not hold three segments"
check_whole_recording "$output" "$folder"
screenshot "$TOLVANE_WINDOW" 04-encoded

# 4. The dialog settings file keeps the preset with its option.
grep -q "^-v_codec $codec -a_setting 128_48_2"$'\r''$' "$(settings_file pelmoDlg.env)" ||
    fail "the settings file does not keep the preset's option"
close_through_menu
rm -f "$shot"
echo "PASS: the $codec preset encoded $(basename "$output"); see $E2E_OUTPUT/*.png"
