#!/usr/bin/env python3
"""Times the compiler against its references with hyperfine and prints one
line per benchmark: the times, the ratios, and the goal each ratio is held to."""

import json
import os
import pathlib
import platform
import random
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1])
ONLY = set(sys.argv[2:])
BUILD = ROOT / "build"
ZELVO = BUILD / "ஸெவோ"
PROGRAMS = ROOT / "bench" / "programs"
# fib(30) takes 1/φ² of fib(32)'s calls.
FIB_SCALE = 2.618


# Wall time by default; with cpu=True the processor time (user plus system),
# which a machine shared with others disturbs far less.
def hyperfine(commands, runs=None, warmup=1, env=None, cpu=False, failing=False):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        args = ["hyperfine", "-N", "--warmup", str(warmup), "--export-json", out.name, "--style", "none"]
        if runs:
            args += ["--runs", str(runs)]
        if failing:
            args += ["--ignore-failure"]
        subprocess.run(args + commands, check=True, stdout=subprocess.DEVNULL, env=env)
        results = json.load(open(out.name))["results"]
        if cpu:
            return [result["user"] + result["system"] for result in results]
        return [result["median"] for result in results]


# Runs in memory keep their machine code in the user's cache folder, so every
# timed run after the warm-up finds it there. A cache folder that others may
# write to is never used: under it every run compiles afresh, as a first run does.
def first_run_environment(work):
    refused = work / "cache" / "ஸெவோ"
    refused.mkdir(parents=True, exist_ok=True)
    refused.chmod(0o777)
    return dict(os.environ, XDG_CACHE_HOME=str(work / "cache"))


def peak_kib(command):
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, capture_output=True, text=True)
    return int(done.stderr.strip().splitlines()[-1])


def report(name, ours, references, goals=()):
    line = f"{name:<28} {ours * 1000:9.1f} ms"
    for label, seconds in references:
        line += f" | {label} {seconds * 1000:9.1f} ms, ratio {ours / seconds:5.2f}"
    print(line)
    for label, limit, ratio in goals:
        print(f"    goal: {label} ≤ {limit}: {'met' if ratio <= limit else 'MISSED'} ({ratio:.2f})")


def build(source, output, work):
    subprocess.run([str(ZELVO), "-b", str(source), "-o", str(output)], cwd=work, check=True,
                   stdout=subprocess.DEVNULL)


def bench_startup(work):
    ours, lli, python = hyperfine([f"{ZELVO} {PROGRAMS / 'hello.ஸெல்வோ'}", f"lli-22 {PROGRAMS / 'hello.ll'}",
                                   f"python3 {PROGRAMS / 'hello.py'}"], warmup=3)
    report("start-up (hello, in memory)", ours, [("lli-22", lli), ("python3", python)],
           [("ours / lli-22", 0.5, ours / lli), ("ours / python3", 0.25, ours / python)])
    first, lli = hyperfine([f"{ZELVO} {PROGRAMS / 'hello.ஸெல்வோ'}", f"lli-22 {PROGRAMS / 'hello.ll'}"], warmup=3,
                           env=first_run_environment(work))
    report("  the same, first run", first, [("lli-22", lli)], [("ours / lli-22", 0.5, first / lli)])


def bench_fib(work):
    build(PROGRAMS / "fib.ஸெல்வோ", work / "fib", work)
    subprocess.run(["gcc", "-O2", "-o", str(work / "fib_c"), str(PROGRAMS / "fib.c")], check=True)
    subprocess.run(["clang-22", "-O2", "-o", str(work / "fib_clang"), str(PROGRAMS / "fib.c")], check=True)
    memory, native, c, clang, python30 = hyperfine(
        [f"{ZELVO} {PROGRAMS / 'fib.ஸெல்வோ'}", str(work / "fib"), str(work / "fib_c"), str(work / "fib_clang"),
         f"python3 {PROGRAMS / 'fib.py'} 30"], runs=10)
    python = python30 * FIB_SCALE
    report("fib(32) built executable", native, [("C -O2", c), ("clang-22 -O2", clang)],
           [("ours / C", 1.5, native / c)])
    report("fib(32) in memory", memory, [("C -O2", c), ("python3 (scaled)", python)],
           [("ours / C", 3.0, memory / c)])
    first, c = hyperfine([f"{ZELVO} {PROGRAMS / 'fib.ஸெல்வோ'}", str(work / "fib_c")], runs=10,
                         env=first_run_environment(work))
    report("  the same, first run", first, [("C -O2", c)], [("ours / C", 3.0, first / c)])


