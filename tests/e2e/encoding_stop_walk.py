# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
"""Stops an encoding run of two recordings as a user would, and looks at what is left.

Run inside a session bus of its own (dbus-run-session), on a display with a window manager.
Starts the AT-SPI bus and tolvane in the recordings directory, marks the first two rows and
encodes them into OUTPUT/encoded, where the second recording's output file exists already.
The first job's console is read through AT-SPI (its title "エンコード中 (1/2): name", its line
of elapsed time and time left) and closed through the window manager (Alt+F4); the second
job's console gets a click on "残りをすべて中止". After each stop no ffmpeg, ffprobe or
cscript.exe of this test may be left in the process table within 6 s. The run's box must count
both jobs as stopped. Then a third run is started and tolvane is killed with SIGKILL in the
middle of it: again no encoder may be left within 6 s. Last, the outputs: nothing of the first
job in the output directory, and the second job's earlier file byte for byte as it was.
Exit status: 0 all checks passed, 1 a check failed, 77 the AT-SPI bus could not be started.
"""

import argparse
import os
import re
import signal
import subprocess
import time

import atspi_helpers as session
from atspi_helpers import check, children, click, extents, find, finish, press, states, \
    top_window, wait_for

# How long a stopped job may take to leave the process table.
STOP_LIMIT = 6
ENCODERS = {"ffmpeg", "ffprobe", "cscript.exe"}
EARLIER = b"an earlier output of the second recording\n"


