# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
"""Lists, marks and exports a recording in tolvane on a Wayland compositor, without X.

Run inside a session bus of its own (dbus-run-session), with WAYLAND_DISPLAY naming a running
compositor. The windows are read and their buttons pressed through AT-SPI, as
accessibility_walk.py does; the one click that marks a row comes from a pointer of the test's own:
Qt's evdevmouse input plugin reads kernel input events from a FIFO that this script writes,
because a headless compositor has no seat and Wayland lets no client inject input into another.
Screenshots come from weston-screenshooter. Writes the marked index file's name to
OUTPUT/marked.txt and leaves the export in OUTPUT/export/.
Exit status: 0 all checks passed, 1 a check failed, 77 the AT-SPI bus could not be started.
"""

import argparse
import errno
import fcntl
import os
import struct
import subprocess
import termios
import time

import accessibility_walk as walk
import atspi_helpers as session
from atspi_helpers import check, extents, find, finish, press, top_window, wait_for

EV_SYN, EV_KEY, EV_REL = 0, 1, 2
REL_X, REL_Y = 0, 1
BTN_LEFT = 0x110
# Wider and higher than the test's screen: a move by it ends in the top-left corner.
CORNER = 8192


class Pointer:
    """A relative pointer that Qt's evdevmouse plugin reads from a FIFO.

    Each report goes in one write and the next waits until Qt has read it: Qt adds up the motion
    of reports that it reads together, and would merge a move to the corner with the move away.
    """

    def __init__(self, fifo, seconds):
        self.seconds = seconds
        # Opening the write end waits for the reader; tolvane opens it at start.
        deadline = time.monotonic() + seconds
        while True:
            try:
                self.fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError as error:
                if error.errno != errno.ENXIO or time.monotonic() > deadline:
                    finish("tolvane did not open the pointer %s: %s" % (fifo, error))
                time.sleep(0.1)
        os.set_blocking(self.fd, True)
        # Qt takes the first report of a relative device as its origin and drops its motion.
        self.report((EV_REL, REL_X, 1))

    def unread(self):
        return struct.unpack("i", fcntl.ioctl(self.fd, termios.FIONREAD, b"\0" * 4))[0]

    def report(self, *events):
        data = b"".join(struct.pack("llHHi", 0, 0, *event) for event in events + ((EV_SYN, 0, 0),))
        os.write(self.fd, data)
        wait_for("tolvane reading the pointer", lambda: True if self.unread() == 0 else None,
                 self.seconds)

    def click(self, x, y):
        """A left click at (x, y) of the screen as Qt places its windows."""
        # Against the top-left corner first: Qt clamps the position to the screen. Qt squares
        # each motion in an int to weigh it against its jitter limit, so no motion is huge.
        self.report((EV_REL, REL_X, -CORNER), (EV_REL, REL_Y, -CORNER))
        self.report((EV_REL, REL_X, x), (EV_REL, REL_Y, y))
        self.report((EV_KEY, BTN_LEFT, 1))
        self.report((EV_KEY, BTN_LEFT, 0))


def screenshot(output, name):
    """Keeps OUTPUT/NAME.png of the compositor's screen once two shots in a row are equal."""
    shots = os.path.join(output, ".shots")
    os.makedirs(shots, exist_ok=True)
    target = os.path.join(output, name + ".png")
    previous = None

    def settled():
        nonlocal previous
        for old in os.listdir(shots):
            os.remove(os.path.join(shots, old))
        subprocess.run(["weston-screenshooter"], cwd=shots, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shot = os.path.join(shots, os.listdir(shots)[0])
        same = previous is not None and subprocess.run(
            ["compare", "-metric", "AE", shot, previous, "null:"],
            capture_output=True, text=True).stderr.strip() == "0"
        os.replace(shot, target)
        previous = target
        return True if same else None
    wait_for("settled screenshot " + name, settled)
    os.rmdir(shots)


def segment_count(recordings, index_name):
    folder = os.path.join(recordings, index_name[: -len(".svi")])
    return len([n for n in os.listdir(folder) if n.endswith(".m2p")])


def mark_row(grid, row, pointer, output):
    """Clicks a cell of the row; its description then says it is marked, and no other's does."""
    box = extents(grid.getAccessibleAt(row, 3))
    pointer.click(box.x + box.width // 2, box.y + box.height // 2)

    def marked():
        return True if "" not in walk.row_descriptions(grid, row) else None
    wait_for("mark on row %d" % (row + 1), marked)
    for other in range(grid.nRows):
        if other != row:
            check(walk.row_descriptions(grid, other) == {""},
                  "row %d is marked too, not only row %d" % (other + 1, row + 1))
    screenshot(output, "02-marked")


def export_marked(app, frame, recordings, index_name, target, output):
    """Export through the tool bar and the folder chooser; waits for the joined file."""
    stem = index_name[: -len(".svi")]
    folder = os.path.join(recordings, stem)
    size = sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder)
               if n.endswith(".m2p"))
    press(find(frame, "push button", "エクスポート"), "tool-bar button エクスポート")
    walk.choose_folder(app, frame, target)

    def exported():
        names = os.listdir(target)
        done = len(names) == 1 and os.path.getsize(os.path.join(target, names[0])) == size
        return True if done and top_window(app, "エクスポート中") is None else None
    wait_for("export of %s (%d bytes) into %s" % (index_name, size, target), exported)
    screenshot(output, "03-exported")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--launcher", "--tolvane", "--recordings", "--output", "--pointer"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    session.start_session(args.launcher)

    env = dict(os.environ, QT_QPA_PLATFORM="wayland",
               QT_QPA_GENERIC_PLUGINS="evdevmouse:" + args.pointer,
               # Qt 6.4's Wayland text input crashes painting a line edit's cursor on a
               # compositor without a seat; every desktop has one, the headless weston none.
               QT_IM_MODULE="compose")
    env.pop("DISPLAY", None)
    app = session.start_tolvane(args.tolvane, args.recordings, args.output, env)
    recordings = len([n for n in os.listdir(args.recordings) if n.endswith(".svi")])
    frame = session.main_window(app, recordings)
    _, grid, names = walk.check_list(frame, recordings)
    screenshot(args.output, "01-listed")
    pointer = Pointer(args.pointer, session.TIMEOUT)

    # The recording of most segments, so that the export joins several.
    row = max(range(len(names)), key=lambda r: segment_count(args.recordings, names[r]))
    mark_row(grid, row, pointer, args.output)
    with open(os.path.join(args.output, "marked.txt"), "w") as marked:
        marked.write(names[row] + "\n")

    target = os.path.join(args.output, "export") + "/"
    os.makedirs(target, exist_ok=True)
    export_marked(app, frame, args.recordings, names[row], target, args.output)
    walk.end_through_menu(frame, session.tolvane)
    finish(passed="PASS: listed, marked and exported on Wayland; closed through the menu")


if __name__ == "__main__":
    session.run(main)
