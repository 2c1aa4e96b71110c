#!/usr/bin/env python3
"""The rooms of keyfarer and their arrows.

A room is a subsystem's core folder (keyfarer/session) or its ui folder (keyfarer/session/ui);
platform/qt is a room of its own. Every file belongs to the room of the folder it lies in,
with its tests, benchmarks and tools (a picture tool in a room may include only what that room
may). An include of another room's header is an arrow between rooms.

  check_rooms.py KEYFARER_DIR [TARGET_SOURCES_FILE] [--table HACKING.md] [--arrows]

fails (exit 1) when the arrows form a cycle; given the table of rooms (the "Rooms and their
arrows" section of HACKING.md), when an arrow is not allowed there or a room is missing from
it; and, given the list of every target's folder and
sources that the configure step writes, when a target compiles a file of another folder: a
source must lie in the folder of the CMakeLists.txt that defines its target, or in a sub-folder
without a CMakeLists.txt of its own. --arrows prints every arrow with an example file.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SKIP_DIRS = {"testsupport"}


def room_of(rel):
    """The room of a path relative to keyfarer/, or None outside every room."""
    parts = rel.replace("\\", "/").split("/")
    if len(parts) < 2 or parts[0] in SKIP_DIRS:
        return None
    if parts[0] == "tests":  # checks over the whole program
        return None
    if parts[0] == "platform" and parts[1] == "qt":
        return "platform/qt"
    # Widget tests kept in a core folder's tests/ui belong to the ui room.
    if parts[1] == "ui" or parts[1:3] == ["tests", "ui"]:
        return parts[0] + "/ui"
    return parts[0]


def include_arrows(root):
    """{(from room, to room): example file} for every include that crosses rooms."""
    arrows = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in ("fuzz",)]
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            source = room_of(rel)
            if source is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                if "/" not in included:
                    continue  # a neighbour in the same folder
                target = room_of(included)
                if target is None or target == source:
                    continue
                if not os.path.exists(os.path.join(root, included)):
                    continue  # generated or foreign
                arrows.setdefault((source, target), rel)
    return arrows


def cycles(arrows):
    """Strongly connected groups of more than one room (Tarjan)."""
    graph = {}
    for a, b in arrows:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


ROOM_NAME = re.compile(r"`([a-z]+(?:/(?:ui|qt))?)`")


def read_table(path):
    """{room: set of rooms it may include, or None for every room} from HACKING.md's table."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("## Rooms and their arrows")
    if start < 0:
        raise SystemExit(f"{path}: no section 'Rooms and their arrows'")
    end = text.find("\n## ", start + 1)
    allowed = {}
    for line in text[start:end if end > 0 else None].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0].startswith("`"):
            continue
        rooms = ROOM_NAME.findall(cells[0])
        rule = "|".join(cells[1:])
        targets = None if "every other room" in rule else set(ROOM_NAME.findall(rule))
        for room in rooms:
            allowed[room] = targets
    return allowed


def table_problems(arrows, allowed, root):
    """Arrows the table does not allow, and rooms it does not name."""
    problems = []
    rooms = {room_of(os.path.relpath(os.path.join(folder, name), root))
             for folder, _, files in os.walk(root) for name in files
             if name.endswith((".h", ".cpp"))}
    for room in sorted(r for r in rooms if r is not None and r not in allowed):
        problems.append(f"  room {room} is not in the table")
    for (a, b), example in sorted(arrows.items()):
        if a not in allowed:
            continue  # reported as missing already
        targets = allowed[a]
        if targets is not None and b not in targets:
            problems.append(f"  {a} -> {b} is not allowed (for example {example})")
    return problems


def foreign_sources(listing, source_root):
    """Lines 'target|folder|source' whose source lies in another folder's CMakeLists.txt."""
    problems = []
    with open(listing, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            target, folder, source = line.split("|", 2)
            if "$<" in source:
                continue
            if not os.path.isabs(source):
                source = os.path.join(folder, source)
            source = os.path.normpath(source)
            if not source.startswith(os.path.normpath(source_root) + os.sep):
                continue  # generated in the build folder
            owner = os.path.dirname(source)
            while owner.startswith(source_root) and not os.path.exists(
                    os.path.join(owner, "CMakeLists.txt")):
                owner = os.path.dirname(owner)
            if os.path.normpath(owner) != os.path.normpath(folder):
                problems.append(f"  {target} (in {os.path.relpath(folder, source_root)}) compiles "
                                f"{os.path.relpath(source, source_root)}")
    return problems


def self_test():
    """The table rule on a made-up tree: allowed, forbidden and unlisted arrows."""
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "keyfarer")
        for rel, text in {"users/a.h": '#include "content/b.h"\n', "content/b.h": "",
                          "users/ui/c.cpp": '#include "users/a.h"\n#include "content/b.h"\n'}.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        table = os.path.join(tmp, "HACKING.md")
        arrows = include_arrows(root)

        def problems(rows):
            with open(table, "w") as f:
                f.write("## Rooms and their arrows\n\n| Room | May include |\n|---|---|\n" + rows +
                        "\n## Next\n| `users/ui` | `platform` |\n")
            return table_problems(arrows, read_table(table), root)

        assert problems("| `content` | nothing |\n| `users` | `content` |\n"
                        "| `users/ui` | `users`, `content` |\n") == []
        found = problems("| `content` | nothing |\n| `users` | `content` |\n| `users/ui` | `users` |\n")
        assert found == ["  users/ui -> content is not allowed (for example users/ui/c.cpp)"], found
        found = problems("| `content` | nothing |\n| `users/ui` | every other room |\n")
        assert found == ["  room users is not in the table"], found
    print("self-test passed")
    return 0


def main():
    if "--self-test" in sys.argv:
        return self_test()
    show = "--arrows" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--arrows"]
    table = None
    if "--table" in args:
        i = args.index("--table")
        table = args[i + 1]
        del args[i:i + 2]
    root = os.path.abspath(args[0])
    failed = False
    arrows = include_arrows(root)
    if table:
        problems = table_problems(arrows, read_table(table), root)
        if problems:
            failed = True
            print(f"Includes between rooms that {os.path.basename(table)}'s table does not allow "
                  "(a new arrow is a design decision: add it to the table with its reason):")
            print("\n".join(problems))
    for group in cycles(arrows):
        failed = True
        print("Rooms in an include cycle: " + ", ".join(group))
        for (a, b), example in sorted(arrows.items()):
            if a in group and b in group:
                print(f"  {a} -> {b} (for example {example})")
    if len(args) > 1:
        problems = foreign_sources(args[1], os.path.dirname(root))
        if problems:
            failed = True
            print("Targets compiling files of another folder:")
            print("\n".join(problems))
    if show:
        for (a, b), example in sorted(arrows.items()):
            print(f"{a} -> {b}  ({example})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
