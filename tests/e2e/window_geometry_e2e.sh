#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Under a window manager (openbox), starts and closes tolvane twice in a directory whose settings
# file gives the window's bounds and narrow columns: the bounds written at each close must be
# the ones read at its start, so the window neither grows nor moves from run to run, and column
# 12 must have got the spare width of the laid-out list.
# Usage: window_geometry_e2e.sh TOLVANE OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
E2E_OUTPUT="$2"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_display
command -v openbox >/dev/null || fail "openbox is not installed"
rm -rf "$E2E_OUTPUT"
mkdir -p "$E2E_OUTPUT/start"

# A window manager of our own, unless one runs on the display already.
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
WM_PID=""
if ! wm_running; then
    openbox --sm-disable >"$E2E_OUTPUT/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until wm_running || fail "openbox did not start"
fi
stop_wm() {
    e2e_cleanup
    if [[ -n "$WM_PID" ]]; then kill "$WM_PID" 2>/dev/null || true; fi
}
trap stop_wm EXIT

settings="$E2E_OUTPUT/start/pelmo.env"
{
    printf '\r\n\r\n100\r\n80\r\n300\r\n700\r\n'
    for _ in $(seq 12); do printf '20\r\n'; done
} >"$settings"

# bounds: lines 3 to 6 of the settings file (left, top, height, width).
bounds() {
    tr -d '\r' <"$settings" | sed -n '3,6p' | paste -sd' '
}

for run in 1 2; do
    start_tolvane "$E2E_OUTPUT/start" "run-$run"
    screenshot "$TOLVANE_WINDOW" "run-$run"
    close_through_menu
    [[ "$(bounds)" == "100 80 300 700" ]] ||
        fail "run $run wrote the bounds '$(bounds)' for '100 80 300 700'"
    filler="$(tr -d '\r' <"$settings" | sed -n '18p')"
    ((filler > 0)) || fail "run $run: column 12 got no spare width ($filler)"
done
echo "PASS: two start-close cycles under openbox keep the bounds; column 12 got $filler pixels"
