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

skip() {
    echo "SKIP: $*"
    exit 77
}

# Debian's pyatspi is for the system's Python, whatever python3 comes first on PATH.
python=/usr/bin/python3
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x "$candidate" ]] && launcher="$candidate" && break
done

require_display
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (package dbus-daemon)"
[[ -n "$launcher" ]] || skip "at-spi-bus-launcher is missing (package at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (package python3-pyatspi)"

rm -rf "$E2E_OUTPUT"
mkdir -p "$E2E_OUTPUT/recordings"
start_window_manager
"$make_samples" "$E2E_OUTPUT/recordings" 4 >"$E2E_OUTPUT/make-samples.log"

status=0
dbus-run-session -- "$python" "$(dirname "${BASH_SOURCE[0]}")/accessibility_walk.py" \
    --launcher "$launcher" --tolvane "$TOLVANE" --recordings "$E2E_OUTPUT/recordings" \
    --output "$E2E_OUTPUT" || status=$?
rm -f "$E2E_OUTPUT"/recordings/*/*_9.m2p
exit "$status"
