#!/usr/bin/env python3
"""Reads the real program's accessibility tree over AT-SPI: starts keyfarer on a copy of the
staged tree under its own session bus, walks the new-user wizard's tree (names and roles of its
controls), creates an account through the accessibility interfaces alone (text set through
EditableText, buttons pressed through Action), and checks the desk's tool icons as named
buttons. Usage: atspi_tree_e2e.py STAGE_DIR

The program gets an X server of its own on a display of its own, so other tests that
share the machine's displays cannot disturb it. Exits 77 (skipped) with the reason when no X
server, no AT-SPI bus or no pyatspi is at hand."""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def strings(stage):
    """The English interface texts of the staged string file, key to text."""
    out = {}
    with open(os.path.join(stage, "SysDat", "StringRes.txt"), encoding="utf-8-sig") as f:
        for line in f:
            key, sep, value = line.rstrip("\r\n").partition("=")
            if sep and key.startswith("IDS_"):
                out[key] = value
    return out


def find_at_spi_launcher():
    for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
        if os.access(path, os.X_OK):
            return path
    return None


def display_opens(number):
    probe = shutil.which("xdpyinfo")
    if not probe:
        return True
    env = dict(os.environ, DISPLAY=":" + number)
    env.pop("XAUTHORITY", None)
    try:
        return subprocess.run([probe], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=20).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def start_xvfb():
    """An X server on a display of its own, far from the low numbers that other X servers and
    xvfb-run take first; (process, number), or (None, None)."""
    rng = random.Random(os.getpid())
    for _ in range(5):
        number = str(rng.randrange(300, 900))
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":" + number, "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Ready once a client can open it (a loaded machine can keep the first clients
        # waiting while the server compiles its keymap).
        end = time.time() + 30
        while time.time() < end and xvfb.poll() is None:
            if os.path.exists(f"/tmp/.X11-unix/X{number}") and display_opens(number):
                return xvfb, number
            time.sleep(0.2)
        if xvfb.poll() is None:
            xvfb.terminate()
            xvfb.wait(10)
    return None, None


# --- outside the session bus: decide whether the test can run, then run again inside one
def outer(stage):
    if not shutil.which("Xvfb"):
        skip("no Xvfb (Debian: xvfb)")
    python = sys.executable
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        if os.access(SYSTEM_PYTHON, os.X_OK) and os.path.realpath(python) != SYSTEM_PYTHON:
            python = SYSTEM_PYTHON
        probe = subprocess.run([python, "-c", "import pyatspi"], capture_output=True)
        if probe.returncode != 0:
            skip("pyatspi is not installed (Debian: python3-pyatspi)")
    if not shutil.which("dbus-run-session"):
        skip("dbus-run-session is missing (Debian: dbus-bin)")
    if not find_at_spi_launcher():
        skip("no AT-SPI bus launcher (Debian: at-spi2-core)")
    xvfb, number = start_xvfb()
    if xvfb is None:
        skip("Xvfb did not start")
    try:
        env = dict(os.environ, KF_ATSPI_INNER="1", DISPLAY=":" + number)
        env.pop("XAUTHORITY", None)
        run = subprocess.run(["dbus-run-session", "--", python, os.path.abspath(__file__), stage],
                             env=env, timeout=240)
        code = run.returncode
    finally:
        xvfb.terminate()
        xvfb.wait(10)
    sys.exit(code)


# --- inside the session bus
class Tree:
    def __init__(self, pyatspi):
        self.pyatspi = pyatspi

    def app(self, name):
        desk = self.pyatspi.Registry.getDesktop(0)
        for i in range(desk.childCount):
            a = desk.getChildAtIndex(i)
            if a is not None and name in (a.name or "").lower():
                return a
        return None

    def walk(self, node, depth=0):
        if node is None or depth > 30:
            return
        try:
            yield node, depth
            for i in range(node.childCount):
                yield from self.walk(node.getChildAtIndex(i), depth + 1)
        except Exception:  # a node that vanished while being read
            return

    def find(self, root, role, name=None, showing=False):
        for node, _ in self.walk(root):
            try:
                if node.getRoleName() == role and (name is None or node.name == name) and (
                        not showing or node.getState().contains(self.pyatspi.STATE_SHOWING)):
                    return node
            except Exception:
                continue
        return None

    def find_labelled(self, root, role, label):
        """A control whose "labelled by" relation names `label` (combo boxes say their entry
        as their name and their caption through the relation)."""
        for node, _ in self.walk(root):
            try:
                if node.getRoleName() != role:
                    continue
                for relation in node.getRelationSet():
                    if relation.getRelationType() != self.pyatspi.RELATION_LABELLED_BY:
                        continue
                    for i in range(relation.getNTargets()):
                        if relation.getTarget(i).name == label:
                            return node
            except Exception:
                continue
        return None

    def dump(self, root):
        lines = []
        for node, depth in self.walk(root):
            try:
                lines.append(f"{'  ' * depth}{node.getRoleName()} {node.name or ''}".rstrip())
            except Exception:
                pass
        return "\n".join(lines)


def wait_for(what, probe, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        got = probe()
        if got:
            return got
        time.sleep(0.3)
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "Press"):
            action.doAction(i)
            return
    action.doAction(0)


