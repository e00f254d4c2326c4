#!/usr/bin/python3
"""Prints what assistive technology sees of the editor: its accessible tree, or a screen reader's
reading of a page.

    tools/atspi-dump.py [options] [-- EDITOR ARGS]

The editor (build/bin/orvanta --simulate unless given after "--") runs on a private X server with its
own accessibility bus (tools/atspi_session.py); everything stops when the dump is done.

    --page N         show page N (0..7) first, by pressing its page button through the bus
    --open A/B       press something first: the item B of menu or selector A, or the control named A
                     (may be given more than once, in order)
    --reader         a screen reader's reading of the window: the controls in reading order, one a line
    --all            every object, also those not showing (by default the hidden pages are left out)
    --depth N        stop at this depth

Needs xvfb, dbus, at-spi2-core and python3-pyatspi (run it with /usr/bin/python3).
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import AtspiSession, SessionError, missing_tools  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def states_of(acc, pyatspi):
    names = []
    for s in acc.getState().getStates():
        n = pyatspi.stateToString(s) if hasattr(pyatspi, "stateToString") else str(s)
        names.append(str(n).replace("STATE_", "").lower())
    return names


def value_of(acc):
    try:
        v = acc.queryValue()
    except NotImplementedError:
        return None
    return v.currentValue, v.minimumValue, v.maximumValue, v.minimumIncrement


def actions_of(acc):
    try:
        a = acc.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def number(x):
    return ("%.3f" % x).rstrip("0").rstrip(".")


def describe(acc, pyatspi):
    role = acc.getRoleName()
    parts = ["[%s]" % role, '"%s"' % acc.name]
    v = value_of(acc)
    if v is not None:
        parts.append("value=%s (%s..%s step %s)" % tuple(number(x) for x in v))
    if acc.description:
        parts.append('desc="%s"' % acc.description)
    states = states_of(acc, pyatspi)
    interesting = [s for s in states if s in ("checked", "selected", "focused", "pressed", "expanded")]
    if "checkable" in states and "checked" not in states:
        interesting.append("not checked")
    if "sensitive" not in states:
        interesting.append("unavailable")
    if interesting:
        parts.append("(" + ", ".join(interesting) + ")")
    acts = actions_of(acc)
    if acts:
        parts.append("actions=" + ",".join(acts))
    return " ".join(parts)


def showing(acc, pyatspi):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def dump(acc, pyatspi, depth=0, max_depth=99, show_all=False, out=sys.stdout):
    out.write("  " * depth + describe(acc, pyatspi) + "\n")
    if depth >= max_depth:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if not show_all and not showing(child, pyatspi):
            continue
        dump(child, pyatspi, depth + 1, max_depth, show_all, out)


def find(acc, pyatspi, pred, only_showing=True):
    """Depth-first search for the first descendant that satisfies pred."""
    stack = [acc]
    while stack:
        a = stack.pop()
        if a is None:
            continue
        if pred(a):
            return a
        if only_showing and a is not acc and not showing(a, pyatspi):
            continue
        stack.extend(reversed([a.getChildAtIndex(i) for i in range(a.childCount)]))
    return None


def do_action(acc, name, pyatspi):
    a = acc.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == name:
            # An action that opens a modal window answers only when the window closes: give up soon.
            pyatspi.setTimeout(500, 10000)
            try:
                a.doAction(i)
            except Exception:
                pass
            pyatspi.setTimeout(3000, 10000)
            return
    raise SystemExit("%s has no action %r" % (acc.name, name))


READ_ROLES = ("slider", "push button", "toggle button", "check box", "radio button", "page tab",
              "combo box", "progress bar", "image", "label", "menu item", "text", "password text",
              "list item", "animation", "graphic")


def read_like_a_screen_reader(window, pyatspi, out=sys.stdout):
    """Each control that shows, in the order the tree gives them (the reading order), as a screen
    reader says it: name, role, value, state, description."""
    def walk(acc):
        for i in range(acc.childCount):
            c = acc.getChildAtIndex(i)
            if c is None or not showing(c, pyatspi):
                continue
            role = c.getRoleName()
            if role in ("menu bar", "menu"):
                continue
            if c.childCount == 0 or role in ("slider", "combo box", "graphic", "image"):
                words = [c.name or "(no name)", role]
                v = value_of(c)
                if v is not None and role != "progress bar":
                    words.append(number(v[0]))
                st = states_of(c, pyatspi)
                if "checkable" in st or role in ("check box", "toggle button", "radio button"):
                    words.append("checked" if "checked" in st else "not checked")
                if role == "page tab":
                    words.append("selected" if "selected" in st else "")
                if "sensitive" not in st:
                    words.append("unavailable")
                if c.description:
                    words.append(c.description)
                out.write(", ".join(w for w in words if w) + "\n")
                if role in ("graphic", "image"):
                    walk(c)
            else:
                walk(c)
    walk(window)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--page", type=int)
    ap.add_argument("--open", action="append", default=[])
    ap.add_argument("--reader", action="store_true")
    ap.add_argument("--all", action="store_true")
    ap.add_argument("--depth", type=int, default=99)
    ap.add_argument("program", nargs="*")
    args = ap.parse_args()

    missing = missing_tools()
    if missing:
        raise SystemExit("atspi-dump: missing " + ", ".join(missing))
    program = args.program or [os.path.join(HERE, "..", "build", "bin", "orvanta"), "--simulate"]
    try:
        with AtspiSession(program) as s:
            pyatspi = s.pyatspi
            app = s.application(os.path.basename(program[0]))
            time.sleep(1.0)  # the simulated device answers and the first read ends
            window = app.getChildAtIndex(0)
            if args.page is not None:
                tab = find(window, pyatspi, lambda a: a.getRoleName() == "page tab" and
                           a.getIndexInParent() >= 0 and _page_index(a) == args.page)
                if tab is None:
                    raise SystemExit("no page tab %d" % args.page)
                do_action(tab, "Press", pyatspi)
                time.sleep(0.3)
            for path in args.open:
                _open(window, path, pyatspi)
                time.sleep(0.5)
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is None:
                    continue
                if args.reader:
                    sys.stdout.write("== %s\n" % w.name)
                    read_like_a_screen_reader(w, pyatspi)
                else:
                    dump(w, pyatspi, max_depth=args.depth, show_all=args.all)
    except SessionError as e:
        raise SystemExit("atspi-dump: %s" % e)


def _page_index(tab):
    siblings = [tab.parent.getChildAtIndex(i) for i in range(tab.parent.childCount)]
    tabs = [t for t in siblings if t is not None and t.getRoleName() == "page tab"]
    return tabs.index(tab)


def _open(window, path, pyatspi):
    """Presses what `path` names: a control ("录音"), or an item of a menu or a selector
    ("设备/设备选项", "混响模式/用户定义")."""
    parts = path.split("/")
    target = find(window, pyatspi, lambda a: a.name == parts[0] and a.getRoleName() not in ("label", "filler"),
                  only_showing=len(parts) == 1)
    if target is not None and len(parts) > 1:
        target = find(target, pyatspi, lambda a: a.name == parts[1] and a.getRoleName() in ("menu item", "list item"),
                      only_showing=False)
    if target is None:
        raise SystemExit("nothing called %r" % path)
    do_action(target, actions_of(target)[0], pyatspi)


if __name__ == "__main__":
    main()
