#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through the accessibility bus, as a screen reader would: finds its
window, presses the preview control "zoomin", reads the label and the four value fields, types a
new X into its field, presses "Setze Werte" and reads the control's new description. Then shows
the status bar and opens a layout of three sections through "Datei › Öffnen" with the keys, as a
user would, and reads the status bar's notice of what the load found, also a moment later.
Usage: x11_accessibility_test.py TARVILO   (on an X display, in a D-Bus session)"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def within_a_minute(find):
    """The first true result of find(), tried until a minute has passed; None after that."""
    # By the clock, not by a count of tries: a call on a busy bus may itself wait for seconds.
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the program may not yet answer on the bus
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def descendant(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"{accessible.name!r} has no press action, only {names}")
    action.doAction(names.index("Press"))


def field_text(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def main():
    # Starts the accessibility bus and its registry before the program looks for them.
    pyatspi.Registry.getDesktop(0).childCount
    program = subprocess.Popen(
        [sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        window = run()
        with tempfile.TemporaryDirectory() as folder:
            read_load_notice(window, program.pid, folder)
    finally:
        program.kill()
    print("the window reads and works through the accessibility bus")


def run():
    window = within_a_minute(lambda: next(
        (w for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == "tarvilo"
         for w in app if w is not None and w.name == "Tarvilo V0.1.1"), None))
    if window is None:
        fail('no window "Tarvilo V0.1.1" on the accessibility bus')

    buttons = pyatspi.findAllDescendants(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    names = sorted(b.name for b in buttons)
    # 27 preview controls, "Setze Werte" and the two reset buttons.
    if len(names) != 30 or "" in names or "Setze Werte" not in names:
        fail(f"push buttons: {names}")
    if names.count("Reiterleiste") != 2:
        fail(f"the two tab bars are not named Reiterleiste: {names}")

    zoomin = descendant(window, pyatspi.ROLE_PUSH_BUTTON, "zoomin")
    if zoomin.description != "48 × 35 an 192, 34":
        fail(f"zoomin is described as {zoomin.description!r}")
    press(zoomin)
    if not within_a_minute(lambda: descendant(window, pyatspi.ROLE_LABEL, "zoomin")):
        fail('pressing zoomin did not make the label read "zoomin"')

    fields = {}
    for name in ("Breite", "Höhe", "X", "Y"):
        fields[name] = descendant(window, pyatspi.ROLE_SPIN_BUTTON, name)
        if fields[name] is None:
            fail(f"no value field named {name!r}")
    shown = [field_text(fields[name]) for name in ("Breite", "Höhe", "X", "Y")]
    if shown != ["48", "35", "192", "34"]:
        fail(f"the value fields show {shown}")

    fields["X"].queryEditableText().setTextContents("100")
    if not within_a_minute(lambda: field_text(fields["X"]) == "100"):
        fail(f"X shows {field_text(fields['X'])!r} after typing 100")
    press(descendant(window, pyatspi.ROLE_PUSH_BUTTON, "Setze Werte"))
    if not within_a_minute(lambda: zoomin.description == "48 × 35 an 100, 34"):
        fail(f"after applying, zoomin is described as {zoomin.description!r}")
    return window


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return found.stdout.split()


def read_load_notice(window, pid, folder):
    path = os.path.join(folder, "drei.ini")
    with open(path, "w", encoding="ascii") as layout:
        for section in ("zoomin", "pan", "menu"):
            layout.write(f"[{section}]\nx=1\n")
    # By its title, as the program may show more windows than its main one; the focus is waited
    # for here, since xdotool's own wait for it (--sync) has no end when the focus never comes.
    main_window = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Tarvilo V0\\.1\\.1$"],
        capture_output=True, text=True).stdout.split()[0]

    def focused():
        subprocess.run(["xdotool", "windowfocus", main_window], check=True)
        return subprocess.run(["xdotool", "getwindowfocus"], capture_output=True,
                              text=True).stdout.strip() == main_window

    if not within_a_minute(focused):
        fail("the window does not take the focus")
    subprocess.run(["xdotool", "key", "--delay", "100", "alt+a", "l", "alt+d", "f"], check=True)
    if not within_a_minute(lambda: len(visible_windows(pid)) == 2):
        fail("Öffnen showed no dialog")
    subprocess.run(["xdotool", "type", "--delay", "20", path], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    if not within_a_minute(lambda: len(visible_windows(pid)) == 1):
        fail("the open dialog stays")

    notice = "Meldung: 3 von 19 Abschnitten gelesen; die übrigen Elemente stehen auf 0"

    def shown_notice():
        label = descendant(window, pyatspi.ROLE_LABEL, notice)
        return label if label and label.getState().contains(pyatspi.STATE_SHOWING) else None

    if not within_a_minute(shown_notice):
        parts = pyatspi.findAllDescendants(
            window, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith("Meldung"))
        fail(f"after the load the status bar does not read {notice!r}, only "
             f"{[part.name for part in parts]}")
    time.sleep(0.5)
    if not shown_notice():
        fail("the notice of the load went away by itself")


if __name__ == "__main__":
    main()
