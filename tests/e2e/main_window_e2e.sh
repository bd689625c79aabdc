#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Starts tolvane on the current display, first in an empty directory and then in one of sample
# recordings; checks that the recordings change what the window shows, closes it each time
# through its menu with the keyboard (Alt+F, X) and checks the settings file it wrote.
# Usage: main_window_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
E2E_OUTPUT="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# run_tolvane DIR NAME: starts tolvane in DIR, keeps a screenshot of its window as NAME.png in
# the output directory, then ends it through File, Exit.
run_tolvane() {
    start_tolvane "$1" "$2"
    screenshot "$TOLVANE_WINDOW" "$2"
    close_through_menu
}

require_display
rm -rf "$E2E_OUTPUT"
mkdir -p "$E2E_OUTPUT/empty" "$E2E_OUTPUT/recordings"
"$make_samples" "$E2E_OUTPUT/recordings" 4 >"$E2E_OUTPUT/make-samples.log"

run_tolvane "$E2E_OUTPUT/empty" empty-window
run_tolvane "$E2E_OUTPUT/recordings" main-window
# Empty directories and the main window's starting position: left 192, top 107.
position="$(check_settings "$(settings_file pelmo.env)" "" "")"
[[ "$position" == "192 107" ]] || fail "position $position"

# The listed rows, their headings and the status line differ from the empty window.
changed="$(compare -metric AE "$E2E_OUTPUT/empty-window.png" "$E2E_OUTPUT/main-window.png" null: 2>&1 || true)"
((${changed%%.*} > 2000)) || fail "the list looks empty ($changed pixels differ)"
echo "PASS: recordings shown ($changed pixels differ), settings written; see $E2E_OUTPUT/main-window.png"