def bench_loop(work):
    build(PROGRAMS / "loop.ஸெல்வோ", work / "loop", work)
    subprocess.run(["gcc", "-O2", "-o", str(work / "loop_c"), str(PROGRAMS / "loop.c")], check=True)
    native, c = hyperfine([str(work / "loop"), str(work / "loop_c")], runs=5)
    report("loop 1..10^8 executable", native, [("C -O2", c)])


def bench_lists(work):
    ours, python = hyperfine([f"{ZELVO} {PROGRAMS / 'lists.ஸெல்வோ'}", f"python3 {PROGRAMS / 'lists.py'}"], runs=5)
    report("lists 10^6 appends + sum", ours, [("python3", python)])
    print(f"    peak memory: ours {peak_kib([str(ZELVO), str(PROGRAMS / 'lists.ஸெல்வோ')])} KiB, "
          f"python3 {peak_kib(['python3', str(PROGRAMS / 'lists.py')])} KiB")


def bench_texts(work):
    ours, python = hyperfine([f"{ZELVO} {PROGRAMS / 'texts.ஸெல்வோ'}", f"python3 {PROGRAMS / 'texts.py'}"], runs=5)
    report("texts 20000 joins", ours, [("python3", python)])
    print(f"    peak memory: ours {peak_kib([str(ZELVO), str(PROGRAMS / 'texts.ஸெல்வோ')])} KiB, "
          f"python3 {peak_kib(['python3', str(PROGRAMS / 'texts.py')])} KiB")


def bench_front_end(work):
    output = subprocess.run([str(BUILD / "bench" / "front_end_bench"), "50000"], capture_output=True,
                            text=True, check=True).stdout.strip().splitlines()
    rate = float(output[0].split("=")[1].split()[0])
    print(output[0])
    print(f"    goal: ≥ 1000000 lines/s: {'met' if rate >= 1e6 else 'MISSED'} ({rate / 1e6:.2f} M)")
    seconds = float(output[1].split(" in ")[1].split()[0])
    print(output[1])
    print(f"    goal: 10 MB lexed in < 1 s: {'met' if seconds < 1 else 'MISSED'} ({seconds:.2f} s)")


def bench_native_build(work):
    ours, clang = hyperfine([f"{ZELVO} -b {PROGRAMS / 'hello.ஸெல்வோ'} -o {work / 'hello'}",
                             f"clang-22 -O0 {PROGRAMS / 'hello.c'} -o {work / 'hello_c'}"], warmup=2)
    report("native build of hello", ours, [("clang-22 -O0", clang)])


def report_memory(name, ours, references, goals=()):
    line = f"{'':<28} peak {ours / 1024:7.1f} MiB"
    for label, kib in references:
        line += f" | {label} {kib / 1024:7.1f} MiB, ratio {ours / kib:5.2f}"
    print(line)
    for label, limit, ratio in goals:
        print(f"    goal: {label} ≤ {limit}: {'met' if ratio <= limit else 'MISSED'} ({ratio:.2f})")


# A program built as an executable beside its python3 (and C) versions.
def executables(name, work, args=(), c=False):
    build(PROGRAMS / f"{name}.ஸெல்வோ", work / name, work)
    commands = {"ours": [str(work / name), *args], "python3": ["python3", str(PROGRAMS / f"{name}.py"), *args]}
    if c:
        subprocess.run(["gcc", "-O2", "-o", str(work / f"{name}_c"), str(PROGRAMS / f"{name}.c")], check=True)
        commands["C -O2"] = [str(work / f"{name}_c"), *args]
    return commands


def measure(commands, runs=3):
    times = dict(zip(commands, hyperfine([" ".join(c) for c in commands.values()], runs=runs, cpu=True)))
    peaks = {label: peak_kib(command) for label, command in commands.items()}
    return times, peaks


def bench_binary_trees(work):
    times, peaks = measure(executables("binary_trees", work, c=True), runs=2)
    c, ours = times["C -O2"], times["ours"]
    report("binary trees 16, executable", ours, [("C -O2", c), ("python3", times["python3"])],
           [("ours / C time", 3, ours / c), ("ours / python3 time", 0.5, ours / times["python3"])])
    report_memory("", peaks["ours"], [("C -O2", peaks["C -O2"]), ("python3", peaks["python3"])],
                  [("ours / C memory", 10, peaks["ours"] / peaks["C -O2"])])


def bench_joins(work):
    times, peaks = measure(executables("joins", work))
    ours, python = times["ours"], times["python3"]
    report("40000 joins, executable", ours, [("python3", python)], [("ours / python3 time", 2, ours / python)])
    report_memory("", peaks["ours"], [("python3", peaks["python3"])],
                  [("ours / python3 memory", 2, peaks["ours"] / peaks["python3"])])


