#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Tolvane on Wayland, as GNOME and KDE start it: a headless weston of the test's own (its own
# XDG_RUNTIME_DIR, no X display), a folder of samples listed, one row marked and exported, the
# export compared with the recording's segments joined by cat. wayland_walk.py drives the window
# through AT-SPI on a session bus of the test's own. Screenshots NN-step.png stay in OUTPUT_DIR.
# Skipped (status 77) when weston, the session bus or AT-SPI is not there.
# Usage: wayland_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR
set -euo pipefail

TOLVANE="$1"
make_samples="$2"
E2E_OUTPUT="$3"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

require_tools weston weston-screenshooter compare
require_atspi
# Qt's evdevmouse plugin takes only a device path below /dev/; /dev/shm is memory anyone may use.
[[ -d /dev/shm && -w /dev/shm ]] || skip "/dev/shm is not writable, so there is no pointer FIFO"

# Nothing below may reach the X display that scripts/test runs the end-to-end tests on.
unset DISPLAY XAUTHORITY
rm -rf "$E2E_OUTPUT"
mkdir -p "$E2E_OUTPUT/recordings"
"$make_samples" "$E2E_OUTPUT/recordings" 3 >"$E2E_OUTPUT/make-samples.log"

# The compositor's socket and the pointer FIFO; a short path, as a socket's is limited.
runtime="$(mktemp -d /dev/shm/tolvane-wayland.XXXXXX)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-e2e
pointer="$runtime/pointer"
mkfifo -m 600 "$pointer"
end_compositor() {
    e2e_cleanup
    rm -rf "$runtime"
}
trap end_compositor EXIT

# --debug lets weston-screenshooter take the screen; pixman draws it, as headless draws nothing
# by default. The compositor is this test's window manager, ended with it.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config --debug \
    >"$E2E_OUTPUT/weston.log" 2>&1 &
WINDOW_MANAGER_PID=$!
compositor_ready() {
    [[ -S "$runtime/$WAYLAND_DISPLAY" ]]
}
wait_until compositor_ready || fail "weston did not start: $(tail -n 5 "$E2E_OUTPUT/weston.log")"

status=0
run_atspi_walk wayland_walk.py --tolvane "$TOLVANE" --recordings "$E2E_OUTPUT/recordings" \
    --output "$E2E_OUTPUT" --pointer "$pointer" || status=$?
((status == 0)) || exit "$status"

marked="$(cat "$E2E_OUTPUT/marked.txt")"
mapfile -t exported < <(find "$E2E_OUTPUT/export" -type f)
((${#exported[@]} == 1)) || fail "the export made ${#exported[@]} files instead of one"
cmp <(joined_segments "$E2E_OUTPUT/recordings/$marked") "${exported[0]}" ||
    fail "${exported[0]} is not the segments of $marked joined"
echo "PASS: listed, marked and exported on a headless weston; see $E2E_OUTPUT/*.png"
