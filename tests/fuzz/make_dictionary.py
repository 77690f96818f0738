#!/usr/bin/env python3
"""Prints a libFuzzer dictionary of the language's words (every text of the
keyword tables) and its punctuation, so the fuzzer reaches past the lexer."""

import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
PUNCTUATION = ["(", ")", ":", "?", ".", "[", "]", "{", "}", ",", "=", "=>", "*", ";", "%",
               "\n", "\n    ", "ஃ", "ஃஃ", "\"", "'", "\\n", "௧௨"]


def escape(text):
    return "".join(chr(b) if 0x20 <= b < 0x7F and chr(b) not in '"\\' else f"\\x{b:02X}"
                   for b in text.encode("utf-8"))


def main():
    words = set(PUNCTUATION)
    for path in (ROOT / "lexer").glob("*.cpp"):
        words.update(re.findall(r'"((?:[^"\\]|\\.)+)"', path.read_text(encoding="utf-8")))
    for word in sorted(words):
        print(f'"{escape(word)}"')


if __name__ == "__main__":
    main()