# About 5 MB of words drawn with Zipf's law from 5000 made-up words.
def word_text(path, size=5_000_000):
    rng = random.Random(15)
    syllables = ["க", "ம", "ப", "ல", "ரு", "தி", "வா", "நா", "ka", "to", "ri", "sa", "ne", "lu"]
    vocabulary = ["".join(rng.choice(syllables) for _ in range(rng.randint(2, 4))) for _ in range(5000)]
    weights = [1 / rank for rank in range(1, len(vocabulary) + 1)]
    words, length = [], 0
    while length < size:
        batch = rng.choices(vocabulary, weights, k=10000)
        words += batch
        length += sum(len(word.encode()) + 1 for word in batch)
    path.write_text(" ".join(words), encoding="utf-8")


def bench_word_frequency(work):
    text = work / "words.txt"
    word_text(text)
    times, peaks = measure(executables("word_frequency", work, args=[str(text)], c=True))
    ours, python, c = times["ours"], times["python3"], times["C -O2"]
    report("word frequency 5 MB, exec.", ours, [("C -O2", c), ("python3", python)],
           [("ours / C time", 1.5, ours / c), ("ours / python3 time", 0.5, ours / python)])
    report_memory("", peaks["ours"], [("C -O2", peaks["C -O2"]), ("python3", peaks["python3"])])


def bench_sieve(work):
    times, peaks = measure(executables("sieve", work, args=["10000000"], c=True))
    ours, python, c = times["ours"], times["python3"], times["C -O2"]
    report("sieve 10^7, executable", ours, [("C -O2", c), ("python3", python)],
           [("ours / C time", 1.5, ours / c), ("ours / python3 time", 0.5, ours / python)])
    report_memory("", peaks["ours"], [("C -O2", peaks["C -O2"]), ("python3", peaks["python3"])],
                  [("ours / C memory", 2, peaks["ours"] / peaks["C -O2"])])


# Processor time: the whole run beside C and python3, then the amortised cost
# of an element, the difference between 4·10^6 and 2·10^6 appends (start-up
# and the first small blocks cancel out).
def bench_appends(work):
    n = 2_000_000
    times, peaks = measure(executables("appends", work, args=[str(n)], c=True))
    ours, python, c = times["ours"], times["python3"], times["C -O2"]
    report("2·10^6 appends, executable", ours, [("C -O2", c), ("python3", python)],
           [("ours / python3 time", 0.5, ours / python)])
    report_memory("", peaks["ours"], [("C -O2", peaks["C -O2"]), ("python3", peaks["python3"])])
    small, large = hyperfine([f"{work / 'appends'} {n}", f"{work / 'appends'} {2 * n}"], runs=7, cpu=True)
    each = (large - small) / n * 1e9
    print(f"    amortised: {each:.1f} ns an element\n    goal: ≤ 10 ns an element: {'met' if each <= 10 else 'MISSED'}")


def bench_literals(work):
    times, peaks = measure(executables("literals", work))
    report("200000 list literals, exec.", times["ours"], [("python3", times["python3"])])
    report_memory("", peaks["ours"], [("python3", peaks["python3"])])
    print(f"    goal: under 50 MB: {'met' if peaks['ours'] * 1024 < 50e6 else 'MISSED'}")


# Numeric work over list elements, as executables beside C -O2, then beside
# python3 on a smaller input that python3 finishes in a second or two.
def bench_list_numerics(name, title, args, python_args, work):
    build(PROGRAMS / f"{name}.ஸெல்வோ", work / name, work)
    subprocess.run(["gcc", "-O2", "-o", str(work / f"{name}_c"), str(PROGRAMS / f"{name}.c"), "-lm"], check=True)
    ours, c = hyperfine([f"{work / name} {args}", f"{work / name}_c {args}"], runs=5, cpu=True)
    report(title, ours, [("C -O2", c)], [("ours / C", 1.5, ours / c)])
    ours, python = hyperfine([f"{work / name} {python_args}", f"python3 {PROGRAMS / name}.py {python_args}"],
                             runs=3, cpu=True)
    report(f"  the same, {python_args}", ours, [("python3", python)], [("ours / python3", 0.5, ours / python)])


def bench_spectral_norm(work):
    bench_list_numerics("spectral_norm", "spectral norm 2000, exec.", "2000", "400", work)


def bench_fannkuch_redux(work):
    bench_list_numerics("fannkuch_redux", "fannkuch-redux 10, exec.", "10", "9", work)


