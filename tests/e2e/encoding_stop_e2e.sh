#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# An encoding run of two recordings under a window manager (openbox), stopped as a user would:
# the first job's console closed, "残りをすべて中止" on the second, then tolvane killed with
# SIGKILL during a third; after each, no encoder may be left in the process table within 6 s.
# The consoles are read through AT-SPI (encoding_stop_walk.py). The recordings are made ten
# minutes long so that no job ends before it is stopped. Screenshots stay in the output
# directory. Skipped (status 77) when the session bus or the AT-SPI bus is not there.
# Usage: encoding_stop_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
E2E_OUTPUT="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_display
command -v ffmpeg >/dev/null || fail "ffmpeg not found"
require_atspi

rm -rf "$E2E_OUTPUT"
recordings="$E2E_OUTPUT/recordings"
mkdir -p "$recordings" "$E2E_OUTPUT/encoded"
E2E_WINDOW_MANAGER="${E2E_WINDOW_MANAGER:-openbox}"
window_manager_running || start_window_manager
"$make_samples" "$recordings" 2 >"$E2E_OUTPUT/make-samples.log"

# One minute of pictures and sound, ten times over, in place of each recording's segments.
clip="$E2E_OUTPUT/clip.m2p"
ffmpeg -v error -y -f lavfi -i testsrc2=size=640x360:rate=30000/1001 \
    -f lavfi -i sine=frequency=440:sample_rate=48000 -t 60 \
    -c:v mpeg2video -q:v 8 -c:a mp2 -f vob "$clip"
for folder in "$recordings"/*/; do
    name="$(basename "$folder")"
    rm -f "$folder"*.m2p
    for _ in $(seq 10); do cat "$clip"; done >"$folder$name.m2p"
done
rm -f "$clip"

run_atspi_walk encoding_stop_walk.py --tolvane "$TOLVANE" --recordings "$recordings" \
    --output "$E2E_OUTPUT"
