#!/usr/bin/env python3
"""Serve mode end to end, as a developer meets it: the server under a
pseudo-terminal that is its controlling terminal, requests over 127.0.0.1,
keys typed on the terminal, saves of the source and stop signals.

serve_test.py --program SERVE_PROBE_OR_COMPILER --case CASE
"""

import argparse
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import termios
import threading
import time

PROGRAM = "அச்சிடு(1)\n"
BROKEN_BUILD = "ஃ உடைந்த\nஅச்சிடு(1)\n"
DASHBOARD_END = "நிகழ்நேரப் பதிவுகள்"
STOP_LINE = "🛑 \x1b[1;33mஸெல்வோ உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.\x1b[0m"
NOT_FOUND = "HTTP/1.1 404 Not Found\r\nContent-Length: 52\r\n\r\n404 - பக்கம் காணவில்லை".encode()


class Served:
    """One serve-mode process on its own pseudo-terminal."""

    def __init__(self, command, folder, extra_env=None):
        master, slave = os.openpty()
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(extra_env or {})
        self.master, self.slave = master, slave
        self.process = subprocess.Popen(
            command, cwd=folder, env=env, stdin=slave, stdout=slave, stderr=slave,
            start_new_session=True, close_fds=True,
            preexec_fn=lambda: __import__("fcntl").ioctl(0, termios.TIOCSCTTY, 0))
        self._bytes = bytearray()
        self._lock = threading.Lock()
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self._lock:
                self._bytes += chunk

    def output(self):
        with self._lock:
            return self._bytes.decode("utf-8", "replace")

    def wait_for(self, text, times=1, limit=20):
        deadline = time.monotonic() + limit
        exited_at = None
        while time.monotonic() < deadline:
            if self.output().count(text) >= times:
                return
            if self.process.poll() is not None:
                # Its last words may still be on their way through the terminal.
                exited_at = exited_at or time.monotonic()
                if time.monotonic() - exited_at > 3:
                    break
            time.sleep(0.02)
        fail(f"never saw {text!r} x{times}; output:\n{self.output()!r}")

    def port(self):
        self.wait_for(DASHBOARD_END)
        return int(re.search(r"http://localhost:(\d+)/", self.output()).group(1))

    def press(self, keys):
        os.write(self.master, keys.encode())

    def terminal_flags(self):
        return termios.tcgetattr(self.slave)[3]

    def exit_status(self, limit=20):
        try:
            return self.process.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            fail("serve mode did not end")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.slave)
        os.close(self.master)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def exchange(port, request, limit=10):
    """Sends the request bytes and returns everything the server answers."""
    with socket.create_connection(("127.0.0.1", port), timeout=limit) as connection:
        connection.sendall(request)
        connection.shutdown(socket.SHUT_WR)
        answer = b""
        try:
            while chunk := connection.recv(65536):
                answer += chunk
        except ConnectionResetError:
            pass
        return answer


def get(port, target, host=None):
    host = host or f"localhost:{port}"
    return exchange(port, f"GET {target} HTTP/1.1\r\nHost: {host}\r\n\r\n".encode("utf-8", "surrogateescape"))


def split(answer):
    head, _, body = answer.partition(b"\r\n\r\n")
    return head.decode(), body


def version(port):
    head, body = split(get(port, "/version"))
    check(head.startswith("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"), f"/version head {head!r}")
    return int(body)