def processes():
    """(pid, name, state, process group, command line words, working directory) of each
    process."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as stat:
                head, tail = stat.read().rsplit(")", 1)
            with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
                words = cmdline.read().decode("utf-8", "replace").split("\0")
            cwd = os.readlink("/proc/%s/cwd" % pid)
        except OSError:
            continue
        fields = tail.split()
        yield int(pid), head.split("(", 1)[1], fields[0], int(fields[2]), words, cwd


def live(condition):
    return ["%d %s" % (pid, name) for pid, name, state, group, words, cwd in processes()
            if state != "Z" and condition(pid, name, group, words, cwd)]


def test_encoders():
    """The encoders this test started: they work in the recordings or write below OUTPUT."""
    return live(lambda pid, name, group, words, cwd: name in ENCODERS and (
        cwd.startswith(ARGS.output) or any(ARGS.output in word for word in words)))


def job_group(export_name):
    """Waits for the cscript.exe that encodes export_name; returns the process group it leads."""
    def leader():
        for pid, name, state, group, words, cwd in processes():
            if name == "cscript.exe" and state != "Z" and any(
                    word.endswith("/" + export_name) for word in words):
                return pid, group
        return None
    pid, group = wait_for("cscript.exe for " + export_name, leader)
    check(group == pid, "cscript.exe %d runs in the group %d, not in one of its own" %
          (pid, group))
    wait_for("ffmpeg in the group of cscript.exe %d" % pid, lambda: True if live(
        lambda p, name, g, w, c: g == pid and name == "ffmpeg") else None)
    return pid


def check_gone(probe, after):
    start = time.monotonic()
    while probe():
        if time.monotonic() - start > STOP_LIMIT:
            check(False, "%s: still running after %d s: %s" % (after, STOP_LIMIT, probe()))
            return
        time.sleep(0.1)
    print("%s: nothing left after %.1f s" % (after, time.monotonic() - start))


def check_group_gone(leader, after):
    check_gone(lambda: live(lambda pid, name, group, words, cwd: group == leader), after)
    check_gone(test_encoders, after)


def screenshot(output, name):
    subprocess.run(["import", "-window", "root", os.path.join(output, name + ".png")])


def x_window(title):
    pattern = "^" + title.replace("(", ".").replace(")", ".") + "$"
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def message_box(app):
    """The error box, captioned Tolvane like the main window but a dialog of its own."""
    for window in children(app):
        window.clear_cache()
        if window.name == "Tolvane" and window.getRoleName() in ("alert", "dialog") and \
                "showing" in states(window):
            return window
    return None


def marked(grid, row):
    cell = grid.getAccessibleAt(row, 3)
    cell.clear_cache()  # a cell's description changes without an event to say so
    return True if cell.description else None


def mark_rows(grid, rows):
    for row in rows:
        click(grid.getAccessibleAt(row, 3))
        wait_for("mark on row %d" % (row + 1), lambda: marked(grid, row))


def start_encoding(app, frame, target):
    press(find(frame, "push button", "エンコード"), "tool-bar button エンコード")
    dialog = wait_for("encoder settings dialog", lambda: top_window(app, "エンコード設定"))
    field = find(dialog, "text", "出力ディレクトリ")
    if field is None:
        finish("the encoder settings dialog has no field 出力ディレクトリ")
    field.queryEditableText().setTextContents(target)
    press(find(dialog, "push button", "OK"), "the encoder settings dialog's OK")


PROGRESS = re.compile(r"^経過 \d+:\d\d  残り \d+:\d\d  \(\d+%\)")


def read_console(app, title, output, shot):
    """Waits for the console titled title and its time-left line; returns the console."""
    console = wait_for("console %r" % title, lambda: top_window(app, prefix=title))
    check(console.name == title, "the console is titled %r, not %r" % (console.name, title))
    line = wait_for("time-left line in %r" % title, lambda: (
        lambda label: label if label is not None and PROGRESS.match(label.name) else None)(
            find(console, "label", prefix="経過 ")), 30)
    print("%s shows %r" % (title, line.name))
    first = line.name
    time.sleep(1.5)
    line.clear_cache()
    check(line.name != first, "the time-left line stayed %r" % first)
    pane = find(console, "text", "エンコーダーの出力")
    if check(pane is not None, "the console has no output pane named エンコーダーの出力"):
        text = pane.queryText().getText(0, -1)
        check(not re.search(r"^\d+%$", text, re.M), "the output pane lists percentages")
    for name in ("このジョブを中止", "残りをすべて中止"):
        button = find(console, "push button", name)
        if check(button is not None, "the console has no button " + name):
            check("focusable" in states(button), "the button %s takes no focus" % name)
    box = extents(console)
    width, height = map(int, subprocess.run(["xdotool", "getdisplaygeometry"],
                                            capture_output=True, text=True).stdout.split())
    check(box.x >= 0 and box.y >= 0 and box.x + box.width <= width and
          box.y + box.height <= height,
          "the console (%d,%d %dx%d) reaches past the screen" % (box.x, box.y, box.width,
                                                                 box.height))
    screenshot(output, shot)
    return console


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--launcher", "--tolvane", "--recordings", "--output"):
        parser.add_argument(option, required=True)
    ARGS = parser.parse_args()
    session.start_session(ARGS.launcher)
    encoded = os.path.join(ARGS.output, "encoded")

    app = session.start_tolvane(ARGS.tolvane, ARGS.recordings, ARGS.output)
    frame = session.main_window(app, 2)
    grid = find(frame, "table").queryTable()
    names = [grid.getAccessibleAt(row, 9).name for row in (0, 1)]
    earlier = os.path.join(encoded, names[1] + ".wmv")
    with open(earlier, "wb") as out:
        out.write(EARLIER)
    mark_rows(grid, (0, 1))
    start_encoding(app, frame, encoded + "/")

    # The first job: read it, then close its console through the window manager.
    title = "エンコード中 (1/2): " + names[0]
    read_console(app, title, ARGS.output, "01-first-job")
    leader = job_group(names[0])
    window = x_window(title)
    if window is None:
        finish("no X window titled %r" % title)
    subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "--clearmodifiers",
                    "alt+F4"], check=True)
    check_gone(lambda: live(lambda pid, name, group, words, cwd: group == leader),
               "closing the first console")

    # The second job: stop it and the rest with a click on the button.
    title = "エンコード中 (2/2): " + names[1]
    console = read_console(app, title, ARGS.output, "02-second-job")
    leader = job_group(names[1])
    click(find(console, "push button", "残りをすべて中止"))
    check_group_gone(leader, "残りをすべて中止")

    box = wait_for("the box at the end of the run", lambda: message_box(app) if find(
        message_box(app), "label", prefix="エンコードを終えました") else None)
    text = find(box, "label", prefix="エンコードを終えました").name
    check("エンコード 0 件、失敗 0 件、中止 2 件、未実行 0 件" in text, "the box says %r" % text)
    check(all(name + ": 中止しました" in text for name in names),
          "the box does not name both stopped recordings: %r" % text)
    screenshot(ARGS.output, "03-summary")
    press(find(box, "push button", "OK"), "the box's OK")
    wait_for("the box closing", lambda: None if message_box(app) else True)

    # A kill of tolvane in the middle of a job; a click marks the row, now "x", again.
    killed = os.path.join(ARGS.output, "killed")
    os.makedirs(killed, exist_ok=True)
    mark_rows(grid, (0,))
    start_encoding(app, frame, killed + "/")
    wait_for("console of the third run",
             lambda: top_window(app, prefix="エンコード中 (1/1): "))
    leader = job_group(names[0])
    session.tolvane.send_signal(signal.SIGKILL)
    session.tolvane.wait()
    session.tolvane = None
    check_group_gone(leader, "killing tolvane with SIGKILL")

    # What stays behind in the output directory. Both checks need the encoder stand-in that
    # writes into a temporary file and puts it under its name only when the job succeeds.
    left = sorted(os.listdir(encoded))
    check(left == [os.path.basename(earlier)],
          "the output directory holds %s besides the earlier file" % left)
    with open(earlier, "rb") as out:
        check(out.read() == EARLIER, "the second recording's earlier output was changed")
    finish(passed="PASS: both stops and a kill left no encoder; the console showed k/n and time "
           "left")


ARGS = None
if __name__ == "__main__":
    session.run(main)
