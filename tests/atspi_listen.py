#!/usr/bin/python3
# Listens to the AT-SPI bus as a screen reader does while the probe program
# runs (tst_atspi): prints the roles of its windows and menu check items,
# and every element of the notification role that shows (what Orca reads
# aloud), then stops when the probe ends.
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

probe, workdir = sys.argv[1], sys.argv[2]
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
process = subprocess.Popen([probe, workdir], env=env)
name = os.path.basename(probe)


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            print("ENTENDU", event.source.name, flush=True)
    except Exception:
        pass


def walk(accessible, depth=0):
    if accessible is None or depth > 12:
        return
    try:
        role = accessible.getRoleName()
        label = accessible.name
        states = accessible.getState()
    except Exception:
        return
    if depth == 1:
        print("FENETRE", role, "|", label, flush=True)
    if label in ("Sons", "Plein écran"):
        print("ARTICLE", label, "|", role, "|",
              "cochable" if states.contains(pyatspi.STATE_CHECKABLE) or role == "check box" else "-",
              "|", "coché" if states.contains(pyatspi.STATE_CHECKED) else "non coché", flush=True)
    for i in range(accessible.childCount):
        walk(accessible.getChildAtIndex(i), depth + 1)


def describe():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            walk(app)
            return False
    return True


def watch():
    if process.poll() is not None:
        pyatspi.Registry.stop()
        return False
    return True


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
GLib.timeout_add(5000, describe)
GLib.timeout_add(200, watch)
GLib.timeout_add(120000, pyatspi.Registry.stop)
pyatspi.Registry.start()
process.wait(timeout=30)