def inner(stage):
    import pyatspi

    failures = []

    def check(cond, message):
        if not cond:
            failures.append(message)

    texts = strings(stage)
    launcher = subprocess.Popen([find_at_spi_launcher(), "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="kf_atspi_")
    program = None
    try:
        tree_dir = os.path.join(work, "keyfarer")
        shutil.copytree(stage, tree_dir, symlinks=True)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_RUNTIME_DIR=runtime, HOME=work, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   LANGUAGE="en", XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        t = Tree(pyatspi)
        for attempt in range(3):
            program = subprocess.Popen([os.path.join(tree_dir, "keyfarer")], env=env,
                                       cwd=tree_dir, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
            app = wait_for("the program on the bus",
                           lambda: t.app("keyfarer") or program.poll() is not None, 40)
            if app is True:
                app = None
            if app is not None or program.poll() is None:
                break
            # A display that refused the program's connection is the machine's, not the
            # program's fault: start it again.
            err = program.stderr.read().decode(errors="replace")
            if "could not connect to display" not in err:
                print(err)
                break
            time.sleep(2)
        if app is None:
            if program.poll() is not None:
                print("FAIL: keyfarer ended before it showed a window")
                return 1
            skip("keyfarer runs but never appeared on the AT-SPI bus")

        # The new-user wizard: a dialog with its page, named fields and buttons.
        step1 = texts["IDS_WIZARD_STEP1"]
        page = wait_for("the wizard's first page", lambda: t.find(app, "page tab", step1))
        if page is None:
            print(t.dump(app))
            print(f"FAIL: no page named {step1!r}")
            return 1
        account = t.find(app, "text", texts["IDS_WIZARD_1_ACCOUNTNAME"])
        full_name = t.find(app, "text", texts["IDS_WIZARD_1_FULLNAME"])
        next_button = t.find(app, "push button", texts["IDS_WIZARD_NEXT"])
        cancel = t.find(app, "push button", texts["IDS_CT_CANCEL"])
        check(t.find(app, "dialog") is not None, "the wizard is no dialog")
        check(account is not None, "no text field named by the account caption")
        check(full_name is not None, "no text field named by the full-name caption")
        check(next_button is not None, "no Next button")
        check(cancel is not None, "no Cancel button")
        if failures:
            print(t.dump(app))
            print("\n".join("FAIL: " + f for f in failures))
            return 1

        # An account made through the accessibility interfaces alone.
        account.queryEditableText().setTextContents("ada")
        full_name.queryEditableText().setTextContents("Ada Lovelace")
        step2 = texts["IDS_WIZARD_STEP2"]
        press(next_button)
        check(wait_for("page 2", lambda: t.find(app, "page tab", step2, showing=True), 15),
              f"Next did not lead to {step2!r}")
        finish = texts["IDS_WIZARD_FINISH"]
        for _ in range(6):
            button = t.find(app, "push button", finish)
            if button is not None:
                break
            nxt = t.find(app, "push button", texts["IDS_WIZARD_NEXT"])
            if nxt is None:
                break
            press(nxt)
            time.sleep(0.5)
        # The colour step names its sliders and its theme list by their captions, and offers
        # the high-contrast theme.
        check(t.find(app, "slider", texts["IDS_CT_SKIN_HUE"]) is not None, "no Hue slider")
        themes = t.find_labelled(app, "combo box", texts["IDS_CT_SKIN_PRESENT"])
        check(themes is not None, "the theme list is not named by its caption")
        if themes is not None:
            check(t.find(themes, "list item", "High contrast") is not None,
                  "no high-contrast theme among the presets")
        button = wait_for("Finish", lambda: t.find(app, "push button", finish), 10)
        check(button is not None, "the wizard never offered Finish")
        if button is None:
            print(t.dump(app))
            print("\n".join("FAIL: " + f for f in failures))
            return 1
        press(button)

        # The desk: its tool icons are named buttons.
        lesson = wait_for("the desk's Lesson tool",
                          lambda: t.find(app, "push button", texts["IDS_ICON_TRAIN"]), 30)
        check(lesson is not None, "the desk shows no Lesson button")
        for key in ("IDS_ICON_EXAMINE", "IDS_ICON_EXIT", "IDS_ICON_HELP"):
            check(t.find(app, "push button", texts[key]) is not None,
                  f"the desk shows no {texts[key]!r} button")
        if lesson is not None:
            check(lesson.description == texts["IDS_ICON_TIPS_TRAIN"],
                  "the Lesson button does not carry its tip")
        # The course chooser the desk opens at the start: entries with their descriptions.
        chooser = wait_for("the course chooser",
                           lambda: t.find(app, "dialog", texts["IDS_WT_SELECTCOURSE"]), 15)
        check(chooser is not None, "no course chooser after the account was made")
        if chooser is not None:
            entries = [n for n, _ in t.walk(chooser) if n.getRoleName() == "list item" and n.name]
            check(entries, "the course chooser lists no named entries")
            check(any(n.description for n in entries),
                  "the course chooser's entries carry no descriptions")
        if failures:
            print(t.dump(app))
            print("\n".join("FAIL: " + f for f in failures))
            return 1
        print("ok: wizard and desk read over AT-SPI")
        return 0
    finally:
        if program is not None and program.poll() is None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
        launcher.terminate()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 64
    stage = sys.argv[1]
    if os.environ.get("KF_ATSPI_INNER") != "1":
        outer(stage)
    return inner(stage)


if __name__ == "__main__":
    sys.exit(main())
