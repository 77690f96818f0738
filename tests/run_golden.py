#!/usr/bin/env python3
"""Runs one golden program through the built compiler, as a user would, and
compares what it prints and its exit status with the expectations written in
the program's own comments (lines beginning with "ஃ").

Directives, one per comment line:
  ஃ expect: TEXT         next expected line of standard output ("ஃ expect:" alone: an empty
                         line); {{regex}} parts match by pattern (e.g. a report's proverb)
  ஃ expect-stderr: TEXT  the same for standard error (unchecked when none is given)
  ஃ status: N            expected exit status (default 0)
  ஃ args: a "b c"        arguments after the source file (shell quoting)
  ஃ stdin: TEXT          a line of standard input
  ஃ run: memory|build|both|memory-only
                         run in memory (default), or build with -b and run the executable, or both;
                         with ZELVO_DIFFERENTIAL=1 in the environment "memory" means "both" too
                         (except for a compile-time error report), and "memory-only" opts out
  ஃ command: ARGS        run the compiler with exactly these arguments ({src} is the file name)
                         and compare its whole standard output
  ஃ colour               compare ANSI colour sequences too (stripped by default)
  ஃ full-output          compare the whole standard output, the start banner included; by
                         default the banner must come first and is then removed

Each test runs in a fresh temporary folder holding a copy of the test's own folder."""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

ANSI = re.compile(r"\x1b\[[0-9;]*[A-Za-z]")
DIRECTIVE = re.compile(r"^\s*ஃ\s?([a-z-]+)(?::(?: (.*))?)?$")
TIMEOUT_SECONDS = 60


def start_banner(source, build):
    """The compiler's start banner for `source`, exactly as it prints it."""
    rule = "─" * 56
    if build:
        title = ("\x1b[1;36m  │\x1b[0m             \x1b[1;33mஸெல்வோ தொகுப்பான் (பதிப்பு: 0.3)\x1b[0m"
                 "             \x1b[1;36m│\x1b[0m\n")
    else:
        title = ("\x1b[1;36m  │\x1b[0m             \x1b[1;33mஸெல்வோ  (பதிப்பு: 0.3)\x1b[0m"
                 "                   \x1b[1;36m│\x1b[0m\n")
    text = "\n"
    text += "\x1b[1;36m  ┌" + rule + "┐\x1b[0m\n"
    text += title
    text += "\x1b[1;36m  └" + rule + "┘\x1b[0m\n\n"
    text += ("  \x1b[1;32m➜\x1b[0m  \x1b[1;37mமூலக் கோப்பு\x1b[0m   :  \x1b[1;35m"
             + source + "\x1b[0m\n")
    if build:
        text += ("  \x1b[1;32m➜\x1b[0m  \x1b[1;37mதொகுப்புப் பொறி\x1b[0m :  "
                 "\x1b[1;33m⚡ தனித்தனி இயந்திரக் குறியீடு (Native Binary)\x1b[0m\n")
    text += "\x1b[90m  " + "-" * 56 + "\x1b[0m\n\n"
    return text


class Expectations:
    def __init__(self, path):
        self.stdout = []
        self.stderr = None
        self.status = 0
        self.args = []
        self.stdin = []
        self.run = "memory"
        self.command = None
        self.colour = False
        self.full_output = False
        with open(path, encoding="utf-8", newline="\n") as source:
            for number, raw in enumerate(source.read().split("\n"), 1):
                self._read(raw.rstrip("\r"), path, number)

    def _read(self, line, path, number):
        match = DIRECTIVE.match(line)
        if not match:
            return
        name, value = match.group(1), match.group(2) or ""
        if name == "expect":
            self.stdout.append(value)
        elif name == "expect-stderr":
            self.stderr = (self.stderr or []) + [value]
        elif name == "status":
            self.status = int(value)
        elif name == "args":
            self.args = shlex.split(value)
        elif name == "stdin":
            self.stdin.append(value)
        elif name == "run":
            if value not in ("memory", "build", "both", "memory-only"):
                sys.exit(f"{path}:{number}: run must be memory, build, both or memory-only")
            self.run = value
        elif name == "command":
            self.command = shlex.split(value)
            self.full_output = True
        elif name == "colour":
            self.colour = True
        elif name == "full-output":
            self.full_output = True
        # Any other word after ஃ is an ordinary comment.


