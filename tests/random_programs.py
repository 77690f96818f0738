#!/usr/bin/env python3
"""Random well-typed programs, each run in memory and as a built executable;
both must print exactly what the reference model (reference_model.py) says
the program prints, and end with status 0.

The programs mix integers, decimals, truths and texts through list and map
elements, fields, parameters and results; they pass lists and maps to
functions that grow, shrink and alias them, keep second names for them, and
nest them in lists, maps and fields, so that every name that holds a
collection must see every change made through any other. Loops walk lists by
position, updating, swapping and summing their elements, sometimes writing one
of another kind half-way; lists are sorted and compared.

  random_programs.py --compiler PATH [--count N] [--seed S] [--keep DIR]

Runs N programs (default 25; ZELVO_RANDOM_PROGRAMS overrides it) from seed S
(default: fixed). A failing program is written to DIR (default: the temporary
folder) and named in the report, so that it can be replayed by hand."""

import argparse
import copy
import os
import pathlib
import random
import subprocess
import sys
import tempfile

import reference_model as model
from reference_model import Reject, kind

TEXTS = ["", "அ", "ஆ", "மா", "a", "b", "ab", "வணக்கம்", "\tx", "5"]
KEYS = ["முதல்", "b", "இரண்டு", "k"]
COMPARE = list(model.COMPARISON)
ARITHMETIC = ["கூட்டு", "கழி", "பெருக்கு"]
SCALARS = ["int", "dec", "bool", "text"]
STRUCTURE = "பை"
RECORD = "பெ"


def literal(rng, k):
    if k == "int":
        return number(rng.randint(-50, 1000))
    if k == "dec":
        text = f"{rng.randint(0, 99)}.{rng.choice(['0', '25', '5', '75', '1', '3'])}"
        return ("lit", float(text), text)
    if k == "bool":
        value = rng.random() < 0.5
        return ("lit", value, model.TRUE if value else model.FALSE)
    text = rng.choice(TEXTS)
    return ("lit", text, model.quoted(text))


def number(n):
    return ("lit", n, str(n)) if n >= 0 else ("bin", "கழி", ("lit", 0, "0"), ("lit", -n, str(-n)))


def key(text):
    return ("lit", text, model.quoted(text))


def places(scope, depth=2):
    """Every (expression, value) a program can read from the names in scope:
    the names, their elements and keys, and the record's fields, a few levels
    deep."""
    found = []

    def walk(expression, value, level):
        found.append((expression, value))
        if level == 0:
            return
        if isinstance(value, list):
            for at, item in enumerate(value[:6]):
                walk(("index", expression, number(at)), item, level - 1)
        elif isinstance(value, model.Map):
            for name, item in list(value.pairs.items())[:6]:
                walk(("index", expression, key(name)), item, level - 1)
        elif isinstance(value, model.Record):
            for name, item in value.fields.items():
                walk(("field", expression, name), item, level - 1)

    for name, value in scope.items():
        walk(("var", name), value, depth)
    return found


