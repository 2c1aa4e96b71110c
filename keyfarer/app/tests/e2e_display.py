"""An X server of its own for an end-to-end test, so that other tests sharing the machine's
displays cannot disturb it (imported by the scripts beside this file)."""
import os
import random
import shutil
import subprocess
import time


def display_opens(number):
    """Whether a client can open display :number (true when there is no xdpyinfo to ask)."""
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
