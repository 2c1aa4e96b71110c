#!/usr/bin/env python3
"""Reads the real program's accessibility tree over AT-SPI: starts keyfarer on a copy of the
staged tree under its own session bus, walks the new-user wizard's tree (names and roles of its
controls), creates an account through the accessibility interfaces alone (text set through
EditableText, buttons pressed through Action), and checks the desk's tool icons as named
buttons. Then it goes the way of a learner who cannot see the screen: it picks a lesson in the
chooser, reads its slides and turns them with the desk's buttons, reads the phase notice,
types (through the X server's test extension, as a keyboard would) a right and a wrong key
and reads what the desk announces after each, stops the lesson and reads the result page's
figures and assessment, and finally starts a game and reads that it is visual. What a screen
reader would speak at once is checked as the notifications the program sends on the bus.
Usage: atspi_tree_e2e.py STAGE_DIR

The program gets an X server of its own on a display of its own, so other tests that
share the machine's displays cannot disturb it. Exits 77 (skipped) with the reason when no X
server, no AT-SPI bus, no pyatspi or no xdotool is at hand."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from e2e_display import start_xvfb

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
    if not shutil.which("xdotool"):
        skip("xdotool is missing (Debian: xdotool)")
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


def pump():
    """Delivers the bus events that arrived (pyatspi calls its listeners from GLib's loop)."""
    try:
        from gi.repository import GLib
    except ImportError:
        return
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        pump()
        got = probe()
        if got:
            return got
        time.sleep(0.3)
    return None


class Spoken:
    """The notifications that appear on the bus, in order: what a screen reader speaks at
    once whatever has the focus."""

    def __init__(self, pyatspi):
        self.said = []
        self.pyatspi = pyatspi
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:showing")

    def _heard(self, event):
        try:
            if event.detail1 and event.source.getRoleName() == "notification":
                self.said.append(event.source.name or "")
        except Exception:  # a source that vanished meanwhile
            pass

    def mark(self):
        pump()
        return len(self.said)

    def since(self, mark):
        return self.said[mark:]

    def wait(self, mark, match, seconds=20):
        """The first notification after `mark` that `match` accepts, or None."""
        found = wait_for("a notification",
                         lambda: next((s for s in self.since(mark) if match(s)), None), seconds)
        return found


class Keys:
    """Typing through the X server's test extension into the program's main window."""

    def __init__(self, pid):
        self.pid = pid

    def _window(self):
        run = subprocess.run(["xdotool", "search", "--pid", str(self.pid), "--name", "^Keyfarer$"],
                             capture_output=True, text=True, timeout=20)
        ids = run.stdout.split()
        return ids[-1] if ids else None

    def press(self, keysym):
        window = wait_for("the main window", self._window, 20)
        if window is None:
            return False
        subprocess.run(["xdotool", "windowfocus", "--sync", window], timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return subprocess.run(["xdotool", "key", "--clearmodifiers", keysym],
                              timeout=20).returncode == 0


def keysym(ch):
    """The X key name that types `ch` on a US keyboard (the letters the lessons start with)."""
    named = {" ": "space", "\r": "Return", ";": "semicolon", ",": "comma", ".": "period",
             "/": "slash", "'": "apostrophe"}
    return named.get(ch, ch)


def pattern(text_format):
    """A regular expression of a "%d"/"%s" format text."""
    return re.compile("^" + re.escape(text_format).replace("%d", r"(\d+)").replace("%s", "(.*)")
                      + "$", re.S)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "click", "Press", "Toggle"):
            action.doAction(i)
            return
    action.doAction(0)


def select(pyatspi, item):
    """Selects a list entry through its toggle action (toggling a selected one would clear it)."""
    if not item.getState().contains(pyatspi.STATE_SELECTED):
        press(item)


def fail(t, app, failures):
    print(t.dump(app))
    print("\n".join("FAIL: " + f for f in failures))
    return 1


def learner(t, app, chooser, texts, spoken, keys):
    """A lesson as a blind learner takes it, from the course chooser to the result page, then a
    game; over AT-SPI and the keyboard alone."""
    failures = []

    def check(cond, message):
        if not cond:
            failures.append(message)
        return cond

    def desk_button(key):
        """A tool of the desk's icon bar (the choosers have buttons of the same names)."""
        for node, _ in t.walk(app):
            try:
                if node.getRoleName() == "push button" and node.name == texts[key] and \
                        node.parent.getRoleName() == "panel":
                    return node
            except Exception:
                continue
        return None

    # The course, then the shipped English course's first lesson of slides and practice.
    courses = [n for n, _ in t.walk(chooser) if n.getRoleName() == "list item" and n.name]
    course = next((n for n in courses if "English" in n.name), None)
    if not check(course is not None, "the course chooser offers no English course"):
        return fail(t, app, failures)
    select(t.pyatspi, course)
    press(t.find(chooser, "push button", texts["IDS_CT_NEXT"]))
    lessons = wait_for("the lesson chooser",
                       lambda: t.find(app, "dialog", texts["IDS_WT_SELECTLESSON"], showing=True))
    if not check(lessons is not None, "Next in the course chooser shows no lesson list"):
        return fail(t, app, failures)
    lesson = next((n for n, _ in t.walk(lessons)
                   if n.getRoleName() == "list item" and "home keys" in (n.name or "")), None)
    if not check(lesson is not None, "no lesson on the home keys"):
        return fail(t, app, failures)
    mark = spoken.mark()
    select(t.pyatspi, lesson)
    press(t.find(lessons, "push button", texts["IDS_CT_OK"]))

    # The slides: each frame read as its caption and its text, and said when it is shown.
    caption = pattern(texts["IDS_FORMAT_SLIDEPAGE"])
    slide = wait_for("the first slide", lambda: next(
        (n for n, _ in t.walk(app) if n.getRoleName() == "label" and caption.match(n.name or "")
         and n.getState().contains(t.pyatspi.STATE_SHOWING)), None))
    if not check(slide is not None, "no slide named by its caption"):
        return fail(t, app, failures)
    frames = int(caption.match(slide.name).group(2))
    check(caption.match(slide.name).group(1) == "1", f"the show starts at {slide.name!r}")
    text = slide.queryText().getText(0, -1)
    check(text.strip() != "", "the first slide has no text to read")
    check(slide.description == text, "the slide's description is not its text")
    check(spoken.wait(mark, lambda s: s.startswith(slide.name) and text.splitlines()[0] in s),
          f"the first slide was not said: {spoken.since(mark)}")
    next_slide = desk_button("IDS_ICON_PAGENEXT")
    check(next_slide is not None and next_slide.description == texts["IDS_ICON_TIPS_PAGENEXT"],
          "the slide show has no Next button with its tip")
    check(desk_button("IDS_ICON_PAGEPREV") is not None, "the slide show has no Previous button")
    if failures:
        return fail(t, app, failures)
    for frame in range(2, frames + 1):
        mark = spoken.mark()
        press(next_slide)
        said = spoken.wait(mark, lambda s: caption.match(s.split(".")[0]) is not None)
        check(said is not None and said.startswith(
            texts["IDS_FORMAT_SLIDEPAGE"].replace("%d", str(frame), 1).replace(
                "%d", str(frames), 1)), f"slide {frame} was not said: {spoken.since(mark)}")
    # After the last slide the practice begins with its notice, which is said as it appears.
    mark = spoken.mark()
    press(next_slide)
    notice = spoken.wait(mark, lambda s: s and caption.match(s.split(".")[0]) is None)
    check(notice is not None, f"the phase notice was not said: {spoken.since(mark)}")
    view = wait_for("the typing view", lambda: next(
        (n for n, _ in t.walk(app) if n.getRoleName() == "label"
         and n.description == texts["IDS_ACC_TYPINGVIEW"]), None))
    if not check(view is not None, "no typing view described as the text to type"):
        return fail(t, app, failures)

    # Enter ends the notice; then the next key is announced after every keystroke.
    next_key = pattern(texts["IDS_ACC_NEXTKEY"])
    wrong = pattern(texts["IDS_ACC_WRONGKEY"])
    key_names = {texts["IDS_KEYNAME_SPACE"]: " ", texts["IDS_KEYNAME_ENTER"]: "\r"}

    def announced_key(said):
        m = next_key.match(said or "")
        if not m:
            return None
        name = m.group(1)
        return name if len(name) == 1 else key_names.get(name)

    mark = spoken.mark()
    check(keys.press("Return"), "xdotool could not press Enter")
    first = spoken.wait(mark, lambda s: announced_key(s) is not None)
    if not check(first is not None, f"no next key said after the notice: {spoken.since(mark)}"):
        return fail(t, app, failures)
    check(wait_for("the view's name", lambda: view.name == first, 10),
          f"the typing view reads {view.name!r}, the desk said {first!r}")
    expected = announced_key(first)
    mark = spoken.mark()
    keys.press(keysym(expected))
    right = spoken.wait(mark, lambda s: True)
    check(right is not None and announced_key(right) is not None,
          f"a right key was not followed by the next key alone: {spoken.since(mark)}")
    expected = announced_key(right) if right else expected
    stray = "q" if expected != "q" else "z"
    mark = spoken.mark()
    keys.press(stray)
    said = spoken.wait(mark, lambda s: True)
    check(said is not None and wrong.match(said) is not None and
          announced_key(wrong.match(said).group(1)) is not None,
          f"a wrong key was not said as wrong: {spoken.since(mark)}")
    check(wait_for("the view's name", lambda: wrong.match(view.name or ""), 10),
          f"the typing view does not read the wrong key: {view.name!r}")
    if failures:
        return fail(t, app, failures)

    # Stop once the exercise clock has counted a second (an exercise of no time has no
    # result): the result page reads each figure with its caption, the assessment and the end.
    clock_text = re.compile(r"^\d\d:\d\d:\d\d$")
    clock = next((n for n, _ in t.walk(app) if clock_text.match(n.name or "")), None)
    if check(clock is not None, "no exercise clock to read"):
        shown = [clock.name]
        check(wait_for("two ticks of the clock", lambda: (
            shown.append(clock.name) if clock.name != shown[-1] else None) or len(shown) > 2, 15),
            "the exercise clock does not run")
    press(desk_button("IDS_ICON_STOP"))
    result = wait_for("the result sheet",
                      lambda: t.find(app, "dialog", texts["IDS_WT_RESULT"], showing=True))
    if not check(result is not None, "stopping the lesson showed no result page"):
        return fail(t, app, failures)
    labels = [n.name for n, _ in t.walk(result) if n.getRoleName() == "label" and n.name]
    for key in ("IDS_CT_RESULT_NETSPEED", "IDS_CT_RESULT_YOURGOAL", "IDS_CT_RESULT_ACCURCACY",
                "IDS_CT_RESULT_TOTALHIT", "IDS_CT_RESULT_ERRORHIT", "IDS_CT_RESULT_SPENTTIME"):
        figure = next((n for n in labels if n.startswith(texts[key] + " ")), None)
        check(figure is not None and re.search(r"\d", figure[len(texts[key]):]),
              f"the result page does not read {texts[key]!r} with its figure")
    comments = {v for k, v in texts.items() if re.fullmatch(r"IDS_RESULT_C_\d\d", k)}
    check(any(n in comments for n in labels), "the result page reads no assessment")
    check(texts["IDS_RESULT_ABORTTYPE_TRAINABORT"] in labels,
          "the result page does not say that the lesson was stopped")
    back = t.find(result, "radio button", texts["IDS_CT_RESULT_BACKDESK"])
    if check(back is not None, "no choice to return to the main screen"):
        press(back)
    close = t.find(result, "push button", texts["IDS_CT_CLOSE"])
    if not check(close is not None, "the result page has no Close button") or failures:
        return fail(t, app, failures)
    press(close)

    # A game says that it is visual, on its play field and at once.
    games = wait_for("the Games tool", lambda: not t.find(app, "dialog", texts["IDS_WT_RESULT"],
                                                          showing=True) and desk_button("IDS_ICON_GAME"))
    if not check(games, "the desk shows no Games button after the result"):
        return fail(t, app, failures)
    mark = spoken.mark()
    press(games)
    for title in ("IDS_WT_CHOOSEGAME", "IDS_WT_SELECTLESSONFORGAME"):
        dialog = wait_for("the game chooser",
                          lambda: t.find(app, "dialog", texts[title], showing=True), 15)
        if dialog is None:
            break
        button = next((t.find(dialog, "push button", texts[k]) for k in
                       ("IDS_CT_START", "IDS_CT_OK", "IDS_CT_NEXT")
                       if t.find(dialog, "push button", texts[k])), None)
        if button is not None:
            press(button)
    visual = texts["IDS_ACC_GAMEVISUAL"]
    check(spoken.wait(mark, lambda s: s == visual), f"a game did not say that it is visual: "
          f"{spoken.since(mark)}")
    check(wait_for("the play field", lambda: next(
        (n for n, _ in t.walk(app) if n.description == visual), None), 10),
        "no play field described as visual")
    if failures:
        return fail(t, app, failures)
    return 0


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
        spoken = Spoken(pyatspi)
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
            return fail(t, app, failures)
        code = learner(t, app, chooser, texts, spoken, Keys(program.pid))
        if code == 0:
            print("ok: wizard, desk, slides, typing, result and game read over AT-SPI")
        return code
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
