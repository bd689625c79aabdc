#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Walks tolvane's windows through AT-SPI, as a screen reader meets them: names and roles of the
# main window's menus (their items and keys), tool bar (its buttons' descriptions), list and
# status line, of every encoder settings field, of the export dialog and of the box Tolvane
# について; the marked row's description, also after Ctrl+A and Ctrl+Shift+A; buttons and the
# menus pressed through AT-SPI.
# Skipped (status 77) when the session bus or the AT-SPI bus is not there.
# Usage: accessibility_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
E2E_OUTPUT="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_display
require_atspi

rm -rf "$E2E_OUTPUT"
mkdir -p "$E2E_OUTPUT/recordings"
start_window_manager
"$make_samples" "$E2E_OUTPUT/recordings" 4 >"$E2E_OUTPUT/make-samples.log"

status=0
run_atspi_walk accessibility_walk.py --tolvane "$TOLVANE" \
    --recordings "$E2E_OUTPUT/recordings" --output "$E2E_OUTPUT" || status=$?
rm -f "$E2E_OUTPUT"/recordings/*/*_9.m2p
exit "$status"
