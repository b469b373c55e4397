#!/usr/bin/env python3
"""The help page (F1) has a place for everything the README tells a user.

From "## Using it" to the end of README.md, every term in bold that the program shows (a
command, a field, a key) and every option of the command lines must appear in the text of
ui/help/help.html. The README's own English labels in bold ("Undo.", "enter mode") are prose,
not the program's words, and are left out: the help is Russian.
"""
import html
import re
import sys
from pathlib import Path

KEY = re.compile(r"^(F\d+|(Alt|Ctrl|Shift)\+\S+)$")
CYRILLIC = re.compile(r"[А-Яа-яЁё]")
# The program's own Latin words: the grids' letters and the close button.
LATIN_WORDS = {"A", "B", "x", "Close"}


def squeeze(text):
    return re.sub(r"\s+", " ", text).strip()


def help_text(page):
    body = re.sub(r"<[^>]+>", " ", page)
    return squeeze(html.unescape(body))


def readme_terms(readme):
    using = readme[readme.index("## Using it"):]
    terms = set()
    for bold in re.findall(r"\*\*(.+?)\*\*", using, re.S):
        term = squeeze(bold)
        if CYRILLIC.search(term) or KEY.match(term) or term in LATIN_WORDS:
            terms.add(term)
    for span in re.findall(r"`([^`]+)`", using):
        terms.update(re.findall(r"(?<![\w-])--[a-z][a-z-]*", span))
        if span.startswith("jacobi-solve"):
            terms.add("jacobi-solve")
    return terms


def main(root):
    root = Path(root)
    text = help_text((root / "ui/help/help.html").read_text(encoding="utf-8"))
    terms = readme_terms((root / "README.md").read_text(encoding="utf-8"))
    missing = sorted(term for term in terms if term not in text)
    for term in missing:
        print(f"help.html never mentions «{term}», which README.md tells the user")
    if not terms:
        print("README.md has no section \"## Using it\" with terms in bold")
        return 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
