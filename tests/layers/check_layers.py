#!/usr/bin/env python3
"""Checks every #include of the sources against the layers that docs/ARCHITECTURE.md states.

The rules are the ```layers block of the map, read here, so that map and check cannot disagree:
which folder may include from which (its own, those it names, and theirs in turn), where Qt may
appear (Core: Qt Core headers only), and the folders private to a few files. Files that include
one another are a fault too, and so are parts (a header and the sources that implement it) that
use one another: calls can only go round between files through such a circle.

Usage: check_layers.py ROOT [--qt-core DIR[:DIR…]] [--dot]
"""

import argparse
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".hpp")
SKIPPED = {".git", "build"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_rules(root):
    """The ```layers block of the map: folder → (uses, qt), and private folder → allowed."""
    text = open(os.path.join(root, "docs", "ARCHITECTURE.md"), encoding="utf-8").read()
    block = re.search(r"^```layers\n(.*?)^```", text, re.S | re.M)
    if block is None:
        sys.exit("docs/ARCHITECTURE.md has no ```layers block")
    folders, private = {}, {}
    for line in block.group(1).splitlines():
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "private":
            # private FOLDER to FILE-OR-FOLDER…
            if len(words) < 4 or words[2] != "to":
                sys.exit("bad rule: " + line)
            private[words[1].rstrip("/")] = [w.rstrip("/") for w in words[3:]]
            continue
        if len(words) < 3 or "Qt" not in words[1:]:
            sys.exit("bad rule: " + line)
        at = words.index("Qt")
        uses = [w for w in words[1:at] if w != "-"]
        qt = words[at + 1] if at + 1 < len(words) else "none"
        folders[words[0].rstrip("/")] = (uses, qt)
    return folders, private


def reachable(folders):
    """Each folder with every folder it may include from: itself, those it uses, theirs."""
    everything = set(folders)
    result = {}
    for folder in folders:
        seen, todo = {folder}, [folder]
        while todo:
            for used in folders[todo.pop()][0]:
                for name in everything if used == "all" else [used]:
                    if name not in seen:
                        seen.add(name)
                        todo.append(name)
        result[folder] = seen
    return result


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root)


def includes(root, path):
    """(line number, '<' or '"', name) of every #include of a file."""
    with open(os.path.join(root, path), encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def folder_of(path, folders):
    """The rule's folder a file lies in: the longest that holds it."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def is_qt(name):
    first = name.split("/", 1)[0]
    return (re.match(r"Q[A-Za-z]", first) is not None or first in ("qpa", "private")
            or re.fullmatch(r"q\w+\.h", first) is not None)


def is_qt_core(name, core_dirs):
    if name.startswith("QtCore/"):
        return True
    return any(os.path.isfile(os.path.join(d, name)) for d in core_dirs)


def within(path, places):
    return any(path == place or path.startswith(place + "/") for place in places)


def circles(graph):
    """The strongly connected parts of more than one node (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                part.append(member)
                if member == node:
                    break
            if len(part) > 1 or node in graph.get(node, ()):
                found.append(sorted(part))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def part_of(path, first_include, folder):
    """The part a file belongs to: a header is its own; a source implements the header it
    includes first, before any other include (the project's convention); a source that opens
    with a system include (a main), and a test's or a benchmark's, is a part of its own."""
    if path.endswith(".hpp") or first_include is None or folder in ("tests", "bench"):
        return path
    return first_include


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("root")
    parser.add_argument("--qt-core", default="", help="Qt Core's include folders, ':'-separated")
    parser.add_argument("--dot", action="store_true", help="print the include graph as DOT")
    args = parser.parse_args()
    root = args.root
    folders, private = read_rules(root)
    may_use = reachable(folders)
    core_dirs = [d for d in args.qt_core.split(":") if d]

    faults = []
    graph = {}  # file → files it includes
    parts = {}  # part → parts it includes from
    files = list(sources(root))
    for path in files:
        folder = folder_of(path, folders)
        if folder is None:
            faults.append(f"{path}: in no folder of the rules")
            continue
        uses, qt = folders[folder]
        first_include = None
        seen_any = False
        edges = graph.setdefault(path, set())
        for number, kind, name in includes(root, path):
            where = f"{path}:{number}: "
            if kind == "<":
                seen_any = True
                if not is_qt(name):
                    continue
                if qt == "none":
                    faults.append(where + f"{folder}/ includes no Qt header, but <{name}>")
                elif qt == "Core" and not is_qt_core(name, core_dirs):
                    faults.append(where + f"{folder}/ uses Qt Core alone, but <{name}>")
                continue
            if not seen_any and first_include is None and path.endswith(".cpp"):
                first_include = name
            seen_any = True
            target_folder = folder_of(name, folders)
            if name.endswith(".moc"):  # made by the build
                continue
            if not os.path.isfile(os.path.join(root, name)):
                faults.append(where + f'"{name}" is no file of the repository')
                continue
            edges.add(name)
            if target_folder is not None and target_folder not in may_use[folder]:
                faults.append(where + f'{folder}/ may not include from {target_folder}/: "{name}"')
            for place, allowed in private.items():
                if within(name, [place]) and not within(path, [place] + allowed):
                    faults.append(where + f'{place}/ is private to {", ".join(allowed)}: "{name}"')
        parts.setdefault(part_of(path, first_include, folder), set()).update(edges)

    part_graph = {}
    for part, used in parts.items():
        part_graph.setdefault(part, set()).update(u for u in used if u != part)

    for circle in circles(graph):
        faults.append("files include one another: " + ", ".join(circle))
    for circle in circles(part_graph):
        faults.append("parts use one another: " + ", ".join(circle))

    if args.dot:
        print("digraph includes {")
        for path in sorted(graph):
            for name in sorted(graph[path]):
                print(f'  "{path}" -> "{name}";')
        print("}")
    for fault in faults:
        print(fault, file=sys.stderr)
    edges = sum(len(e) for e in graph.values())
    print(f"{len(files)} files, {edges} includes among them, "
          f"{len(parts)} parts: {len(faults)} faults", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
