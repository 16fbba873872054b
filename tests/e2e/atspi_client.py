#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Works the program's window through the accessibility bus (AT-SPI) alone, as a screen reader
does, with the client library screen readers use.

Usage: atspi_client.py PROGRAM-NAME COMMAND [ARGUMENTS]
  describe              one line per object under the window, tab-separated: role, name,
                        interfaces, extents on the screen (x,y,w,h), actions; and for each
                        image a line "image", name, description, image extents on the
                        screen and in the window; for each list item a line "entry", name,
                        description
  act NAME ACTION       does the named action of the object NAME names
  set-value NAME VALUE  sets the value of the object NAME names
  select NAME           selects the entry NAME names through its list's Selection
  focus NAME            gives the object NAME names the keyboard focus
  read-back             asks the canvas's Image and the Selection of the colour list and of the
                        colour box every method and property the program adds to the bridge, one
                        line each: the call, the type of its answer, the answer
  listen SECONDS        for SECONDS, one line for each object that tells it has taken the
                        keyboard focus: "focused", its role and name; first "listening", once
                        the listener is on the bus
NAME: "entry:clRed" for an entry of a list, "role:combo box" for the one object with that
role, or the object's name.
Waits up to 30 s for the program's window to appear on the bus; exits non-zero on failure.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def window_of(program):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == program and app.childCount > 0:
                return app.getChildAtIndex(0)
        time.sleep(0.1)
    sys.exit(f"{program} did not appear on the accessibility bus")


def descendants(root):
    for child in root:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(root, name):
    """The one object that `name` names: "entry:clRed" an entry of a list, "role:combo box" the
    object with that role, anything else the object with that name (a slider rather than the
    label beside it, which shares its name)."""
    if name.startswith("entry:"):
        found = [o for o in descendants(root)
                 if o.getRoleName() == "list item" and o.name == name[len("entry:"):]]
    elif name.startswith("role:"):
        found = [o for o in descendants(root) if o.getRoleName() == name[len("role:"):]]
    else:
        found = [o for o in descendants(root) if o.name == name and o.getRoleName() != "label"]
    if len(found) != 1:
        sys.exit(f"{len(found)} objects named {name!r}")
    return found[0]


def extents(rect):
    return f"{rect.x},{rect.y},{rect.width},{rect.height}"


def describe(window):
    for o in [window, *descendants(window)]:
        interfaces = sorted(pyatspi.listInterfaces(o))
        rect = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        actions = []
        if "Action" in interfaces:
            action = o.queryAction()
            actions = [action.getName(i) for i in range(action.nActions)]
        print("\t".join([o.getRoleName(), o.name, ",".join(interfaces), extents(rect),
                         ",".join(actions)]))
        if o.getRoleName() == "list item":
            print("\t".join(["entry", o.name, o.description]))
        if "Image" in interfaces:
            image = o.queryImage()
            print("\t".join(["image", o.name, image.imageDescription,
                             extents(image.getImageExtents(pyatspi.DESKTOP_COORDS)),
                             extents(image.getImageExtents(pyatspi.WINDOW_COORDS))]))


def act(window, name, action_name):
    action = named(window, name).queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        sys.exit(f"{name!r} has no action {action_name!r}, only {names}")
    if not action.doAction(names.index(action_name)):
        sys.exit(f"{action_name} of {name!r} failed")


def set_value(window, name, value):
    named(window, name).queryValue().currentValue = float(value)


def select(window, name):
    entry = named(window, name)
    listing = entry.parent
    if not listing.querySelection().selectChild(entry.getIndexInParent()):
        sys.exit(f"selecting {name!r} failed")
    selected = listing.querySelection().getSelectedChild(0)
    if selected is None or selected.name != entry.name:
        sys.exit(f"{name!r} is not the selected entry after selecting it")


def focus(window, name):
    if not named(window, name).queryComponent().grabFocus():
        sys.exit(f"{name!r} did not take the focus")


def typed(call, value):
    if isinstance(value, tuple):
        kind = "(" + ",".join(type(v).__name__ for v in value) + ")"
        shown = ",".join(str(v) for v in value)
    elif isinstance(value, pyatspi.Accessible):
        kind, shown = "Accessible", value.name
    else:
        kind, shown = type(value).__name__, str(value)
    print("\t".join([call, kind, shown]))


def read_back(window):
    image = named(window, "Холст").queryImage()
    typed("imageDescription", image.imageDescription)
    typed("imageLocale", image.imageLocale)
    typed("getImageSize()", image.getImageSize())
    typed("getImagePosition(DESKTOP)", image.getImagePosition(pyatspi.DESKTOP_COORDS))
    typed("getImagePosition(WINDOW)", image.getImagePosition(pyatspi.WINDOW_COORDS))
    listing = named(window, "role:list")
    selection = listing.querySelection()
    typed("nSelectedChildren", selection.nSelectedChildren)
    typed("getSelectedChild(0)", selection.getSelectedChild(0))
    typed("isChildSelected(12)", selection.isChildSelected(12))
    typed("isChildSelected(0)", selection.isChildSelected(0))
    typed("selectChild(9)", selection.selectChild(9))
    typed("getSelectedChild(0)", selection.getSelectedChild(0))
    typed("isChildSelected(9)", selection.isChildSelected(9))
    typed("deselectSelectedChild(0)", selection.deselectSelectedChild(0))
    typed("deselectChild(9)", selection.deselectChild(9))
    typed("clearSelection()", selection.clearSelection())
    typed("selectAll()", selection.selectAll())
    typed("nSelectedChildren", selection.nSelectedChildren)
    # The colour box offers the entry chosen in its list as its own selection.
    box = named(window, "role:combo box").querySelection()
    typed("box nSelectedChildren", box.nSelectedChildren)
    typed("box getSelectedChild(0)", box.getSelectedChild(0))
    typed("box isChildSelected(9)", box.isChildSelected(9))
    typed("box selectChild(12)", box.selectChild(12))
    typed("box getSelectedChild(0)", box.getSelectedChild(0))
    typed("getSelectedChild(0)", selection.getSelectedChild(0))


def listen(window, seconds):
    def focused(event):
        if event.detail1:
            print("\t".join(["focused", event.source.getRoleName(), event.source.name]),
                  flush=True)

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    print("listening", flush=True)
    GLib.timeout_add(int(float(seconds) * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()


def main():
    program, command, *arguments = sys.argv[1:]
    window = window_of(program)
    commands = {"describe": describe, "act": act, "set-value": set_value, "select": select,
                "focus": focus, "read-back": read_back, "listen": listen}
    commands[command](window, *arguments)


if __name__ == "__main__":
    main()