class Generator:
    """Writes one program a statement at a time. Each statement is run in the
    model as soon as it is written, so the generator always knows the kind of
    every name, element and field, and the model's state after the program
    is what the program must have printed."""

    def __init__(self, rng):
        self.rng = rng
        self.model = model.Interpreter()
        self.program = []
        self.count = 0
        self.functions = []  # (name, parameter kinds, result kind)

    def fresh(self, prefix="v"):
        self.count += 1
        return f"{prefix}{self.count}"

    def of_kind(self, k, scope):
        return [e for e, v in places(scope) if kind(v) == k]

    # An expression of a scalar kind, `depth` levels deep at most; reads only
    # what `scope` holds now.
    def expression(self, k, scope, depth=2):
        r = self.rng
        options = [lambda: literal(r, k)]
        held = self.of_kind(k, scope)
        if held:
            options += [lambda: r.choice(held)] * 2
        if depth > 0:
            sub = lambda kk: self.expression(kk, scope, depth - 1)
            if k == "int":
                options.append(lambda: ("bin", r.choice(ARITHMETIC), sub("int"), sub("int")))
                options.append(lambda: ("call", "தலை", [sub("int")]))
                lists = self.of_kind("list", scope) + self.of_kind("map", scope)
                if lists:
                    options.append(lambda: ("call", "நீளம்", [r.choice(lists)]))
                # Text positions count characters, whatever their bytes.
                options.append(lambda: ("call", "நீளம்", [sub("text")]))
                options.append(lambda: ("call", "தேடு", [sub("text"), literal(r, "text")]))
            if k == "dec":
                options.append(lambda: ("bin", r.choice(ARITHMETIC), sub("dec"), sub(r.choice(["int", "dec"]))))
                options.append(lambda: ("bin", "வகு", sub("dec"), ("lit", 4, "4")))
                options.append(lambda: ("call", "பாதி", [sub(r.choice(["int", "dec"]))]))
            if k == "bool":
                options.append(lambda: ("bin", r.choice(COMPARE), sub(r.choice(["int", "dec"])),
                                        sub(r.choice(["int", "dec"]))))
                options.append(lambda: ("bin", r.choice(COMPARE), sub("text"), sub("text")))
                options.append(lambda: ("not", sub("bool")))
            if k == "text":
                options.append(lambda: ("bin", "கூட்டு", sub("text"), sub(r.choice(SCALARS))))
                options.append(lambda: ("call", "தலை", [sub("text")]))
                options.append(lambda: ("call", "என்னவகை", [r.choice(places(scope))[0]]))
                options.append(lambda: ("call", "பகுதி", [sub("text"), number(r.randint(-1, 4))] +
                                        ([number(r.randint(-1, 5))] if r.random() < 0.7 else [])))
        return r.choice(options)()

    def any_value(self, scope, depth=1):
        """A scalar, or a collection held somewhere, or a new small one."""
        r = self.rng
        roll = r.random()
        collections = self.of_kind("list", scope) + self.of_kind("map", scope)
        if roll < 0.25 and collections:
            return r.choice(collections)
        if roll < 0.35 and depth > 0:
            return ("list", [self.any_value(scope, depth - 1) for _ in range(r.randint(0, 3))])
        if roll < 0.4 and depth > 0:
            return ("map", [(k, self.any_value(scope, depth - 1)) for k in r.sample(KEYS, r.randint(0, 2))])
        return self.expression(r.choice(SCALARS), scope)

    # ---- functions that work on the collections they are given ----------

    def function(self):
        """A function over list and map parameters (and one scalar), written
        from its parameters alone, so that it is valid whatever its caller
        passes in them."""
        r = self.rng
        name = self.fresh("செ")
        kinds = [r.choice(["list", "list", "map"]) for _ in range(r.randint(1, 2))] + ["scalar"]
        parameters = [self.fresh("ப") for _ in kinds]
        lists = [p for p, k in zip(parameters, kinds) if k == "list"]
        maps = [p for p, k in zip(parameters, kinds) if k == "map"]
        scalar = ("var", parameters[-1])
        body = []
        for _ in range(r.randint(1, 4)):
            body += self.function_statement(lists, maps, scalar)
        result = None
        roll = r.random()
        if roll < 0.3 and lists:
            body.append(("return", ("var", r.choice(lists))))
            result = "list"
        elif roll < 0.45 and maps:
            body.append(("return", ("var", r.choice(maps))))
            result = "map"
        elif roll < 0.6:
            body.append(("return", ("call", "நீளம்", [("var", r.choice(lists + maps))])))
            result = "int"
        elif roll < 0.75:
            body.append(("return", ("list", [("var", p) for p in parameters])))
            result = "list"
        definition = ("function", name, parameters, body)
        self.program.append(definition)
        self.model.run(definition)
        self.functions.append((name, kinds, result))

    def index_loop(self, target, scope):
        """A loop that walks a list by position and reads or writes its
        elements in place, the way numeric code does: the list may hold one
        kind of number, or be switched to another form half-way."""
        r = self.rng
        i, j, t = self.fresh("இ"), self.fresh("ச"), self.fresh("த")
        at = lambda name: ("index", target, ("var", name))
        step = lambda name, word: ("assign", ("var", name), ("bin", word, ("var", name), number(1)))
        size = ("call", "நீளம்", [target])
        choice = r.randrange(4)
        if choice == 0:  # each element updated from itself
            value = literal(r, r.choice(["int", "dec"]))
            body = [("assign", at(i), ("bin", r.choice(ARITHMETIC), at(i), value)), step(i, "கூட்டு")]
            return [("assign", ("var", i), number(0)), ("while", ("bin", "சிறிது", ("var", i), size), body)]
        if choice == 1:  # reversed by swaps through a name
            body = [("assign", ("var", t), at(i)), ("assign", at(i), at(j)), ("assign", at(j), ("var", t)),
                    step(i, "கூட்டு"), step(j, "கழி")]
            return [("assign", ("var", i), number(0)),
                    ("assign", ("var", j), ("bin", "கழி", size, number(1))),
                    ("while", ("bin", "சிறிது", ("var", i), ("var", j)), body)]
        if choice == 2:  # a sum read element by element
            body = [("assign", ("var", t), ("bin", "கூட்டு", ("var", t), at(i))), step(i, "கூட்டு")]
            return [("assign", ("var", t), literal(r, r.choice(["int", "dec"]))), ("assign", ("var", i), number(0)),
                    ("while", ("bin", "சிறிது", ("var", i), size), body), ("print", [("var", t)])]
        # one element of another kind written half-way, the rest updated
        switch = number(r.randint(0, 3))
        other = self.expression(r.choice(SCALARS), scope, 0)
        update = [("assign", at(i), ("bin", "கூட்டு", at(i), literal(r, r.choice(["int", "dec"]))))]
        body = [("if", ("bin", "சமம்", ("var", i), switch), [("assign", at(i), other)], update),
                step(i, "கூட்டு")]
        return [("assign", ("var", i), number(0)), ("while", ("bin", "சிறிது", ("var", i), size), body)]

    def function_statement(self, lists, maps, scalar):
        r = self.rng
        roll = r.randrange(11)
        if lists and roll == 10:
            return self.index_loop(("var", r.choice(lists)), {})
        if lists and roll == 0:  # an alias inside the function grows the caller's list
            alias = self.fresh("ஆ")
            return [("assign", ("var", alias), ("var", r.choice(lists))), ("append", ("var", alias), scalar)]
        if lists and roll == 1:
            return [("do", ("call", "சேர்", [("var", r.choice(lists)), scalar]))]
        if lists and roll == 2:
            return [("do", ("call", "நீக்கு", [("var", r.choice(lists)), number(r.randint(0, 2))]))]
        if lists and roll == 3:
            if r.random() < 0.3:  # a new list for the parameter leaves the caller's alone
                name = r.choice(lists)
                return [("assign", ("var", name), ("list", [scalar])), ("append", ("var", name), scalar)]
            return [("pop", ("var", r.choice(lists)))]
        if lists and roll == 4:  # grows well past the room a literal gives
            counter = self.fresh("எ")
            limit = r.choice([3, 20, 70])
            return [("assign", ("var", counter), number(0)),
                    ("while", ("bin", "சிறிது", ("var", counter), number(limit)),
                     [("append", ("var", r.choice(lists)), ("var", counter)),
                      ("assign", ("var", counter), ("bin", "கூட்டு", ("var", counter), number(1)))])]
        if lists and roll == 5:  # the loop reads the count once
            item = self.fresh("உ")
            return [("each", item, ("var", r.choice(lists)), [("append", ("var", r.choice(lists)), ("var", item))])]
        if maps and roll in (6, 7):
            value = ("var", r.choice(lists)) if lists and r.random() < 0.4 else scalar
            return [("assign", ("index", ("var", r.choice(maps)), key(r.choice(KEYS))), value)]
        if roll == 8:
            return [("print", [("var", r.choice(lists + maps))])]
        if lists:
            return [("append", ("var", r.choice(lists)), scalar)]
        return [("print", [scalar])]

    def call(self, scope):
        """A call of a defined function with arguments of the kinds it takes,
        from wherever the program holds them; None when it holds none."""
        r = self.rng
        name, kinds, result = r.choice(self.functions)
        arguments = []
        for k in kinds:
            if k == "scalar":
                arguments.append(self.any_value(scope, 0))
                continue
            held = self.of_kind(k, scope)
            if held and r.random() < 0.85:
                arguments.append(r.choice(held))
            else:
                arguments.append(("list", []) if k == "list" else ("map", []))
        return ("call", name, arguments), result

    # ---- top-level statements -------------------------------------------

    def statement(self):
        r = self.rng
        g = self.model.globals
        roll = r.randrange(19)
        lists = self.of_kind("list", g)
        maps = self.of_kind("map", g)
        if roll <= 1:  # a name takes a value of any kind, maybe another than before
            name = r.choice(list(g)) if g and r.random() < 0.3 else self.fresh()
            if name in (RECORD,):
                name = self.fresh()
            return [("assign", ("var", name), self.any_value(g))]
        if roll == 2:
            return [("assign", ("var", self.fresh("l")),
                     ("list", [self.any_value(g) for _ in range(r.randint(0, 4))]))]
        if roll == 3:
            return [("assign", ("var", self.fresh("ம")),
                     ("map", [(k, self.any_value(g)) for k in r.sample(KEYS, r.randint(0, 3))]))]
        if roll == 4 and lists:  # a second name for a list or map, or a new joined list
            if r.random() < 0.3:
                return [("assign", ("var", self.fresh("l")), ("call", "இணை", [r.choice(lists), r.choice(lists)]))]
            return [("assign", ("var", self.fresh("ஆ")), r.choice(lists + maps))]
        if roll == 5 and lists:
            return [("append", r.choice(lists), self.any_value(g))]
        if roll == 6 and (lists or maps):
            target = r.choice(lists + maps)
            value = self.model.evaluate(target, g)
            if isinstance(value, list):
                if not value:
                    return [("append", target, self.any_value(g))]
                where = number(r.randrange(len(value)))
            else:
                where = key(r.choice(KEYS))
            return [("assign", ("index", target, where), self.any_value(g))]
        if roll == 7 and lists:
            target = r.choice(lists)
            choice = r.randrange(3)
            if choice == 0:
                return [("pop", target)]
            if choice == 1:
                return [("do", ("call", "நீக்கு", [target, number(r.randint(0, 3))]))]
            return [("do", ("call", "தலைகீழ்", [target]))]
        if roll <= 9 and self.functions:
            call, result = self.call(g)
            if result and r.random() < 0.6:
                return [("assign", ("var", self.fresh("வி")), call)]
            return [("do", call)]
        if roll == 10 and (lists or maps):
            return [("print", [r.choice(lists + maps)])]
        if roll == 11:
            return [("print", [self.expression(r.choice(SCALARS), g) for _ in range(r.randint(1, 3))])]
        if roll == 12:
            then = [("print", [("lit", "ஆம் ", '"ஆம் "'), self.expression(r.choice(SCALARS), g)])]
            otherwise = [("print", [("lit", "இல்லை ", '"இல்லை "'), self.expression(r.choice(SCALARS), g)])]
            if lists and r.random() < 0.5:
                otherwise.append(("append", r.choice(lists), self.any_value(g, 0)))
            return [("if", self.expression("bool", g), then, otherwise)]
        if roll == 13 and lists:
            loop = self.fresh("x")
            body = [("print", [("lit", "- ", '"- "'), ("var", loop)])]
            if r.random() < 0.4:
                body.append(("append", r.choice(lists), ("var", loop)))
            return [("each", loop, r.choice(lists), body)]
        if roll == 14:  # a field takes a value of any kind, collections too
            field = r.choice(["உள்ளே", "பட்டி"])
            return [("assign", ("field", ("var", RECORD), field), self.any_value(g)),
                    ("print", [("field", ("var", RECORD), "கனம்")])]
        if roll == 16 and lists:
            return self.index_loop(r.choice(lists), g)
        if roll == 17 and lists:
            target = r.choice(lists)
            if r.random() < 0.5:
                return [("do", ("call", "வரிசைப்படுத்து", [target])), ("print", [target])]
            return [("assign", ("var", self.fresh("ஆ")), ("method", target, "வரிசைப்படுத்து", []))]
        if roll == 18 and len(lists) > 1:  # a list equals only itself
            a, b = r.choice(lists), r.choice(lists)
            return [("print", [("bin", r.choice(["சமம்", "சமமில்லை"]), a, b)])]
        return [("print", [self.expression(r.choice(SCALARS), g)])]

    def attempt(self, statements):
        """Runs the statements in the model; keeps them when they stay inside
        the subset, else puts the model back as it was."""
        saved = copy.deepcopy((self.model.globals, self.model.output))
        try:
            for statement in statements:
                self.model.run(statement)
        except (Reject, RecursionError, KeyError):
            self.model.globals, self.model.output = saved
            return False
        self.program += statements
        return True

    def text(self, statements):
        prelude = [
            ("function", "தலை", ["x"], [("return", ("var", "x"))]),
            ("function", "பாதி", ["x"], [("return", ("bin", "வகு", ("var", "x"), ("lit", 2.0, "2.0")))]),
            ("structure", STRUCTURE, [("உள்ளே", number(0)), ("கனம்", ("lit", 1.5, "1.5")),
                                      ("பட்டி", ("list", []))]),
        ]
        for definition in prelude:
            self.program.append(definition)
            self.model.run(definition)
        for _ in range(self.rng.randint(2, 5)):
            self.function()
        self.attempt([("assign", ("var", RECORD), ("new", STRUCTURE))])
        self.attempt([("assign", ("var", "அகம்"), ("map", [("முதல்", number(1))]))])
        written = 0
        for _ in range(statements * 4):
            if written == statements:
                break
            written += self.attempt(self.statement())
        return model.program_text(self.program), self.model.text()


