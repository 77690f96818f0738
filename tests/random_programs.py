#!/usr/bin/env python3
"""Random well-typed programs, each run in memory and as a built executable:
both roads must print the same text and end with status 0. The programs mix
integers, decimals, booleans and texts through list and map elements, fields,
parameters and results, and give variables values of several kinds, so that
every place where a value carries its kind at run time is exercised.

  random_programs.py --compiler PATH [--seconds N] [--seed S] [--keep DIR]

Runs programs for about N seconds (default 40) from seed S (default: fixed).
A failing program is written to DIR (default: the temporary folder) and named
in the report, so that it can be replayed by hand."""

import argparse
import pathlib
import random
import subprocess
import sys
import tempfile
import time

TEXTS = ["", "அ", "ஆ", "மா", "a", "b", "ab", "வணக்கம்", "\\tx", "5"]
COMPARE = ["சமம்", "சமமில்லை", "பெரிது", "சிறிது", "பெரிதுசமம்", "சிறிதுசமம்"]
ARITHMETIC = ["கூட்டு", "கழி", "பெருக்கு"]
KINDS = ["int", "dec", "bool", "text"]


class Program:
    """One program under construction; every name's kind is tracked so that
    each expression is well typed and free of run-time errors."""

    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.kinds = {}  # variable -> kind
        self.lists = {}  # list variable -> kinds of its elements
        self.count = 0

    def fresh(self, prefix="v"):
        self.count += 1
        return f"{prefix}{self.count}"

    def literal(self, kind):
        r = self.rng
        if kind == "int":
            n = r.randint(-50, 1000)
            return str(n) if n >= 0 else f"(0 கழி {-n})"
        if kind == "dec":
            return f"{r.randint(0, 99)}.{r.choice(['0', '25', '5', '75', '1', '3'])}"
        if kind == "bool":
            return r.choice(["மெய்", "பொய்"])
        return '"' + r.choice(TEXTS) + '"'

    def names_of(self, kind):
        return [name for name, k in self.kinds.items() if k == kind]

    # An expression of the given kind, `depth` levels deep at most.
    def expression(self, kind, depth=2):
        r = self.rng
        options = [lambda: self.literal(kind)]
        if self.names_of(kind):
            options.append(lambda: r.choice(self.names_of(kind)))
        elements = [(name, i) for name, ks in self.lists.items() for i, k in enumerate(ks) if k == kind]
        if elements:
            options.append(lambda: "{}[{}]".format(*r.choice(elements)))
        if depth > 0:
            if kind == "int":
                options.append(lambda: f"({self.expression('int', depth - 1)} {r.choice(ARITHMETIC)} "
                                       f"{self.expression('int', depth - 1)})")
                options.append(lambda: f"தலை({self.expression('int', depth - 1)})")
            if kind == "dec":
                options.append(lambda: f"({self.expression('dec', depth - 1)} {r.choice(ARITHMETIC)} "
                                       f"{self.expression(r.choice(['int', 'dec']), depth - 1)})")
                options.append(lambda: f"({self.expression('dec', depth - 1)} வகு 4)")
                options.append(lambda: f"பாதி({self.expression(r.choice(['int', 'dec']), depth - 1)})")
            if kind == "bool":
                numeric = r.choice(["int", "dec"])
                options.append(lambda: f"({self.expression(numeric, depth - 1)} {r.choice(COMPARE)} "
                                       f"{self.expression(r.choice(['int', 'dec']), depth - 1)})")
                options.append(lambda: f"({self.expression('text', depth - 1)} {r.choice(COMPARE)} "
                                       f"{self.expression('text', depth - 1)})")
                options.append(lambda: f"(இல்லை {self.expression('bool', depth - 1)})")
            if kind == "text":
                options.append(lambda: f"({self.expression('text', depth - 1)} கூட்டு "
                                       f"{self.expression(r.choice(['int', 'text']), depth - 1)})")
                options.append(lambda: f"தலை({self.expression('text', depth - 1)})")
        return r.choice(options)()

    def emit(self, line, indent=0):
        self.lines.append("    " * indent + line)

    def statement(self):
        r = self.rng
        choice = r.randrange(11)
        if choice <= 2:  # a variable takes a value of any kind, maybe another than before
            kind = r.choice(KINDS)
            name = r.choice(list(self.kinds)) if self.kinds and r.random() < 0.4 else self.fresh()
            self.emit(f"{name} = {self.expression(kind)}")
            self.kinds[name] = kind
        elif choice == 3:  # a list of mixed kinds
            kinds = [r.choice(KINDS) for _ in range(r.randint(0, 4))]
            name = self.fresh("l")
            self.emit(f"{name} = [{', '.join(self.expression(k, 1) for k in kinds)}]")
            self.lists[name] = kinds
        elif choice == 4 and self.lists:  # an element replaced, or one appended
            name = r.choice(list(self.lists))
            kind = r.choice(KINDS)
            if self.lists[name] and r.random() < 0.5:
                index = r.randrange(len(self.lists[name]))
                self.emit(f"{name}[{index}] = {self.expression(kind)}")
                self.lists[name][index] = kind
            else:
                self.emit(f"{name}.சேர்({self.expression(kind)})")
                self.lists[name].append(kind)
        elif choice == 5 and self.lists:
            self.emit(f"அச்சிடு({r.choice(list(self.lists))})")
        elif choice == 6:
            self.emit(f"அச்சிடு({self.expression(r.choice(KINDS))})")
        elif choice == 7:
            self.emit(f"எனில் {self.expression('bool')}:")
            self.emit(f"அச்சிடு(\"ஆம் \", {self.expression(r.choice(KINDS))})", 1)
            self.emit("இல்லை:")
            self.emit(f"அச்சிடு(\"இல்லை \", {self.expression(r.choice(KINDS))})", 1)
        elif choice == 8 and self.lists:
            loop = self.fresh("x")
            self.emit(f"ஒவ்வொன்றாக {loop} இல் {r.choice(list(self.lists))}:")
            self.emit(f"அச்சிடு(\"- \", {loop})", 1)
        elif choice == 9:  # a structure field takes a value of any kind
            kind = r.choice(KINDS)
            self.emit(f"பெ.உள்ளே = {self.expression(kind)}")
            self.emit("அச்சிடு(பெ.உள்ளே, \" \", பெ.கனம்)")
        else:  # a map value read back
            kind = r.choice(KINDS)
            self.emit(f"அகம்[\"{self.fresh('k')}\"] = {self.expression(kind)}")
            self.emit("அச்சிடு(அகம்)")

    def text(self, statements):
        self.emit("செயல் தலை(x):")
        self.emit("திரும்பு x", 1)
        self.emit("செயல் பாதி(x):")
        self.emit("திரும்பு x வகு 2.0", 1)
        self.emit("கட்டமைப்பு பை:")
        self.emit("உள்ளே = 0", 1)
        self.emit("கனம் = 1.5", 1)
        self.emit("பெ = பை()")
        self.emit("அகம் = {\"முதல்\": 1}")
        for _ in range(statements):
            self.statement()
        return "\n".join(self.lines) + "\n"