def line_matches(expected, actual):
    if "{{" not in expected:
        return expected == actual
    pattern = ""
    for index, piece in enumerate(re.split(r"\{\{(.*?)\}\}", expected)):
        pattern += piece if index % 2 else re.escape(piece)
    return re.fullmatch(pattern, actual) is not None


def compare(what, expected, actual_text):
    actual = actual_text.split("\n")
    if actual and actual[-1] == "":
        actual.pop()
    problems = []
    for index in range(max(len(expected), len(actual))):
        want = expected[index] if index < len(expected) else None
        got = actual[index] if index < len(actual) else None
        if want is None or got is None or not line_matches(want, got):
            problems.append(f"  {what} line {index + 1}:\n    expected: {want!r}\n    actual:   {got!r}")
    return problems


def run(command, folder, stdin_text):
    try:
        done = subprocess.run(command, cwd=folder, input=stdin_text.encode(), capture_output=True,
                              timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return None
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def check(label, result, expect, banner):
    if result is None:
        return [f"{label}: timed out after {TIMEOUT_SECONDS} s"]
    status, out, err = result
    if not expect.colour:
        out, err = ANSI.sub("", out), ANSI.sub("", err)
        banner = ANSI.sub("", banner) if banner is not None else None
    problems = []
    if banner is not None and not expect.full_output:
        if not out.startswith(banner):
            problems.append(f"  stdout does not begin with the start banner:\n{out[:600]}")
        out = out[len(banner):]
    problems += compare("stdout", expect.stdout, out)
    if expect.stderr is not None:
        problems += compare("stderr", expect.stderr, err)
    if status != expect.status:
        problems.append(f"  exit status: expected {expect.status}, actual {status}")
    if problems:
        problems.insert(0, f"{label}:")
        problems.append(f"  --- full stdout ---\n{out}\n  --- full stderr ---\n{err}")
    return problems


def differential():
    return os.environ.get("ZELVO_DIFFERENTIAL") == "1"


def is_compile_error(result):
    """A run that ended in the compiler's own error report has nothing to build."""
    return result is not None and result[0] == 1 and "🚨 [ " in ANSI.sub("", result[1])


def check_built(compiler, name, folder, expect, stdin_text):
    executable = os.path.join(folder, "golden_program")
    built = run([compiler, "-b", name, "-o", executable], folder, "")
    if built is None or built[0] != 0 or not os.path.exists(executable):
        return [f"build failed: {built}"]
    return check("built executable", run([executable] + expect.args, folder, stdin_text), expect, None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True)
    parser.add_argument("program")
    options = parser.parse_args()
    compiler = os.path.abspath(options.compiler)
    program = os.path.abspath(options.program)
    expect = Expectations(program)
    name = os.path.basename(program)
    stdin_text = "".join(line + "\n" for line in expect.stdin)
    problems = []
    with tempfile.TemporaryDirectory(prefix="zelvo-golden-") as scratch:
        folder = os.path.join(scratch, "work")
        shutil.copytree(os.path.dirname(program), folder)
        if expect.command is not None:
            command = [compiler] + [arg.replace("{src}", name) for arg in expect.command]
            problems += check("command", run(command, folder, stdin_text), expect, None)
        if expect.command is None and expect.run in ("memory", "both", "memory-only"):
            result = run([compiler, name] + expect.args, folder, stdin_text)
            problems += check("in memory", result, expect, start_banner(name, False))
            if expect.run == "memory" and differential() and not is_compile_error(result):
                expect.run = "both"
        if expect.command is None and expect.run in ("build", "both"):
            problems += check_built(compiler, name, folder, expect, stdin_text)
    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