def strip_banner(out):
    """What the program printed: everything after the banner's closing rule
    and the one empty line that follows it."""
    marker = "-" * 56
    at = out.find(marker)
    if at < 0:
        return out
    rest = out[out.find("\n", at) + 1:]
    return rest[1:] if rest.startswith("\n") else rest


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
    parser.add_argument("--count", type=int, default=int(os.environ.get("ZELVO_RANDOM_PROGRAMS", "25")))
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--keep")
    args = parser.parse_args()
    compiler = str(pathlib.Path(args.compiler).resolve())
    with tempfile.TemporaryDirectory(prefix="zelvo-random-") as scratch:
        folder = pathlib.Path(scratch)
        keep = pathlib.Path(args.keep) if args.keep else folder
        failures = 0
        for seed in range(args.seed, args.seed + args.count):
            text, expected = Generator(random.Random(seed)).text(50)
            source = folder / "சீரற்ற.ஸெல்வோ"
            source.write_text(text, encoding="utf-8")
            memory, built = run_both(compiler, source, folder)
            mine = strip_banner(memory.stdout.decode("utf-8", "replace"))
            theirs = built.stdout.decode("utf-8", "replace")
            if memory.returncode == 0 and built.returncode == 0 and mine == expected and theirs == expected:
                continue
            failures += 1
            kept = keep / f"random_{seed}.ஸெல்வோ"
            kept.write_text(text, encoding="utf-8")
            (keep / f"random_{seed}.expected").write_text(expected, encoding="utf-8")
            print(f"seed {seed}: the program differs from the model (in memory {memory.returncode}, "
                  f"executable {built.returncode}); program kept as {kept}")
            print(first_difference("in memory", mine + memory.stderr.decode("utf-8", "replace"), expected))
            print(first_difference("executable", theirs + built.stderr.decode("utf-8", "replace"), expected))
            if failures >= 3:
                break
        if failures:
            return 1
        print(f"{args.count} random programs printed what the model prints, on both roads")
    return 0


def first_difference(road, got, expected):
    got_lines, expected_lines = got.split("\n"), expected.split("\n")
    for number, (a, b) in enumerate(zip(got_lines, expected_lines), 1):
        if a != b:
            return f"{road}: line {number} is {a!r}, the model prints {b!r}"
    if len(got_lines) != len(expected_lines):
        return f"{road}: {len(got_lines)} lines, the model prints {len(expected_lines)}"
    return f"{road}: as the model"


if __name__ == "__main__":
    sys.exit(main())
