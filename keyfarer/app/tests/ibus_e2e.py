#!/usr/bin/env python3
"""Types Chinese into the real typing desk through a real IBus input method: starts an X server
of its own, a session bus and an ibus-daemon with a throw-away home, registers a small pinyin
engine (below) as the global engine, and runs the desk test binary given, which types keys with
XTest and checks what the desk composed and judged. Usage: ibus_e2e.py TEST_BINARY

Exits 77 (skipped) with the reason when no X server, no ibus-daemon or no IBus bindings are at
hand. Run with --engine to be the engine (the script starts itself that way)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from e2e_display import start_xvfb

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"
ENGINE = "kftestpinyin"
# The few syllables the engine knows, and the characters a space commits for them.
WORDS = {"ni": "\u4f60", "hao": "\u597d", "nihao": "\u4f60\u597d", "shi": "\u4e16", "jie": "\u754c"}


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def run_engine():
    """The engine: letters make a composition; space commits its characters (or the letters
    when it knows none), Escape cancels it, Backspace shortens it; keys without a composition
    pass through."""
    import gi
    gi.require_version("IBus", "1.0")
    from gi.repository import GLib, GObject, IBus

    class PinyinEngine(IBus.Engine):
        __gtype_name__ = "KfTestPinyinEngine"

        def __init__(self):
            super().__init__()
            self.text = ""

        def show(self):
            if not self.text:
                self.hide_preedit_text()
                return
            t = IBus.Text.new_from_string(self.text)
            t.append_attribute(IBus.AttrType.UNDERLINE, IBus.AttrUnderline.SINGLE, 0, len(self.text))
            self.update_preedit_text(t, len(self.text), True)

        def do_process_key_event(self, keyval, keycode, state):
            if state & IBus.ModifierType.RELEASE_MASK:
                return bool(self.text)
            if state & (IBus.ModifierType.CONTROL_MASK | IBus.ModifierType.MOD1_MASK):
                return False
            ch = IBus.keyval_to_unicode(keyval) or ""  # a character (str) in these bindings
            if len(ch) == 1 and "a" <= ch <= "z":
                self.text += ch
                self.show()
                return True
            if not self.text:
                return False
            if keyval == IBus.KEY_space:
                self.commit_text(IBus.Text.new_from_string(WORDS.get(self.text, self.text)))
                self.text = ""
            elif keyval == IBus.KEY_Escape:
                self.text = ""
            elif keyval == IBus.KEY_BackSpace:
                self.text = self.text[:-1]
            self.show()
            return True

        def do_focus_out(self):
            self.text = ""
            self.show()

        def do_reset(self):
            self.text = ""
            self.show()

    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("engine: no ibus-daemon")
    factory = IBus.Factory.new(bus.get_connection())
    factory.add_engine(ENGINE, GObject.type_from_name("KfTestPinyinEngine"))
    component = IBus.Component(name="org.keyfarer.TestPinyin", description="test engine",
                               version="1", license="none", author="keyfarer",
                               homepage="", command_line="", textdomain="")
    component.add_engine(IBus.EngineDesc(name=ENGINE, longname="Test Pinyin",
                                         description="test engine", language="zh",
                                         license="none", author="keyfarer", icon="",
                                         layout="us"))
    bus.register_component(component)

    # Without a panel nobody chooses the engine of a context: the engine takes the keyboard
    # whenever a context has the focus and another engine (or none) serves it.
    # Asked without waiting: the daemon makes the engine through this very process's factory.
    pending = []

    def chosen(source, result, data):
        pending.clear()
        try:
            bus.set_global_engine_async_finish(result)
        except GLib.Error:
            pass  # no context has the focus yet: asked again on the next round

    def choose():
        if pending:
            return True
        bus.get_global_engine_async(-1, None, got, None)
        pending.append(True)
        return True

    def got(source, result, data):
        try:
            desc = bus.get_global_engine_async_finish(result)
        except GLib.Error:
            desc = None
        if desc is not None and desc.get_name() == ENGINE:
            pending.clear()
            return
        bus.set_global_engine_async(ENGINE, -1, None, chosen, None)

    GLib.timeout_add(50, choose)
    print("engine ready", flush=True)
    GLib.MainLoop().run()


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--engine":
        run_engine()
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    for tool in ("Xvfb", "ibus-daemon", "dbus-daemon", "xdotool"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    probe = subprocess.run([SYSTEM_PYTHON, "-c",
                            "import gi; gi.require_version('IBus', '1.0'); from gi.repository import IBus"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        skip("no IBus bindings for Python (gir1.2-ibus-1.0, python3-gi)")

    home = tempfile.mkdtemp(prefix="kf-ibus-")
    children = []
    try:
        xvfb, number = start_xvfb()
        if not xvfb:
            skip("no X server could be started")
        children.append(xvfb)
        runtime = os.path.join(home, "run")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, DISPLAY=":" + number, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        env.pop("XAUTHORITY", None)
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                f"--address=unix:path={runtime}/bus"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        children.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        address = f"unix:path={runtime}/ibus"
        env["IBUS_ADDRESS"] = address
        daemon = subprocess.Popen(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                                   "--config=disable", f"--address={address}", "--cache=none"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        children.append(daemon)
        engine = None
        end = time.time() + 30
        while time.time() < end:
            engine = subprocess.Popen([SYSTEM_PYTHON, os.path.abspath(__file__), "--engine"],
                                      stdout=subprocess.PIPE, env=env, text=True)
            line = engine.stdout.readline()
            if "engine ready" in line:
                break
            engine.wait(10)
            engine = None
            time.sleep(0.5)
        if not engine:
            skip("the ibus-daemon did not take the test engine")
        children.append(engine)
        test_env = dict(env, QT_QPA_PLATFORM="xcb", QT_IM_MODULE="ibus", KF_IBUS_E2E="1")
        result = subprocess.run([binary], env=test_env, timeout=240)
        return result.returncode
    finally:
        for child in reversed(children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(10)
                except subprocess.TimeoutExpired:
                    child.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
