"""A private desktop for driving the editor through the accessibility bus (AT-SPI).

One session is an X server (Xvfb), a D-Bus session bus, the accessibility bus with its registry and
the program under test, all started here and all stopped when the session ends, also when something
fails on the way. Nothing of the user's own desktop or buses is touched: every process gets the
session's own display, buses and runtime folder.

    with AtspiSession(["build/bin/orvanta", "--simulate"]) as s:
        app = s.application("orvanta")      # the program's accessible application
        ...

pyatspi reads the bus addresses when it is first imported, so import it only through
session.pyatspi (after the session started).

The display is the first free one unless ORVANTA_XVFB_DISPLAY=N names it (:N).
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

# The packages this needs, for the reason a caller gives when they are missing.
PACKAGES = "xvfb, dbus (dbus-daemon), at-spi2-core and python3-pyatspi"


class SessionError(RuntimeError):
    pass


def missing_tools():
    """The tools this machine lacks for a session, empty when it has them all."""
    missing = [t for t in ("Xvfb", "dbus-daemon") if shutil.which(t) is None]
    if not os.path.exists(BUS_LAUNCHER):
        missing.append(BUS_LAUNCHER)
    try:
        import gi  # noqa: F401

        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401  (imported only to see that it is there)
    except (ImportError, ValueError):
        missing.append("pyatspi")
    return missing


BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AtspiSession:
    def __init__(self, program, *, screen="1280x1024x24", extra_env=None, start_timeout=20.0):
        self.program = list(program)
        self.screen = screen
        self.extra_env = dict(extra_env or {})
        self.start_timeout = start_timeout
        self.scratch = None
        self.env = None
        self.display = None
        self.pyatspi = None
        self._procs = []  # (name, Popen), stopped in reverse order
        self.app_proc = None

    # ---- starting ---------------------------------------------------------------------------

    def __enter__(self):
        # A termination (a test runner's time-out) unwinds like an error, so everything stops.
        signal.signal(signal.SIGTERM, _raise_exit)
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def _spawn(self, name, argv, **kw):
        # Each process leads its own process group, so that stopping it stops what it started, and
        # ends with this one if this one is killed outright.
        p = subprocess.Popen(argv, env=self.env, start_new_session=True, preexec_fn=_end_with_parent, **kw)
        self._procs.append((name, p))
        return p

    def start(self):
        self.scratch = tempfile.mkdtemp(prefix="orvanta-atspi.")
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        for sub in ("home", "config", "data", "cache"):
            os.mkdir(os.path.join(self.scratch, sub))
        env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI", "QT_", "DISPLAY", "WAYLAND"))}
        env.update(
            HOME=os.path.join(self.scratch, "home"),
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
            XDG_DATA_HOME=os.path.join(self.scratch, "data"),
            XDG_CACHE_HOME=os.path.join(self.scratch, "cache"),
            NO_AT_BRIDGE="0",
            GSETTINGS_BACKEND="memory",
        )
        self.env = env
        self._start_x()
        self._start_session_bus()
        self._start_accessibility_bus()
        self._import_pyatspi()
        self._start_program()

    def _start_x(self):
        log = open(os.path.join(self.scratch, "xvfb.log"), "w")
        # Xvfb writes its display number to -displayfd once it accepts connections; without a
        # number of our own it takes the first free one. -noreset: by default the server resets
        # whenever its last client leaves, and refuses connections meanwhile; the bus launcher and
        # pyatspi come and go early on.
        fixed = os.environ.get("ORVANTA_XVFB_DISPLAY", "").lstrip(":")
        rfd, wfd = os.pipe()
        self._spawn("Xvfb", ["Xvfb"] + ([":" + fixed] if fixed else []) +
                    ["-displayfd", str(wfd), "-noreset", "-screen", "0", self.screen, "-nolisten", "tcp"],
                    stdout=log, stderr=log, pass_fds=(wfd,))
        os.close(wfd)
        number = _read_line(rfd, 10)
        os.close(rfd)
        if not number:
            raise SessionError("Xvfb did not start: " + _tail(log.name))
        display = ":" + number
        self.display = display
        self.env["DISPLAY"] = display

    def _start_session_bus(self):
        rfd, wfd = os.pipe()
        self._spawn("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--print-address=" + str(wfd)],
                    pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(wfd)
        address = _read_line(rfd, 10)
        os.close(rfd)
        if not address:
            raise SessionError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        self._spawn("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The launcher answers on the session bus with the accessibility bus's address once it runs.
        def ready():
            r = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               env=self.env, capture_output=True, text=True, timeout=5)
            return r.returncode == 0 and "unix:" in r.stdout
        if not _wait(ready, 10):
            raise SessionError("the accessibility bus did not start")

    def _import_pyatspi(self):
        # pyatspi finds the buses through the environment of this process when it is imported.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]
        import gi

        gi.require_version("Atspi", "2.0")
        import pyatspi

        # A call into a program that hangs (a modal dialog opened by an action) gives up soon.
        pyatspi.setTimeout(3000, 10000)
        self.pyatspi = pyatspi

    def _start_program(self):
        env = dict(self.env)
        env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        env.update(self.extra_env)
        self.program_log = os.path.join(self.scratch, "program.log")
        log = open(self.program_log, "w")
        p = subprocess.Popen(self.program, env=env, start_new_session=True, preexec_fn=_end_with_parent,
                             stdout=log, stderr=log)
        self._procs.append(("program", p))
        self.app_proc = p

    # ---- using ------------------------------------------------------------------------------

    def application(self, name, timeout=None):
        """The accessible application called `name`, once it has registered and shows a window."""
        timeout = self.start_timeout if timeout is None else timeout
        found = []

        def look():
            if self.app_proc.poll() is not None:
                raise SessionError("the program ended with code %d: %s\n(X server: %s)" % (
                    self.app_proc.returncode, _tail(self.program_log), self._x_state()))
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == name and app.childCount > 0:
                    found.append(app)
                    return True
            return False

        if not _wait(look, timeout):
            raise SessionError("no application %r on the accessibility bus after %.0f s" % (name, timeout))
        return found[0]

    def _x_state(self):
        for name, p in self._procs:
            if name == "Xvfb":
                state = "running" if p.poll() is None else "ended with %s" % p.returncode
                return "%s on %s, log: %s" % (state, self.display, _tail(os.path.join(self.scratch, "xvfb.log"), 600))
        return "none"

    def program_output(self):
        return _tail(self.program_log, 4000) if self.program_log else ""

    # ---- stopping ---------------------------------------------------------------------------

    def stop(self):
        for name, p in reversed(self._procs):
            _stop_group(p)
        self._procs.clear()
        if self.scratch:
            shutil.rmtree(self.scratch, ignore_errors=True)
            self.scratch = None


def _raise_exit(signum, frame):
    raise SystemExit(128 + signum)


def _end_with_parent():
    # PR_SET_PDEATHSIG: the kernel sends SIGTERM to the child when its parent dies.
    try:
        import ctypes

        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM, 0, 0, 0)
    except OSError:
        pass


def _stop_group(p):
    if p.poll() is None:
        try:
            os.killpg(p.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            p.wait(3)
        except subprocess.TimeoutExpired:
            pass
    # The group may outlive its leader (a bus the launcher started).
    try:
        os.killpg(p.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    try:
        p.wait(3)
    except subprocess.TimeoutExpired:
        pass


def _wait(condition, timeout, step=0.05):
    end = time.monotonic() + timeout
    while True:
        if condition():
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(step)


def _read_line(fd, timeout):
    import select

    data = b""
    end = time.monotonic() + timeout
    while b"\n" not in data:
        left = end - time.monotonic()
        if left <= 0:
            break
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            break
        chunk = os.read(fd, 256)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


def _tail(path, limit=1500):
    try:
        with open(path, errors="replace") as f:
            return f.read()[-limit:]
    except OSError:
        return ""
