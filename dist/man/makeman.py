#!/usr/bin/env python3
"""makeman.py KFTOOL IN OUT VERSION: fills kftool's manual page with the commands the built tool
lists itself, so the page names every subcommand and option the tool has."""
import subprocess
import sys


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    # A line starting with a dot or apostrophe would be read as a request.
    return "\\&" + text if text[:1] in (".", "'") else text


def main():
    tool, source, target, version = sys.argv[1:5]
    listing = subprocess.run([tool, "help"], check=True, capture_output=True, text=True).stdout
    entries = []
    for line in listing.splitlines():
        if line.startswith("  kftool "):
            entries.append(".TP\n.B " + roff(line.strip()) + "\n")
    if not entries:
        sys.exit("makeman.py: kftool help listed no commands")
    entries.append(".TP\n.B kftool help\nLists the commands with their arguments.\n")
    page = open(source, encoding="utf-8").read()
    page = page.replace("@COMMANDS@\n", "".join(entries)).replace("@VERSION@", version)
    with open(target, "w", encoding="utf-8") as out:
        out.write(page)


main()
