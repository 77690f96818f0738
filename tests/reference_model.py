"""A small reference model of the language for the random-program test: the
syntax tree of the subset the generator writes (integers, decimals, texts,
truths, lists, maps, one structure, functions, loops), the source text of a
tree, and an interpreter that gives what the program prints.

Lists and maps are Python objects, so a name, element, field or parameter that
holds one shares it exactly as the language says it must.

Expressions are tuples:
  ("lit", value, text)      ("var", name)            ("index", container, key)
  ("field", object, name)   ("bin", word, a, b)      ("not", a)
  ("call", name, [args])    ("list", [items])        ("map", [(key, item)])
  ("new", structure)        ("method", object, name, [args])
Statements:
  ("assign", target, value) ("append", target, value)  ("pop", target)
  ("do", call)              ("print", [items])         ("if", cond, then, else)
  ("while", cond, body)     ("each", name, list, body) ("return", value or None)
Functions: ("function", name, [parameters], body)."""

INDENT = "    "
TRUE, FALSE = "மெய்", "பொய்"
ARITHMETIC = {"கூட்டு", "கழி", "பெருக்கு", "வகு"}
COMPARISON = {
    "சமம்": lambda a, b: a == b,
    "சமமில்லை": lambda a, b: a != b,
    "பெரிது": lambda a, b: a > b,
    "சிறிது": lambda a, b: a < b,
    "பெரிதுசமம்": lambda a, b: a >= b,
    "சிறிதுசமம்": lambda a, b: a <= b,
}
# Integers stay far from the 64-bit edge: overflow is not what this test is for.
INTEGER_LIMIT = 1 << 52


class Reject(Exception):
    """The statement leaves the subset (a too large number, a bad read): the
    generator drops it and writes another."""


class Map:
    def __init__(self, pairs=()):
        self.pairs = dict(pairs)


class Record:
    def __init__(self, structure, fields):
        self.structure = structure
        self.fields = dict(fields)


class Returned(Exception):
    def __init__(self, value):
        self.value = value


