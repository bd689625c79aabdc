#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# The command line of the built program: --help and --version answer without a display, an
# unknown option or a missing directory gives the usage and exit 2, and without a display the
# program says so in one line and exits non-zero instead of aborting.
set -u
TOLVANE="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run EXPECTED_STATUS ARGS...: runs tolvane in WORK without any display; output in WORK/out, err.
run() {
    local expected="$1" status=0
    shift
    (cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$WORK" \
        XDG_CONFIG_HOME="$WORK/config" timeout 10 "$TOLVANE" "$@" >"$WORK/out" 2>"$WORK/err") ||
        status=$?
    ((status == expected)) || fail "tolvane $* exited $status, not $expected: $(cat "$WORK/err")"
}

run 0 --help
grep -q '^Usage: tolvane \[OPTION\]\.\.\. \[DIR\]$' "$WORK/out" || fail "--help prints no usage"
[[ ! -s "$WORK/err" ]] || fail "--help writes to the error output"

run 0 -platform offscreen --version
grep -qE '^tolvane [0-9]+\.[0-9]+\.[0-9]+$' "$WORK/out" || fail "--version prints $(cat "$WORK/out")"

run 2 -platform offscreen --bogus
grep -q "^tolvane: unknown option '--bogus'$" "$WORK/err" || fail "--bogus: $(cat "$WORK/err")"
grep -q '^Usage: tolvane' "$WORK/err" || fail "--bogus gives no usage"

# Without a display the mistyped option is still what the user learns of.
run 2 --style Fusion --bogus
grep -q "^tolvane: unknown option '--bogus'$" "$WORK/err" || fail "--bogus, no display: $(cat "$WORK/err")"

run 2 -platform offscreen "$WORK/missing"
grep -q "is not a directory" "$WORK/err" || fail "a missing directory: $(cat "$WORK/err")"

run 1
(($(wc -l <"$WORK/err") == 1)) || fail "without a display: $(cat "$WORK/err")"
grep -q '^tolvane: cannot open a display' "$WORK/err" || fail "without a display: $(cat "$WORK/err")"
[[ ! -e "$WORK/pelmo.env" ]] || fail "without a display the settings were written"

((failures == 0)) && echo "command line: all checks passed"
exit $((failures > 0))