# Programs whose size alone makes them slow to compile, by name.
def large_programs():
    numbers = ", ".join(str(i) for i in range(10000))
    chain = ["கட்டமைப்பு வ0:", "    அ0 = 0"]
    for i in range(1, 1000):
        chain += [f"கட்டமைப்பு வ{i}(வ{i - 1}):", f"    அ{i} = {i}"]
    programs = {
        "list literal of 10 000": [f"அ = [{numbers}]", "அச்சிடு(நீளம்(அ))"],
        "12 000 locals": ["செயல் பல():"] + [f"    மா{i} = {i}" for i in range(12000)]
                         + ["    திரும்பு மா11999", "அச்சிடு(பல())"],
        "1 000-deep inheritance": chain + ["ப = வ999()", "அச்சிடு(ப.அ0)"],
        "50 000 print lines": [f"அச்சிடு({i})" for i in range(50000)],
        "50 000 distinct names": [f"மா{i} = {i}" for i in range(50000)] + ["அச்சிடு(மா49999)"],
    }
    for n in (2000, 4000, 8000, 16000):
        programs[f"{n} assignments"] = [f"மா{i} = {i}" for i in range(n)] + [f"அச்சிடு(மா{n - 1})"]
    return programs


# Processor time of one native build each: under 2 s, or 5 s for 50 000 lines.
def bench_build_times(work):
    for name, lines in large_programs().items():
        source = work / "large.ஸெல்வோ"
        source.write_text("\n".join(lines) + "\n", encoding="utf-8")
        seconds, = hyperfine([f"{ZELVO} -b {source} -o {work / 'large'}"], runs=1, warmup=0, cpu=True)
        limit = 5 if len(lines) >= 50000 else 2
        print(f"build: {name:<24} {seconds:7.2f} s  goal < {limit} s: {'met' if seconds < limit else 'MISSED'}")


# The front end as a user meets it: the whole process on 500 000 lines that
# stop at a syntax error on the last one (status 1 after the report). The
# code sits in functions: the parser takes at most 100 001 top-level statements.
def bench_front_end_process(work):
    lines = 500_000
    block = ["செயல் கணக்கு{n}(அ, ஆ):", "    மொத்தம் = அ கூட்டு ஆ பெருக்கு 3", "    எனில் மொத்தம் பெரிது 100:",
             "        திரும்பு மொத்தம் கழி 1", "    எண்ணி = 0", "    சுற்று எண்ணி சிறிது 10:",
             "        எண்ணி = எண்ணி கூட்டு 1", "    பட்டியல் = [1, 2, 3, \"நான்கு\"]",
             "    அச்சிடு(எண்ணி, பட்டியல்)", "    ஃ ஒரு குறிப்பு", "    திரும்பு மொத்தம்", ""]
    text = [line.format(n=n) for n in range((lines - 1) // len(block)) for line in block]
    text += [""] * (lines - 1 - len(text)) + ["அ = (1 கூட்டு"]
    source = work / "front_end.ஸெல்வோ"
    source.write_text("\n".join(text) + "\n", encoding="utf-8")
    # Wall time is what a user waits; processor time is what load disturbs least.
    for label, cpu in (("wall", False), ("CPU", True)):
        seconds, = hyperfine([f"{ZELVO} {source}"], runs=5, failing=True, cpu=cpu)
        rate = lines / seconds
        print(f"front end, whole process     {seconds * 1000:9.1f} ms {label} for {lines} lines: "
              f"{rate / 1e6:.2f} M lines/s")
        print(f"    goal: ≥ 1 M lines/s: {'met' if rate >= 1e6 else 'MISSED'}")


BENCHMARKS = {
    "startup": bench_startup, "fib": bench_fib, "loop": bench_loop, "lists": bench_lists,
    "texts": bench_texts, "front_end": bench_front_end, "native_build": bench_native_build,
    "binary_trees": bench_binary_trees, "joins": bench_joins, "word_frequency": bench_word_frequency,
    "literals": bench_literals, "spectral_norm": bench_spectral_norm, "fannkuch_redux": bench_fannkuch_redux,
    "sieve": bench_sieve, "appends": bench_appends, "build_times": bench_build_times,
    "front_end_process": bench_front_end_process,
}


def main():
    print(f"machine: {platform.processor() or platform.machine()}, {os.cpu_count()} cores, "
          f"{platform.platform()}")
    with tempfile.TemporaryDirectory(prefix="zelvo-bench-") as scratch:
        work = pathlib.Path(scratch)
        for name, bench in BENCHMARKS.items():
            if ONLY and name not in ONLY:
                continue
            try:
                bench(work)
            except subprocess.CalledProcessError as failure:
                print(f"{name}: failed ({failure})")


if __name__ == "__main__":
    main()