def strip_banner(out):
    """What the program printed: everything after the banner's closing rule."""
    marker = "-" * 56
    at = out.find(marker)
    if at < 0:
        return out
    rest = out[at:]
    return rest[rest.find("\n") + 1:].lstrip("\n") if "\n" in rest else ""


def run_both(compiler, source, folder):
    memory = subprocess.run([compiler, source.name], cwd=folder, capture_output=True, timeout=60)
    exe = folder / "program"
    built = subprocess.run([compiler, "-b", source.name, "-o", str(exe)], cwd=folder, capture_output=True,
                           timeout=60)
    if built.returncode != 0:
        return memory, built
    return memory, subprocess.run([str(exe)], cwd=folder, capture_output=True, timeout=60)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--seconds", type=float, default=40)
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--keep")
    args = parser.parse_args()
    compiler = str(pathlib.Path(args.compiler).resolve())
    deadline = time.monotonic() + args.seconds
    with tempfile.TemporaryDirectory(prefix="zelvo-random-") as scratch:
        folder = pathlib.Path(scratch)
        keep = pathlib.Path(args.keep) if args.keep else folder
        runs = 0
        while time.monotonic() < deadline:
            seed = args.seed + runs
            source = folder / "சீரற்ற.ஸெல்வோ"
            source.write_text(Program(random.Random(seed)).text(60), encoding="utf-8")
            memory, built = run_both(compiler, source, folder)
            mine, theirs = strip_banner(memory.stdout.decode("utf-8", "replace")), built.stdout.decode("utf-8", "replace")
            if memory.returncode != 0 or built.returncode != 0 or mine != theirs:
                kept = keep / f"random_{seed}.ஸெல்வோ"
                kept.write_text(source.read_text(encoding="utf-8"), encoding="utf-8")
                print(f"seed {seed}: the roads disagree or fail (in memory {memory.returncode}, "
                      f"executable {built.returncode}); program kept as {kept}")
                print("--- in memory ---\n" + mine + memory.stderr.decode("utf-8", "replace"))
                print("--- executable ---\n" + theirs + built.stderr.decode("utf-8", "replace"))
                return 1
            runs += 1
        print(f"{runs} random programs agreed on both roads")
    return 0


if __name__ == "__main__":
    sys.exit(main())
