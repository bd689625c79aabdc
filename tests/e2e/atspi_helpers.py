# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
"""What the AT-SPI walks of the end-to-end tests share: the run's checks and its end, the AT-SPI
bus, tolvane started on it, and finding, pressing and clicking accessible objects.

The walks run inside a session bus of their own (dbus-run-session). start_session starts the
AT-SPI bus on it and only then imports pyatspi, which the other helpers use; a walk reads the
run's state (tolvane, bus, pyatspi, failures) through this module, as finish ends what it names.
"""

import os
import subprocess
import sys
import time

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "20"))
SKIP = 77

failures = []
tolvane = None
bus = None
pyatspi = None


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def wait_for(what, probe, seconds=TIMEOUT):
    """Polls probe until it answers something other than None; fails the run at the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except Exception:  # an object can vanish between two calls; ask again
            result = None
        if result is not None:
            return result
        if time.monotonic() > deadline:
            finish("no " + what + " within %g s" % seconds)
        time.sleep(0.1)


def finish(message=None, passed="PASS"):
    """Ends the run, message counted as a failure: kills tolvane if it still runs, ends the AT-SPI
    bus and exits 1 after any failure, else prints passed and exits 0."""
    if message:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    if tolvane is not None and tolvane.poll() is None:
        tolvane.kill()
    if bus is not None:
        bus.terminate()  # the launcher then ends the bus daemon it started
        bus.wait()
    if failures:
        sys.exit(1)
    print(passed)
    sys.exit(0)


def run(main):
    try:
        main()
    except Exception as error:  # an unexpected answer must not leave tolvane or the bus behind
        finish("%s: %s" % (type(error).__name__, error))


def start_accessibility_bus(launcher):
    """Starts the AT-SPI bus on this session bus; None when it does not answer."""
    from gi.repository import Gio, GLib
    process = subprocess.Popen([launcher, "--launch-immediately"])
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                      "GetAddress", None, GLib.VariantType.new("(s)"),
                                      Gio.DBusCallFlags.NONE, 1000, None)
            if reply.unpack()[0]:
                return process
        except GLib.Error:
            pass
        time.sleep(0.2)
    process.kill()
    return None


def start_session(launcher):
    """Starts the AT-SPI bus with launcher and imports pyatspi; skips the run (status 77) when
    the bus does not answer."""
    global bus, pyatspi
    bus = start_accessibility_bus(launcher)
    if bus is None:
        print("SKIP: the AT-SPI bus did not start on this session bus")
        sys.exit(SKIP)
    import pyatspi as atspi
    pyatspi = atspi


def start_tolvane(program, recordings, output, env=None):
    """Starts program in the directory recordings, its accessibility on and its output in
    OUTPUT/tolvane.log; returns its application once it is on the AT-SPI bus."""
    global tolvane
    env = dict(env or os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    log = open(os.path.join(output, "tolvane.log"), "w")
    tolvane = subprocess.Popen([program], cwd=recordings, env=env, stdout=log,
                               stderr=subprocess.STDOUT)

    def application():
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.get_process_id() == tolvane.pid:
                return app
        return None
    return wait_for("tolvane on the AT-SPI bus", application)


def main_window(app, rows):
    """Waits for the main window and for at least rows rows in its list; returns the window."""
    frame = wait_for("main window Tolvane", lambda: top_window(app, "Tolvane"))

    def listed():
        table = find(frame, "table")
        return True if table is not None and table.queryTable().nRows >= rows else None
    wait_for("%d listed recordings" % rows, listed)
    return frame


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(acc):
    """Every object below acc that is on screen; a combo box's own parts stay inside it."""
    for child in children(acc):
        if "showing" not in states(child):
            continue
        yield child
        if child.getRoleName() not in ("combo box", "table"):
            yield from descendants(child)


def spoken_names(acc):
    """What a screen reader says for acc: its name and the labels it is labelled by. On Linux Qt
    names a combo box that cannot be typed into by its chosen item and points to its label."""
    names = {acc.name}
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names.update(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return names


def find(acc, role, name=None, prefix=None):
    """The first object of role below acc that is spoken as name and whose own name starts with
    prefix, each when given; None when there is none or acc is None."""
    if acc is None:
        return None
    for child in descendants(acc):
        if child.getRoleName() != role:
            continue
        child.clear_cache()  # a label's text changes without the cache hearing of it
        if (name is None or name in spoken_names(child)) and (
                prefix is None or child.name.startswith(prefix)):
            return child
    return None


def top_window(app, name=None, prefix=None):
    """The application's shown window called name, or whose name starts with prefix; or None."""
    for window in children(app):
        window.clear_cache()
        if (name is None or window.name == name) and (
                prefix is None or window.name.startswith(prefix)) and \
                "showing" in states(window):
            return window
    return None


def press(acc, what):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "Trigger", "ShowMenu", "Toggle", "Click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    finish("%s offers no press action (it has %s)" % (what, names))


def extents(acc):
    return acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def click(acc):
    """A left click with the X pointer (xdotool) in the middle of acc."""
    box = extents(acc)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)
