"""What a screen reader on Linux reads from a running tool's window, read
from outside its process over AT-SPI (the accessibility bus), as a reader
reads it: every drop-down box's name, role and chosen entry (without
opening its list), the announcement of a new entry, and what Tab into a
list announces first.

usage: atspi_reading.py APPLICATION X_WINDOW [FIRST_LIST]
  APPLICATION  the tool's name on the bus (its application id ends so)
  X_WINDOW     its window's X id, which is given the keyboard focus
  FIRST_LIST   a multi-choice list: Tab into it must announce its name
               before any of its entries
Prints the reading of every box; ends 1, saying why, where one fails."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what)


def find_application(name, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and (app.get_name() or "").endswith(name):
                return app
        time.sleep(0.2)
    return None


def walk(node, found):
    found.append(node)
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, found)


def role(node):
    return node.get_role_name()


def text_of(node):
    return node.get_text(0, -1) if "Text" in node.get_interfaces() else None


def chosen_entries(box):
    """The names of the entries the box's list marks chosen, and their count."""
    chosen, count = [], 0
    for i in range(box.get_child_count()):
        entries = box.get_child_at_index(i)
        if entries is None or role(entries) not in ("list", "menu"):
            continue
        count += entries.get_child_count()
        for j in range(entries.get_child_count()):
            entry = entries.get_child_at_index(j)
            if entry.get_state_set().contains(Atspi.StateType.SELECTED):
                chosen.append(entry.get_name())
    return chosen, count


def read_boxes(window, say=print):
    nodes = []
    walk(window, nodes)
    boxes = [n for n in nodes if role(n) == "combo box"]
    if not boxes:
        fail("no combo box in the window")
    for box in boxes:
        name, value = box.get_name(), text_of(box)
        chosen, count = chosen_entries(box)
        say("combo box | name %r | value %r | %d entries, chosen %r" % (name, value, count, chosen))
        if not name:
            fail("a combo box without a name (value %r)" % value)
        if value is None:
            fail("%s: offers no text" % name)
        elif count == 0:
            fail("%s: offers no entries" % name)
        elif chosen != [value]:
            fail("%s: its list marks %r chosen, its text says %r" % (name, chosen, value))
    for entries in (n for n in nodes if role(n) == "list" and role(n.get_parent()) != "combo box"):
        chosen = [
            entries.get_child_at_index(j).get_name()
            for j in range(entries.get_child_count())
            if entries.get_child_at_index(j).get_state_set().contains(Atspi.StateType.SELECTED)
        ]
        say("list | name %r | %d entries, chosen %r" % (entries.get_name(), entries.get_child_count(), chosen))
        if not entries.get_name() or entries.get_child_count() == 0:
            fail("a list without a name or entries: %r" % entries.get_name())
    return boxes


class Events:
    """The events a screen reader follows, as they come."""

    def __init__(self, kinds):
        self.seen = []
        self.listener = Atspi.EventListener.new(self.heard)
        for kind in kinds:
            self.listener.register(kind)

    def heard(self, event):
        self.seen.append((event.type, event.source, event.detail1))

    def pump(self, seconds):
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def stop(self):
        self.listener.deregister("object:")


def key(window_id, *keys):
    subprocess.run(["xdotool", "key", "--window", window_id, *keys], check=True)


def focused(events):
    return [
        source for kind, source, on in events.seen if kind.startswith("object:state-changed:focused") and on == 1
    ]


def check_change_announced(window_id, box, events):
    """Down on a focused box chooses the next entry: the box announces it,
    and reads it afterwards."""
    name, before = box.get_name(), text_of(box)
    box.grab_focus()
    events.pump(0.5)
    if not box.get_state_set().contains(Atspi.StateType.FOCUSED):
        fail("%s: takes no focus" % name)
        return
    events.seen.clear()
    key(window_id, "Down")
    events.pump(1.0)
    after = text_of(box)
    if after == before:
        fail("%s: Down did not change its entry (%r)" % (name, before))
        return
    told = [
        kind
        for kind, source, _ in events.seen
        if source == box and (kind.startswith("object:text-changed") or kind.startswith("object:selection-changed"))
    ]
    print("%s: %r -> %r, announced by %s" % (name, before, after, sorted(set(told))))
    if not told:
        fail("%s: the new entry %r was not announced" % (name, after))
    key(window_id, "Up")
    events.pump(0.5)


def check_tab_into_list(window_id, list_name, events):
    """Tab into the list announces the list before any of its entries."""
    for _ in range(80):
        events.seen.clear()
        key(window_id, "Tab")
        events.pump(0.3)
        heard = [(role(s), s.get_name()) for s in focused(events)]
        if ("list", list_name) in heard or any(r == "list item" for r, _ in heard):
            print("Tab into %r announces %r" % (list_name, heard))
            if heard[0] != ("list", list_name):
                fail("Tab into %r announces %r first, not the list" % (list_name, heard[0]))
            break
    else:
        fail("Tab never reaches %r" % list_name)
        return
    # Space toggles the entry under the cursor: the entry announces it.
    events.seen.clear()
    key(window_id, "space")
    events.pump(0.5)
    toggled = [(s.get_name(), on) for kind, s, on in events.seen if kind == "object:state-changed:selected"]
    print("Space in %r announces %r" % (list_name, toggled))
    if not toggled:
        fail("Space in %r announces no change of entry" % list_name)
    key(window_id, "space")
    events.pump(0.3)


def main():
    application, window_id = sys.argv[1], sys.argv[2]
    first_list = sys.argv[3] if len(sys.argv) > 3 else None
    app = find_application(application)
    if app is None or app.get_child_count() == 0:
        print("FAIL: %s is not on the accessibility bus" % application)
        return 1
    window = app.get_child_at_index(0)
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    events = Events(["object:state-changed:focused", "object:text-changed", "object:selection-changed",
                     "object:state-changed:selected"])
    events.pump(0.5)
    boxes = read_boxes(window)
    if boxes:
        check_change_announced(window_id, boxes[0], events)
        # The boxes made anew after the change (another submarine's grid)
        # read as well.
        events.pump(0.5)
        read_boxes(window, say=lambda line: None)
    if first_list:
        check_tab_into_list(window_id, first_list, events)
    events.stop()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