def kind(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "dec"
    if isinstance(value, str):
        return "text"
    if isinstance(value, list):
        return "list"
    if isinstance(value, Map):
        return "map"
    return "record"


# ---- printed forms -------------------------------------------------------

def printed(value, open_containers=()):
    """The text `அச்சிடு` writes for a value; a container met again inside
    itself prints as [...] or {...}."""
    k = kind(value)
    if k == "bool":
        return TRUE if value else FALSE
    if k == "dec":
        return "%f" % value
    if k in ("int", "text"):
        return str(value)
    if k == "record":
        raise Reject("a record is not printed")
    if any(value is seen for seen in open_containers):
        return "[...]" if k == "list" else "{...}"
    inner = open_containers + (value,)
    if k == "list":
        return "[" + ", ".join(printed(item, inner) for item in value) + "]"
    return "{" + ", ".join(f'"{key}": {printed(item, inner)}' for key, item in value.pairs.items()) + "}"


# ---- source text ---------------------------------------------------------

def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\n", "\\n") + '"'


def source(node):
    tag = node[0]
    if tag == "lit":
        return node[2]
    if tag == "var":
        return node[1]
    if tag == "index":
        return f"{source(node[1])}[{source(node[2])}]"
    if tag == "field":
        return f"{source(node[1])}.{node[2]}"
    if tag == "bin":
        return f"({source(node[2])} {node[1]} {source(node[3])})"
    if tag == "not":
        return f"(இல்லை {source(node[1])})"
    if tag == "call":
        return f"{node[1]}({', '.join(source(a) for a in node[2])})"
    if tag == "list":
        return "[" + ", ".join(source(a) for a in node[1]) + "]"
    if tag == "map":
        return "{" + ", ".join(f"{quoted(k)}: {source(v)}" for k, v in node[1]) + "}"
    if tag == "new":
        return f"{node[1]}()"
    if tag == "method":
        return f"{source(node[1])}.{node[2]}({', '.join(source(a) for a in node[3])})"
    raise ValueError(tag)


def statement_lines(node, depth=0):
    pad = INDENT * depth
    tag = node[0]
    if tag == "assign":
        return [f"{pad}{source(node[1])} = {source(node[2])}"]
    if tag == "append":
        return [f"{pad}{source(node[1])}.சேர்({source(node[2])})"]
    if tag == "pop":
        return [f"{pad}{source(node[1])}.பாப்()"]
    if tag == "do":
        return [pad + source(node[1])]
    if tag == "print":
        return [f"{pad}அச்சிடு({', '.join(source(a) for a in node[1])})"]
    if tag == "return":
        return [pad + "திரும்பு" + ("" if node[1] is None else " " + source(node[1]))]
    if tag == "if":
        lines = [f"{pad}எனில் {source(node[1])}:"] + block(node[2], depth + 1)
        return lines + ([f"{pad}இல்லை:"] + block(node[3], depth + 1) if node[3] else [])
    if tag == "while":
        return [f"{pad}சுற்று {source(node[1])}:"] + block(node[2], depth + 1)
    if tag == "each":
        return [f"{pad}ஒவ்வொன்றாக {node[1]} இல் {source(node[2])}:"] + block(node[3], depth + 1)
    if tag == "function":
        return [f"{pad}செயல் {node[1]}({', '.join(node[2])}):"] + block(node[3], depth + 1)
    if tag == "structure":
        return [f"{pad}கட்டமைப்பு {node[1]}:"] + [f"{pad}{INDENT}{name} = {source(value)}" for name, value in node[2]]
    raise ValueError(tag)


def block(statements, depth):
    return [line for s in statements for line in statement_lines(s, depth)]


def program_text(statements):
    return "\n".join(block(statements, 0)) + "\n"


# ---- the interpreter -----------------------------------------------------

def as_text(value):
    """A value joined to a text."""
    return printed(value)


def arithmetic(word, a, b):
    ka, kb = kind(a), kind(b)
    if word == "கூட்டு" and ka == "text":
        return a + as_text(b)
    if ka not in ("int", "dec") or kb not in ("int", "dec"):
        raise Reject("arithmetic outside numbers")
    if word == "வகு":
        if b == 0:
            raise Reject("division by zero")
        if ka == "dec" or kb == "dec":
            return float(a) / float(b)
        quotient = abs(a) // abs(b)  # integers divide toward zero, as C does
        return quotient if (a < 0) == (b < 0) else -quotient
    result = {"கூட்டு": a + b, "கழி": a - b, "பெருக்கு": a * b}[word]
    if isinstance(result, int) and abs(result) >= INTEGER_LIMIT:
        raise Reject("integer too large")
    if isinstance(result, float) and abs(result) >= INTEGER_LIMIT:
        raise Reject("decimal too large")
    return result


def compare(word, a, b):
    ka, kb = kind(a), kind(b)
    if ka in ("int", "dec") and kb in ("int", "dec"):
        return COMPARISON[word](a, b)
    if ka == kb == "text":
        return COMPARISON[word](a.encode(), b.encode())
    if ka == kb and ka in ("list", "map") and word in ("சமம்", "சமமில்லை"):
        return (a is b) == (word == "சமம்")  # a collection equals only itself
    raise Reject("comparison of unlike kinds")


class Interpreter:
    def __init__(self):
        self.functions = {}
        self.structures = {}
        self.globals = {}
        self.output = []
        self.calls = 0

    # One top-level statement or definition.
    def run(self, node):
        if node[0] == "function":
            self.functions[node[1]] = node
        elif node[0] == "structure":
            self.structures[node[1]] = node[2]
        else:
            self.execute(node, self.globals)

    def text(self):
        return "".join(self.output)

    def evaluate(self, node, scope):
        tag = node[0]
        if tag == "lit":
            return node[1]
        if tag == "var":
            if node[1] not in scope:
                raise Reject("unknown name")
            return scope[node[1]]
        if tag == "index":
            container, key = self.evaluate(node[1], scope), self.evaluate(node[2], scope)
            if isinstance(container, list) and kind(key) == "int":
                if not 0 <= key < len(container):
                    raise Reject("index out of range")
                return container[key]
            if isinstance(container, Map) and kind(key) == "text":
                return container.pairs.get(key, 0)
            raise Reject("bad read")
        if tag == "field":
            return self.evaluate(node[1], scope).fields[node[2]]
        if tag == "bin":
            a, b = self.evaluate(node[2], scope), self.evaluate(node[3], scope)
            if node[1] in ARITHMETIC:
                return arithmetic(node[1], a, b)
            return compare(node[1], a, b)
        if tag == "not":
            value = self.evaluate(node[1], scope)
            if kind(value) != "bool":
                raise Reject("not of a non-truth")
            return not value
        if tag == "list":
            return [self.evaluate(item, scope) for item in node[1]]
        if tag == "map":
            return Map((key, self.evaluate(item, scope)) for key, item in node[1])
        if tag == "new":
            return Record(node[1], {name: self.evaluate(v, scope) for name, v in self.structures[node[1]]})
        if tag == "call":
            return self.call(node[1], [self.evaluate(a, scope) for a in node[2]])
        if tag == "method":
            return self.call(node[2], [self.evaluate(node[1], scope)] + [self.evaluate(a, scope) for a in node[3]])
        raise ValueError(tag)

    def call(self, name, arguments):
        builtin = BUILTINS.get(name)
        if builtin:
            return builtin(*arguments)
        function = self.functions[name]
        self.calls += 1
        if self.calls > 10000:
            raise Reject("too many calls")
        scope = dict(zip(function[2], arguments))
        try:
            for statement in function[3]:
                self.execute(statement, scope)
        except Returned as returned:
            return returned.value
        return None

    def assign(self, target, value, scope):
        if target[0] == "var":
            scope[target[1]] = value
        elif target[0] == "field":
            self.evaluate(target[1], scope).fields[target[2]] = value
        else:
            container, key = self.evaluate(target[1], scope), self.evaluate(target[2], scope)
            if isinstance(container, list) and kind(key) == "int" and 0 <= key < len(container):
                container[key] = value
            elif isinstance(container, Map) and kind(key) == "text":
                container.pairs[key] = value
            else:
                raise Reject("bad write")

    def a_list(self, node, scope):
        value = self.evaluate(node, scope)
        if not isinstance(value, list):
            raise Reject("not a list")
        return value

    def execute(self, node, scope):
        tag = node[0]
        if tag == "assign":
            value = self.evaluate(node[2], scope)
            if value is None:
                raise Reject("no value")
            self.assign(node[1], value, scope)
        elif tag == "append":
            target = self.a_list(node[1], scope)
            value = self.evaluate(node[2], scope)
            if len(target) > 5000:
                raise Reject("list too long")
            target.append(value)
        elif tag == "pop":
            target = self.a_list(node[1], scope)
            if target:
                target.pop()
        elif tag == "do":
            self.evaluate(node[1], scope)
        elif tag == "print":
            self.output.append("".join(printed(self.evaluate(a, scope)) for a in node[1]) + "\n")
            if len(self.output) > 2000:
                raise Reject("too much output")
        elif tag == "return":
            raise Returned(None if node[1] is None else self.evaluate(node[1], scope))
        elif tag == "if":
            condition = self.evaluate(node[1], scope)
            if kind(condition) != "bool":
                raise Reject("condition not a truth")
            for statement in node[2] if condition else node[3]:
                self.execute(statement, scope)
        elif tag == "while":
            rounds = 0
            while self.evaluate(node[1], scope):
                rounds += 1
                if rounds > 1000:
                    raise Reject("endless loop")
                for statement in node[2]:
                    self.execute(statement, scope)
        elif tag == "each":
            items = self.a_list(node[2], scope)
            # The count is read once: what the body appends is kept, not visited.
            for at in range(len(items)):
                if at >= len(items):
                    raise Reject("list shrank under its loop")
                scope[node[1]] = items[at]
                for statement in node[3]:
                    self.execute(statement, scope)
            scope.pop(node[1], None)  # the loop's name ends with the loop
        else:
            raise ValueError(tag)


def remove_at(items, at):
    if not isinstance(items, list):
        raise Reject("not a list")
    if 0 <= at < len(items):
        del items[at]
    return 0


def reverse(items):
    if not isinstance(items, list):
        raise Reject("not a list")
    items.reverse()
    return items


def sort(items):
    """In place and stable: numbers (truths as 0 and 1) by value, or texts by
    their bytes; a list mixing the two stays outside the subset."""
    if not isinstance(items, list):
        raise Reject("not a list")
    kinds = {kind(item) for item in items}
    if kinds <= {"int", "dec", "bool"}:
        items.sort()
    elif kinds == {"text"}:
        items.sort(key=lambda item: item.encode())
    else:
        raise Reject("sort of mixed kinds")
    return items


def length(value):
    if isinstance(value, list):
        return len(value)
    if isinstance(value, Map):
        return len(value.pairs)
    if isinstance(value, str):
        return len(value)
    raise Reject("length of a scalar")


def text_argument(value):
    if kind(value) != "text":
        raise Reject("not a text")
    return value


def find(text, part):
    return text_argument(text).find(text_argument(part))


def part_of(text, start, count=None):
    """At most `count` characters from character `start`; a negative start
    counts from 0 and a count of 0 or less gives an empty text."""
    text = text_argument(text)
    if kind(start) != "int" or (count is not None and kind(count) != "int"):
        raise Reject("positions are integers")
    start = max(start, 0)
    if count is None:
        return text[start:]
    return text[start:start + count] if count > 0 else ""


def append(items, value):
    if not isinstance(items, list):
        raise Reject("not a list")
    items.append(value)
    return 0


def joined(a, b):
    if not isinstance(a, list) or not isinstance(b, list):
        raise Reject("not lists")
    return a + b


KIND_NAMES = {"int": "எண்", "dec": "தசம_எண்", "bool": "நிலை", "text": "உரை", "list": "பட்டியல்",
              "map": "அகராதி", "record": "பொருள்"}

BUILTINS = {
    "என்னவகை": lambda value: KIND_NAMES[kind(value)],
    "நீளம்": length,
    "நீக்கு": remove_at,
    "தலைகீழ்": reverse,
    "சேர்": append,
    "இணை": joined,
    "வரிசைப்படுத்து": sort,
    "தேடு": find,
    "பகுதி": part_of,
}
