#!/usr/bin/env bash
# Starts tolvane on the current display, first in an empty directory and then in one of sample
# recordings; checks that the recordings change what the window shows, closes it each time
# through its menu with the keyboard (Alt+F, X) and checks the settings file it wrote.
# Usage: main_window_e2e.sh TOLVANE MAKE_SAMPLES OUTPUT_DIR
set -euo pipefail

tolvane="$1"
make_samples="$2"
output="$3"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run_tolvane DIR NAME: starts tolvane in DIR, keeps a screenshot of its window as NAME.png in
# the output directory, then ends it through File, Exit.
run_tolvane() {
    local dir="$1" name="$2" window="" pid
    (cd "$dir" && exec "$tolvane") >"$output/$name.log" 2>&1 &
    pid=$!
    for _ in $(seq 50); do
        window="$(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | head -n 1 || true)"
        [[ -n "$window" ]] && break
        sleep 0.2
    done
    [[ -n "$window" ]] || { kill "$pid"; fail "no window named Tolvane"; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output/$name.png"

    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.5
    xdotool key x
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "tolvane did not end after File, Exit"
    fi
    wait "$pid" || fail "tolvane ended with status $?"
}

# check_settings FILE: 18 lines ended by CR LF, empty directories, designed position, numbers.
check_settings() {
    local settings="$1" lines crlf value
    [[ -f "$settings" ]] || fail "no settings file written"
    lines="$(tr -cd '\n' <"$settings" | wc -c)"
    crlf="$(grep -c $'\r$' "$settings" || true)"
    ((lines == 18 && crlf == 18)) || fail "settings file has $lines lines, $crlf ended by CR LF"
    mapfile -t values < <(tr -d '\r' <"$settings")
    [[ -z "${values[0]}" && -z "${values[1]}" ]] || fail "directories '${values[0]}' '${values[1]}'"
    [[ "${values[2]}" == 192 && "${values[3]}" == 107 ]] || fail "position ${values[2]},${values[3]}"
    for value in "${values[@]:2}"; do
        [[ "$value" =~ ^-?[0-9]+$ ]] || fail "not a number: '$value'"
    done
}

[[ -n "${DISPLAY:-}" ]] || fail "no display; run under xvfb-run"
rm -rf "$output"
mkdir -p "$output/empty" "$output/recordings"
"$make_samples" "$output/recordings" 4 >"$output/make-samples.log"

run_tolvane "$output/empty" empty-window
run_tolvane "$output/recordings" main-window
check_settings "$output/recordings/pelmo.env"

# The listed rows, their headings and the status line differ from the empty window.
changed="$(compare -metric AE "$output/empty-window.png" "$output/main-window.png" null: 2>&1 || true)"
((${changed%%.*} > 2000)) || fail "the list looks empty ($changed pixels differ)"
echo "PASS: recordings shown ($changed pixels differ), settings written; see $output/main-window.png"