def make_site(root):
    """A project folder: what the server may hand out lies in வெளியீடு/ (and
    ../shared/font.ttf, which the probe publishes as a named asset); the rest
    must never leave it."""
    site = os.path.join(root, "site")
    out = "வெளியீடு/"
    files = {
        out + "index.js": b"console.log(1);",
        out + "index.wasm": b"\0asm\1\0\0\0",
        out + "data.json": b"{}",
        out + "Photo.PNG": b"P",
        out + "my photo.png": b"png",
        out + "a": b"just a",
        out + "big.bin": b"x" * 1048576,
        out + "kb.bin": b"k" * 1024,
        out + "empty.txt": b"",
        out + "favicon.ico": b"icon",
        out + "secret.txt": b"local secret",
        out + "somefolder/inside.txt": b"in",
        out + ".hidden.png": b"hidden",
        ".env": b"KEY=private",
        ".நிலையற்ற/வலை_இயந்திரம்.o": b"object",
        "beside.png": b"beside the output folder",
        "../shared/font.ttf": b"FONT",
    }
    for name, data in files.items():
        path = os.path.normpath(os.path.join(site, name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out_file:
            out_file.write(data)
    os.chmod(os.path.join(site, ".env"), 0o600)
    with open(os.path.join(root, "secret.txt"), "w") as out_file:
        out_file.write("outside the site")
    os.mkfifo(os.path.join(site, out, "pipe"))
    os.symlink("/etc", os.path.join(site, "etc"))
    os.symlink("/etc", os.path.join(site, out, "etc"))
    os.symlink(os.path.join(root, "secret.txt"), os.path.join(site, out, "link.txt"))
    return site


def save(path, text):
    with open(path, "w") as out:
        out.write(text)


# (target, status line, content type or None, body or None, log text or None)
ROUTES = [
    ("/version", "200 OK", "text/plain", b"2", None),
    ("/", "200 OK", "text/html; charset=utf-8", b"<html><body>build 2</body></html>",
     "🌐 \x1b[1;37m/\x1b[0m  \x1b[1;32m200 OK (முகப்புப் பக்கம்)"),
    ("/index.html?x=1", "200 OK", "text/html; charset=utf-8", None, "🌐 \x1b[1;37m/index.html\x1b[0m  "),
    ("/index.js", "200 OK", "application/javascript", b"console.log(1);", "📜 \x1b[1;37m/index.js\x1b[0m  "),
    ("/index.wasm", "200 OK", "application/wasm", b"\0asm\1\0\0\0", "⚡ \x1b[1;37m/index.wasm\x1b[0m  "),
    ("/data.json", "200 OK", "application/json", b"{}", "📜 \x1b[1;37m/data.json\x1b[0m  "),
    ("/Photo.PNG", "200 OK", "application/octet-stream", b"P", "📄 \x1b[1;37m/Photo.PNG\x1b[0m  "),
    ("/my+photo.png", "200 OK", "image/png", b"png", "🖼️ \x1b[1;37m/my photo.png\x1b[0m  "),
    ("/a%3Fb", "200 OK", "application/octet-stream", b"just a", "📄 \x1b[1;37m/a\x1b[0m  "),
    ("/big.bin", "200 OK", "application/octet-stream", None, "/big.bin\x1b[0m (1.0 MB)  \x1b[1;32m200 OK"),
    ("/kb.bin", "200 OK", "application/octet-stream", None, "/kb.bin\x1b[0m (1 KB)  \x1b[1;32m200 OK"),
    ("/empty.txt", "200 OK", "application/octet-stream", b"", "/empty.txt\x1b[0m  \x1b[1;32m200 OK"),
    ("/sw.js", "200 OK", "application/javascript", None, None),
    ("/missing.png", "404 Not Found", None, None, "❌ \x1b[1;37m/missing.png\x1b[0m  \x1b[1;31m404 Not Found"),
    ("/app.js.map", "404 Not Found", None, None, None),
]


def check_routes(served, port):
    for target, status, content_type, body, log in ROUTES:
        head, got = split(get(port, target))
        check(head.startswith("HTTP/1.1 " + status), f"{target}: {head!r}")
        if content_type:
            check(f"\r\nContent-Type: {content_type}\r\n" in head + "\r\n", f"{target}: {head!r}")
            check(f"Content-Length: {len(got)}\r\n" in head + "\r\n", f"{target}: length in {head!r}")
        if body is not None:
            check(got == body, f"{target}: body {got[:80]!r}")
        if log:
            served.wait_for(log)
    check(get(port, "/favicon.ico") == b"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", "favicon")
    check(get(port, "/missing.png") == NOT_FOUND, "the 404 answer")
    check(split(get(port, "/sw.js"))[1].startswith(b"self.addEventListener('install'"), "service worker stub")
    check("Content-Length: 122\r\n" in split(get(port, "/sw.js"))[0] + "\r\n", "stub length")
    check("app.js.map" not in served.output(), "a missing .map file is not logged")
    check("/version" not in served.output(), "/version is not logged")


def fake_browser(root):
    """An xdg-open on PATH that notes each address it is asked to open."""
    tools = os.path.join(root, "tools")
    os.makedirs(tools)
    opener = os.path.join(tools, "xdg-open")
    with open(opener, "w") as out:
        out.write('#!/bin/sh\nprintf \'%s\\n\' "$*" >> "$(dirname "$0")/opened.txt"\n')
    os.chmod(opener, 0o755)
    env = {"PATH": tools + os.pathsep + os.environ.get("PATH", ""), "DISPLAY": ":zelvo-test"}
    return env, os.path.join(tools, "opened.txt")


def opened(record, times):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if os.path.exists(record) and open(record).read().count("\n") >= times:
            return open(record).read()
        time.sleep(0.05)
    fail(f"the browser was not opened {times} times")


def case_keys_and_rebuild(probe, root):
    site = make_site(root)
    source = os.path.join(site, "app.ஸெல்வோ")
    save(source, PROGRAM)
    browser_env, record = fake_browser(root)
    served = Served([probe, "app.ஸெல்வோ"], site, browser_env)
    try:
        port = served.port()
        check(opened(record, 1) == f"http://localhost:{port}/\n", "the browser opened at start")
        flags = served.terminal_flags()
        check(not flags & termios.ICANON and not flags & termios.ECHO and flags & termios.ISIG, "key mode")
        check_routes(served, port)

        served.press("r")
        served.wait_for("[வெற்றி]")
        check("⚡ \x1b[1;33m[கையேடு மறுதொகுப்பு]\x1b[0m \x1b[1;37mapp.ஸெல்வோ" in served.output(), "manual line")
        check(version(port) == 3, "r raises the number of an unchanged file")

        save(source, PROGRAM + "அச்சிடு(2)\n")
        served.wait_for("[வெற்றி]", 2)
        check(version(port) == 4, "a save raises the number")
        served.wait_for("🔄 \x1b[1;36m[கோப்பு மாற்றம்]\x1b[0m")
        time.sleep(0.4)
        check(served.output().count("[கோப்பு மாற்றம்]") == 1, "one save, one rebuild")
        check(re.search(r"மறுதொகுப்பு முடிந்தது \(\d+\.\d ms\) -> ", served.output()), "elapsed time")

        # Arrows, a function key and Alt+key are swallowed whole.
        served.press("\x1b[C\x1bOR\x1br\x1b[15~")
        time.sleep(0.4)
        check("\x1b[2J" not in served.output(), "an arrow cleared the screen")
        check(served.output().count("[கையேடு மறுதொகுப்பு]") == 1, "a function key rebuilt")

        served.press("C")
        served.wait_for("\x1b[2J\x1b[H")
        served.wait_for(DASHBOARD_END, 2)
        check(f"http://localhost:{port}/" in served.output().split("\x1b[2J")[-1], "redrawn dashboard")

        served.press("o")
        served.wait_for(f"🌐 \x1b[1;36mஉலாவி திறக்கப்படுகிறது...\x1b[0m (http://localhost:{port}/)")
        opened(record, 2)

        save(source, BROKEN_BUILD)
        served.wait_for("❌ \x1b[1;31m[தோல்வி]\x1b[0m")
        check(version(port) == 4, "a failed build keeps the number")
        check(b"build 4" in get(port, "/"), "a failed build keeps the page")

        served.press("q")
        served.wait_for(STOP_LINE)
        check(served.exit_status() == 0, "q ends with 0")
        flags = served.terminal_flags()
        check(flags & termios.ICANON and flags & termios.ECHO, "terminal restored after q")
    finally:
        served.close()


def case_sigterm(probe, root):
    site = make_site(root)
    save(os.path.join(site, "app.ஸெல்வோ"), PROGRAM)
    for stop in ("SIGTERM", "Ctrl-C"):
        served = Served([probe, "app.ஸெல்வோ"], site)
        try:
            port = served.port()
            check(version(port) == 2, "served before the stop")
            if stop == "SIGTERM":
                # Stopped and continued: the shell's own settings in between,
                # single keys again afterwards.
                served.process.send_signal(signal.SIGSTOP)
                shell = termios.tcgetattr(served.slave)
                shell[3] |= termios.ICANON | termios.ECHO
                termios.tcsetattr(served.slave, termios.TCSANOW, shell)
                served.process.send_signal(signal.SIGCONT)
                deadline = time.monotonic() + 10
                while served.terminal_flags() & termios.ICANON and time.monotonic() < deadline:
                    time.sleep(0.02)
                check(not served.terminal_flags() & (termios.ICANON | termios.ECHO), "key mode after SIGCONT")
                served.process.send_signal(signal.SIGTERM)
            else:
                served.press("\x03")
            served.wait_for("\n🛑 \x1b[1;33mஸெல்வோ உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.")
            check(served.exit_status() == 0, f"{stop} ends with 0")
            flags = served.terminal_flags()
            check(flags & termios.ICANON and flags & termios.ECHO, f"terminal restored after {stop}")
        finally:
            served.close()


def case_failed_first_build(probe, root):
    """Serve mode outlives every failed build: without a server until the
    first good one, then serving the last good build through syntax errors."""
    site = make_site(root)
    source = os.path.join(site, "app.ஸெல்வோ")
    save(source, BROKEN_BUILD)
    served = Served([probe, "app.ஸெல்வோ"], site)
    try:
        time.sleep(0.5)
        check(served.process.poll() is None, "the loop runs after a failed first build")
        served.press("c")
        served.wait_for("\x1b[2J\x1b[H")
        time.sleep(0.3)
        check(DASHBOARD_END not in served.output(), "no dashboard names an address before a server runs")
        save(source, PROGRAM)
        served.wait_for("[வெற்றி]")
        port = served.port()
        check(version(port) == 2, "the server starts with the first good build")

        # A coded error while serving (of the parser, then of the lexer): its
        # report, the failure line, the last good page still served; the fix
        # rebuilds.
        good = 2
        for count, broken in enumerate(("அச்சிடு(\n", "அச்சிடு(\"முடியா\n"), 1):
            save(source, broken)
            served.wait_for("❌ \x1b[1;31m[தோல்வி]\x1b[0m", count)
            check(served.output().count("ஸெவோ-") >= count, "the framed report is shown")
            check(served.process.poll() is None, f"serve mode ended on {broken!r}")
            check(version(port) == good and b"build %d" % good in get(port, "/"), "the last good build is served")
            save(source, PROGRAM + f"அச்சிடு({count})\n")
            served.wait_for("[வெற்றி]", count + 1)
            good += 1
            check(version(port) == good, "the fix rebuilds")
        check(served.output().count(DASHBOARD_END) == 1, "one dashboard")
        served.press("q")
        check(served.exit_status() == 0, "q ends with 0")
        flags = served.terminal_flags()
        check(flags & termios.ICANON and flags & termios.ECHO, "terminal restored")
    finally:
        served.close()


def raw_exchange(port, request, limit=10):
    """An exchange whose connection the server may reset before all was sent."""
    try:
        return exchange(port, request, limit)
    except OSError:
        return None


def case_bad_requests(probe, root):
    site = make_site(root)
    save(os.path.join(site, "app.ஸெல்வோ"), PROGRAM)
    served = Served([probe, "app.ஸெல்வோ"], site)
    idle = None
    try:
        port = served.port()
        idle = socket.create_connection(("127.0.0.1", port))
        started = time.monotonic()
        check(version(port) == 2, "answers beside an idle connection")
        check(time.monotonic() - started < 2, "an idle connection stalled the server")

        for target in ["/somefolder", "/somefolder/", "/pipe", "/secret.txt%00.png", "/../secret.txt",
                       "/%2e%2e/secret.txt", "/..\\secret.txt", "/x%5c..%5c..%5csecret.txt", "/C:/x.png",
                       # never the source, dotfiles, the work folder, or what lies beside the output folder
                       "/app.ஸெல்வோ", "/.env", "/%2eenv", "/.hidden.png", "/.நிலையற்ற/வலை_இயந்திரம்.o",
                       "/beside.png", "/shared/font.ttf",
                       # nor a link, in the project or in the output folder, that leads out
                       "/etc/passwd", "/etc/hostname", "/link.txt"]:
            check(get(port, target) == NOT_FOUND, f"{target} must be not found")
        check(split(get(port, "/font.ttf"))[1] == b"FONT", "a named asset outside the output folder")
        check(split(get(port, "/somefolder/inside.txt"))[1] == b"in", "a file below the output folder")
        check(b"local secret" in get(port, "/secret.txt"), "a plain file is still served")
        # What a page reached through DNS rebinding can send: its own name, a
        # request line padded past any first read, a second Host line, a
        # blank before the colon. None of them reads a file.
        padded = "/secret.txt?" + "a" * 4080
        for host_lines in [f"Host: rebound.example:{port}", f"Host: localhost:{port}\r\nHost: rebound.example:{port}",
                           f"Host : rebound.example:{port}\r\nHost: localhost:{port}", "Host: localhost",
                           f"Host: localhost:{port + 1}", "X: y"]:
            for target in ("/secret.txt", padded):
                request = f"GET {target} HTTP/1.1\r\n{host_lines}\r\n\r\n".encode()
                check(exchange(port, request) == NOT_FOUND, f"{host_lines!r} read a file")
        check(b"local secret" in get(port, padded), "a long request line from this machine is answered")
        check(b"local secret" in get(port, "/secret.txt", f"127.0.0.1:{port}"), "127.0.0.1 is this machine")
        # A header block that never ends, or only past the limit, gets no answer.
        check(raw_exchange(port, b"GET /secret.txt HTTP/1.1\r\nHost: localhost:%d\r\n" % port) == b"",
              "an unfinished header block")
        long_block = b"GET /secret.txt HTTP/1.1\r\nHost: localhost:%d\r\nX: %s\r\n\r\n" % (port, b"a" * 20000)
        check(not raw_exchange(port, long_block), "a header block past the limit")
        slow = socket.create_connection(("127.0.0.1", port))
        slow.sendall(b"GET /secret.txt HTTP/1.1\r\n")
        check(version(port) == 2, "answers beside a half-sent request")
        slow.sendall(b"Host: localhost:%d\r\n\r\n" % port)
        slow.shutdown(socket.SHUT_WR)
        check(b"local secret" in slow.recv(65536) + slow.recv(65536), "a request sent in pieces")
        slow.close()

        check(get(port, "/%1b[2J%1b]0;title%07%c2%9b31m") == NOT_FOUND, "escape path")
        served.wait_for("❌ \x1b[1;37m/\\x1B[2J\\x1B]0;title\\x07\\xC2\\x9B31m\x1b[0m")
        check("\x1b[2J" not in served.output() and "\x1b]0;" not in served.output(), "raw escapes on the console")

        check(exchange(port, b"GET /version\r\n\r\n") == b"", "a request line without a version")
        check(exchange(port, b"") == b"", "an empty request")
        huge = b"GET /version HTTP/1.1\r\nX: " + b"a" * (1 << 20) + b"\r\n\r\n"
        check(not raw_exchange(port, huge), "a megabyte of headers")

        # Clients that ask for a large file and never read it hold up nobody.
        with open(os.path.join(site, "வெளியீடு", "huge.bin"), "wb") as out_file:
            out_file.write(b"h" * (30 << 20))
        stalled = []
        for _ in range(3):
            client = socket.socket()
            client.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            client.connect(("127.0.0.1", port))
            client.sendall(b"GET /huge.bin HTTP/1.1\r\nHost: localhost:%d\r\n\r\n" % port)
            stalled.append(client)
        for _ in range(3):
            started = time.monotonic()
            check(version(port) == 2, "answers beside stalled downloads")
            check(time.monotonic() - started < 1.5, "a stalled download held up /version")
            time.sleep(0.3)
        for client in stalled:
            client.close()

        # A browser that goes away in the middle of a download.
        for _ in range(3):
            with socket.create_connection(("127.0.0.1", port)) as gone:
                gone.sendall(b"GET /big.bin HTTP/1.1\r\nHost: localhost:%d\r\n\r\n" % port)
                gone.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\1\0\0\0\0\0\0\0")
        time.sleep(0.2)
        check(served.process.poll() is None, "a closed connection ended the server")
        check(version(port) == 2, "still answering /version")
    finally:
        if idle:
            idle.close()
        served.process.send_signal(signal.SIGTERM)
        served.exit_status()
        served.close()


# The saved change is in the header, so the test does not depend on how
# widgets are drawn.
WEB_PROGRAM = """வலைதளம் சோதனை(
    தலைமை(
        இணைய_தலைப்பு: "{}"
    )
    குமரி(
    )
    வரையறை(
        எண் = 1
    )
)
"""


def case_driver_serve(compiler, root):
    """The compiler itself: a web program is built, served, rebuilt on save
    and stopped, first with q and then with SIGTERM."""
    source = os.path.join(root, "app.ஸெல்வோ")
    save(source, WEB_PROGRAM.format("வணக்கம்"))
    for stop in ("q", "SIGTERM"):
        served = Served([compiler, "app.ஸெல்வோ"], root)
        try:
            served.wait_for("வெற்றி!")
            port = served.port()
            first = version(port)
            head, page = split(get(port, "/"))
            check(head.startswith("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8"), head)
            check(b"/version" in page, "the page polls /version")
            head, script = split(get(port, "/index.js"))
            check("Content-Type: application/javascript" in head and script, "/index.js")
            head, module = split(get(port, "/index.wasm"))
            check("Content-Type: application/wasm" in head and module.startswith(b"\0asm"), "/index.wasm")
            served.wait_for("⚡ \x1b[1;37m/index.wasm\x1b[0m")

            save(source, WEB_PROGRAM.format("மீண்டும் " + stop))
            served.wait_for("✨ \x1b[1;32m[வெற்றி]\x1b[0m")
            check(version(port) == first + 1, "a save raises /version")
            if stop == "q":
                # The output folder replaced by a file: the reason is shown and
                # the last good build stays served; removed: it is made again.
                output = os.path.join(root, "வெளியீடு")
                shutil.rmtree(output)
                save(output, "")
                save(source, WEB_PROGRAM.format("கோப்பு"))
                served.wait_for("❌ \x1b[1;31m[தோல்வி]\x1b[0m")
                check(re.search(r"🚨 \(வலைத்தள உருவாக்கம்\): .*: Not a directory \[வெளியீடு\]", served.output()),
                      "the reason of a file-system failure")
                check(version(port) == first + 1 and "மீண்டும்" in get(port, "/").decode(), "last good page")
                os.remove(output)
                save(source, WEB_PROGRAM.format("மீண்டும்"))
                served.wait_for("✨ \x1b[1;32m[வெற்றி]\x1b[0m", 2)
                check(os.path.isfile(os.path.join(output, "index.wasm")), "the output folder made again")
                check(version(port) == first + 2, "served again")
            if stop == "q":
                served.press("q")
            else:
                served.process.send_signal(signal.SIGTERM)
            served.wait_for(STOP_LINE)
            check(served.exit_status() == 0, f"{stop} ends with 0")
            flags = served.terminal_flags()
            check(flags & termios.ICANON and flags & termios.ECHO, f"terminal restored after {stop}")
        finally:
            served.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the serve probe; the compiler for driver_serve")
    parser.add_argument("--case", required=True)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="zelvo-serve-")
    try:
        globals()["case_" + args.case](os.path.abspath(args.program), root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
