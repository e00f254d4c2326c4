#!/usr/bin/python3
"""A journey through the editor by way of the accessibility bus only, as a screen reader or a test
tool drives it: no pixel positions, only names.

    atspi_journey.py EDITOR

On a private X server with its own buses (tools/atspi_session.py), against the simulated device:
  1. the editor comes up and connects;
  2. the "音乐" page's first EQ fader is found by its name and raised one step with its Increase
     action; the fader announces its new value, and the fader and the graph's band read it;
  3. offline (设备 → 脱机模式), 设备 → 设置安装者密码 opens the password window, and its 确认 of 权限管理
     is refused with a message the bus reads: "未联机时，不可执行此操作！".

Exits 77 (skipped) with the reason when the machine lacks the packages, 1 on a failure.
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

SKIP = 77


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_journey.py EDITOR", file=sys.stderr)
        return 2
    editor = sys.argv[1]
    from atspi_session import PACKAGES, AtspiSession, SessionError, missing_tools

    missing = missing_tools()
    if missing:
        print("skipped: this machine lacks %s (needs %s)" % (", ".join(missing), PACKAGES))
        return SKIP
    try:
        with AtspiSession([editor, "--simulate"]) as s:
            journey(s)
    except (SessionError, AssertionError) as e:
        print("FAILED: %s" % e, file=sys.stderr)
        return 1
    print("passed")
    return 0


def pump():
    """Lets the events the program announced reach the listeners."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, condition, timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def fresh(acc):
    """The object as the program has it now, not as this client cached it."""
    acc.clear_cache()
    return acc


def children(acc):
    return [fresh(c) for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]


def find(acc, pred):
    stack = [acc]
    while stack:
        a = stack.pop()
        if pred(a):
            return a
        stack.extend(reversed(children(a)))
    return None


def action(acc, name):
    a = acc.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == name:
            return lambda: a.doAction(i)
    raise AssertionError("%s has no action %s" % (acc.name, name))


def first_action(acc):
    return acc.queryAction().getName(0)


def journey(s):
    pyatspi = s.pyatspi
    # What a screen reader listens to: the program announces changes only while someone does.
    announced = []
    pyatspi.Registry.registerEventListener(lambda e: announced.append((e.type, e.source_name)),
                                           "object:property-change:accessible-value")
    app = s.application("orvanta")
    frame = wait_for("the connected window", lambda: next(
        (w for w in children(app) if w.getRoleName() == "frame" and "已联机" in w.name), None), timeout=15)
    print("window:", frame.name)
    # The first read of the device over: the preset it holds shows, the progress bar is gone and
    # the window takes input again.
    preset = find(frame, lambda a: a.name == "当前预置")
    progress = find(frame, lambda a: a.getRoleName() == "progress bar")
    assert preset is not None and progress is not None, "no preset display or progress bar"
    wait_for("the first read of the device", lambda: not fresh(preset).description.startswith("---") and
             not fresh(progress).getState().contains(pyatspi.STATE_SHOWING) and
             fresh(frame).getState().contains(pyatspi.STATE_SENSITIVE), timeout=15)
    print("preset:", preset.description)

    # 2. The first EQ fader of the music page, by name, one step up through the bus.
    music = find(frame, lambda a: a.getRoleName() == "filler" and a.name == "音乐")
    assert music is not None, "no panel named 音乐"
    eq1 = find(music, lambda a: a.getRoleName() == "slider" and a.name == "EQ1")
    assert eq1 is not None, "no slider named EQ1 on the 音乐 page"
    value = eq1.queryValue()
    before = value.currentValue
    print("EQ1 before: %.1f dB (%s)" % (before, eq1.description))
    action(eq1, "Increase")()
    after = wait_for("EQ1 to rise", lambda: value.currentValue if value.currentValue > before + 0.05 else None)
    assert abs(after - before - 0.1) < 1e-6, "EQ1 moved from %.1f to %.1f, not one step" % (before, after)
    wait_for("EQ1 to announce its value", lambda: any(name == "EQ1" for _, name in announced))
    assert fresh(eq1).description.startswith(("%.1f dB" % after).replace("-", "\u2212")), eq1.description
    graph = find(frame, lambda a: a.getRoleName() == "image" and a.name == "频率响应")
    assert graph is not None, "no graph named 频率响应"
    gain = ("%.1f dB" % after).replace("-", "\u2212")
    band = wait_for("the graph's EQ1 to follow", lambda: next(
        (b for b in children(graph) if b.name.startswith("EQ1:") and gain in b.name), None))
    print("EQ1 after: %.1f dB; graph: %s" % (after, band.name))
    assert band.getState().contains(pyatspi.STATE_SELECTED), "the raised band is not the selected one"

    # 3. Offline, the password window by its menu item, and the refusal of a proof.
    device = find(frame, lambda a: a.getRoleName() == "menu item" and a.name == "设备")
    assert device is not None, "no menu 设备"
    offline = find(device, lambda a: a.getRoleName() == "menu item" and a.name == "脱机模式")
    password = find(device, lambda a: a.getRoleName() == "menu item" and a.name == "设置安装者密码")
    assert offline is not None and password is not None, "no items 脱机模式 and 设置安装者密码 under 设备"
    action(offline, first_action(offline))()
    wait_for("the offline caption", lambda: "脱机" in fresh(frame).name)
    print("window:", frame.name)
    action(password, first_action(password))()
    manager = wait_for("the password window", lambda: next(
        (w for w in children(app) if w.name == "密码管理"), None))
    prove = find(manager, lambda a: a.getRoleName() == "push button" and a.name == "权限管理：确认")
    assert prove is not None, "no button 权限管理：确认 in the password window"
    # The message is modal: the press answers only once it closes, so the call gives up soon.
    pyatspi.setTimeout(500, 10000)
    try:
        action(prove, "Press")()
    except Exception:
        pass
    pyatspi.setTimeout(3000, 10000)
    alert = wait_for("the refusal", lambda: next((w for w in children(app) if w.getRoleName() == "alert"), None))
    text = find(alert, lambda a: a.getRoleName() == "label" and "未联机" in a.name)
    assert text is not None and text.name == "未联机时，不可执行此操作！", "the refusal reads %r" % (text and text.name)
    print("message:", text.name)
    ok = find(alert, lambda a: a.getRoleName() == "push button")
    action(ok, "Press")()
    wait_for("the message to close", lambda: not any(w.getRoleName() == "alert" for w in children(app)))


if __name__ == "__main__":
    sys.exit(main())
