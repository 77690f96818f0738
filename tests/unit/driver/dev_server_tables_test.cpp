/*
 * Tests the development server's parts without opening a network connection. The first group feeds
 * tables of inputs to small functions that decode a request, refuse paths and hosts, choose types
 * and icons, and format log lines; the key decoder is tested with state carried between feeds. The
 * route tests go through answerRequest with real files, folders, links and a pipe in a scratch
 * folder. They look at the head, the body and the log entry of the reply. The last one also
 * changes the globally published build and must put it back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "driver/dev_server/key_decoder.h"
#include "driver/dev_server/mime_types.h"
#include "driver/dev_server/request_host.h"
#include "driver/dev_server/request_log.h"
#include "driver/dev_server/request_path.h"
#include "driver/dev_server/routes.h"
#include "driver/dev_server/size_text.h"
#include "driver/dev_server/url_decode.h"
#include "driver/globals.h"
#include "driver/web_build/published_page.h"
#include "scratch_folder.h"

namespace {

using namespace std::string_literals;

// Everything the answer sends after its head.
std::string sentBody(const Reply& reply) {
    std::string body = reply.body;
    if (reply.file) {
        std::string bytes(reply.file->size(), '\0');
        // pread takes its own offset, so the descriptor's position neither matters nor changes.
        EXPECT_EQ(::pread(reply.file->fd(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        body += bytes;
    }
    return body;
}

// In "%%41" the first "%" is followed by "%4", which holds no number, so it stays; decoding goes
// on one byte later and "%41" gives "A". The s suffix on the "%00" row keeps the NUL byte, which a
// plain literal would end at.
TEST(DevServerTables, UrlDecoding) {
    const std::pair<std::string, std::string> cases[] = {
        {"/plain.png", "/plain.png"},
        {"/my+photo.png", "/my photo.png"},
        {"/a%3Fb", "/a?b"},
        {"/%e0%AE%85", "/அ"},
        {"/%2Gx", "/\x02x"},      // one digit is enough; both bytes are used up
        {"/% 5x", "/\x05x"},       // leading blank skipped, as the C library reads
        {"/%-1", "/\xFF"},         // a sign: the low 8 bits of -1
        {"/%zz", "/%zz"},          // no digit: "%" stays, decoding goes on after it
        {"/%+%41", "/% A"},        // "+" is still a space after a lone "%"
        {"/%4", "/%4"},            // fewer than two bytes after "%"
        {"/%", "/%"},
        {"/%00x", "/\0x"s},
        {"%%41", "%A"},
    };
    for (const auto& [target, decoded] : cases) EXPECT_EQ(urlDecode(target), decoded) << target;
}

// The query is cut off after decoding: "/a%3Fb" becomes "/a?b" and then "/a". An empty target, as
// between two spaces, gives an empty path, while a first line without a complete target gives
// nullopt.
TEST(DevServerTables, RequestPaths) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"GET /index.html?x=1 HTTP/1.1\r\nHost: a\r\n\r\n", "/index.html"},
        {"GET /a%3Fb HTTP/1.1\r\n", "/a"},
        {"POST /version HTTP/1.0\r\n", "/version"},
        {"GET /version\r\nHost: a b\r\n\r\n", std::nullopt},  // a header's spaces make no target
        {"GET /version", std::nullopt},
        {"GET", std::nullopt},
        {"", std::nullopt},
        {"GET  HTTP/1.1\r\n", ""},
    };
    for (const auto& [request, path] : cases) EXPECT_EQ(requestPath(request), path) << request;
}

// Backslashes separate parts just as slashes do, and a part that begins with a dot is refused, be
// it "..", "..." or ".env". Dots inside or at the end of a part are allowed, as in "/a..b/c" and
// "/a.b/c.". A colon or a NUL byte also makes the path forbidden.
TEST(DevServerTables, ForbiddenPaths) {
    const std::pair<std::string, bool> cases[] = {
        {"/images/logo.png", false}, {"/..", true},         {"/../secret.txt", true}, {"/a/../b", true},
        {"/a\\..\\b", true},         {"..", true},          {"/C:/x.png", true},      {"/x\0.png"s, true},
        {"/.env", true},             {"/.நிலையற்ற/a.o", true}, {"/a/.git/config", true}, {"/a\\.ssh", true},
        {"/...", true},              {"/a..b/c", false},    {"/a.b/c.", false},       {"/", false},
    };
    for (const auto& [path, forbidden] : cases) EXPECT_EQ(isForbiddenPath(path), forbidden) << path;
}

// The name must be a loopback one and the port must be 6931, with the header's name and value
// compared without regard to case. Doubtful blocks are refused rather than interpreted: a second
// Host line, a blank before the colon, a folded line or a line without a colon gives false even
// when another line names localhost.
TEST(DevServerTables, OnlyThisMachineAsHost) {
    const std::pair<std::string, bool> cases[] = {
        {"GET / HTTP/1.1\r\nHost: localhost:6931\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nhost:127.0.0.1:6931\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nUser-Agent: x y\r\nHOST: LocalHost:6931 \r\n\r\n", true},
        {"GET / HTTP/1.1\nHost: [::1]:6931\n\n", true},
        {"GET / HTTP/1.0\r\n\r\n", false},                                 // no Host at all
        {"GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", false},              // not this server's port
        {"GET / HTTP/1.1\r\nHost: localhost:6932\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: evil.example:6931\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: localhost.evil.example:6931\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: 192.168.1.5:6931\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nX-Host: localhost:6931\r\nHost: evil.example\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: localhost:6931\r\nHost: evil.example:6931\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost : evil.example:6931\r\nHost: localhost:6931\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: localhost:6931\r\n evil.example\r\n\r\n", false},  // a folded line
        {"GET / HTTP/1.1\r\nX\r\nHost: localhost:6931\r\n\r\n", false},          // a line without a colon
        // Only the block counts: a Host line after the blank line is body.
        {"GET / HTTP/1.1\r\nHost: localhost:6931\r\n\r\nHost: evil.example:6931\r\n", true},
        {"GET /" + std::string(5000, 'a') + " HTTP/1.1\r\nHost: rebind.example:6931\r\n\r\n", false},
    };
    for (const auto& [request, local] : cases) EXPECT_EQ(requestHostIsLocal(request, 6931), local) << request;
}

// Endings are matched with their case, so "Photo.PNG" gets the fallback type, as does a name with
// an ending that is not listed.
TEST(DevServerTables, MimeTypes) {
    const std::pair<std::string, std::string> cases[] = {
        {"x.html", "text/html; charset=utf-8"}, {"./வெளியீடு/index.js", "application/javascript"},
        {"index.wasm", "application/wasm"},     {"a.css", "text/css"},
        {"a.png", "image/png"},                 {"a.jpg", "image/jpeg"},
        {"a.jpeg", "image/jpeg"},               {"a.svg", "image/svg+xml"},
        {"data.json", "application/json"},      {"a.gif", "image/gif"},
        {"a.mp4", "video/mp4"},                 {"a.ttf", "font/ttf"},
        {"a.woff", "font/woff"},                {"a.woff2", "font/woff2"},
        {"a.ico", "image/x-icon"},              {"Photo.PNG", "application/octet-stream"},
        {"index.data", "application/octet-stream"}, {"", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(getMimeType(path), type) << path;
    EXPECT_TRUE(hasEnding("abc", ""));
    // An ending longer than the text is simply no match.
    EXPECT_FALSE(hasEnding("js", ".js"));
}

// Below 1024 bytes there is no text at all. Kilobytes are cut, not rounded: 1048575 / 1024 is just
// under 1024 and shows as 1023. From 1048576 on, megabytes have one decimal, so 1572864 gives 1.5,
// and no larger unit follows.
TEST(DevServerTables, SizeTexts) {
    const std::pair<std::uintmax_t, std::string> cases[] = {
        {0, ""}, {1023, ""}, {1024, " (1 KB)"}, {1048575, " (1023 KB)"}, {1048576, " (1.0 MB)"},
        {1572864, " (1.5 MB)"}, {10ull << 30, " (10240.0 MB)"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeText(bytes), text) << bytes;
}

// Case counts here too: "/a.png" has the picture icon but "/Photo.PNG" the general one.
TEST(DevServerTables, LogIcons) {
    const std::pair<std::string, std::string> cases[] = {
        {"/index.wasm", "⚡"}, {"/index.js", "📜"},   {"/data.json", "📜"},  {"/a.png", "🖼️"},
        {"/a.jpg", "🖼️"},     {"/a.jpeg", "🖼️"},    {"/a.svg", "🖼️"},     {"/a.webp", "🖼️"},
        {"/a.ttf", "🔤"},      {"/a.woff2", "🔤"},   {"/Photo.PNG", "📄"},  {"/index.data", "📄"},
    };
    for (const auto& [path, icon] : cases) EXPECT_EQ(fileIcon(path), icon) << path;
}

// The time is passed in, which keeps the expected text fixed. The size appears only in the row
// that gives one: 2048 bytes become " (2 KB)".
TEST(DevServerTables, LogLines) {
    EXPECT_EQ(requestLogLine({RequestLog::Page, "/"}, "10:11:12"),
              "  \x1b[90m[10:11:12]\x1b[0m 🌐 \x1b[1;37m/\x1b[0m  \x1b[1;32m200 OK (முகப்புப் பக்கம்)\x1b[0m\n");
    EXPECT_EQ(requestLogLine({RequestLog::File, "/a.png", 2048}, "10:11:12"),
              "  \x1b[90m[10:11:12]\x1b[0m 🖼️ \x1b[1;37m/a.png\x1b[0m (2 KB)  \x1b[1;32m200 OK\x1b[0m\n");
    EXPECT_EQ(requestLogLine({RequestLog::NotFound, "/x.png"}, "10:11:12"),
              "  \x1b[90m[10:11:12]\x1b[0m ❌ \x1b[1;37m/x.png\x1b[0m  \x1b[1;31m404 Not Found\x1b[0m\n");
}

TEST(DevServerTables, PathsAreShownWithoutControlBytes) {
    // The split in "\xC2\x9B" "31m" is needed: a hex escape takes every hex digit that follows, so
    // in one literal the 3 and 1 would become part of it.
    const std::pair<std::string, std::string> cases[] = {
        {"/அ b.png", "/அ b.png"},
        {"/\x1b[2J", "/\\x1B[2J"},
        {"/a\r\nb\x7f", "/a\\x0D\\x0Ab\\x7F"},
        {"/\0x"s, "/\\x00x"},
        {"/\xC2\x9B" "31m", "/\\xC2\\x9B31m"},  // U+009B, the one-byte CSI
        {"/\xC2\xA9", "/\xC2\xA9"},              // ©, not a control
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(printablePath(path), shown);
}

// Only single-byte keys come through. Arrow and function key sequences vanish up to their final
// byte, so "\x1b[15~q" leaves "q", and an escape directly before a letter takes that letter with
// it. The bytes of "அ" give no key, while the control byte 3 is passed on.
TEST(DevServerTables, KeysFromTerminalBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"c", "c"},         {"rQ", "rQ"},          {"\x1b[C", ""},       {"\x1b[1;5C", ""},
        {"\x1bOR", ""},     {"\x1b[15~q", "q"},    {"\x1br", ""},        {"\x1b\x1b[Ao", "o"},
        {"அ", ""},          {"\x03", "\x03"},      {"x\x1b[Dy", "xy"},
    };
    for (const auto& [bytes, keys] : cases) {
        KeyDecoder decoder;
        decoder.feed(bytes);
        std::string got;
        // next() returns '\0' when no key is left, which ends the loop.
        for (char key = decoder.next(); key; key = decoder.next()) got += key;
        EXPECT_EQ(got, keys) << bytes;
    }
}

TEST(DevServerTables, ALoneEscapeDoesNotSwallowTheNextKey) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    // Tells the decoder that no more bytes followed the escape. Without this call the "q" would be
    // taken as the escape's second byte, as "r" is in the table above.
    decoder.idle();
    decoder.feed("q");
    EXPECT_EQ(decoder.next(), 'q');
    // A sequence split between two reads is still swallowed whole.
    decoder.feed("\x1b[");
    decoder.feed("C");
    EXPECT_EQ(decoder.next(), '\0');
}

// Files the server must never read: a folder and a pipe (which would block
// it) are not found; an empty file is served empty.
TEST(DevServerRoutes, OnlyRegularFilesAreRead) {
    drivertest::ScratchFolder folder;
    folder.makeFolder("pictures");
    folder.makeFile("empty.txt");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // The empty second field means that there is no source file to keep back.
    const ServedFiles files{folder.path(), ""};

    for (const char* path : {"/pictures", "/pipe"}) {
        std::optional<Reply> reply = answerRequest(path, files);
        ASSERT_TRUE(reply);
        // rfind with position 0 tests for a prefix. This one runs to the blank line, so it fixes
        // the whole head, including the body length of 52.
        EXPECT_EQ(reply->head.rfind("HTTP/1.1 404 Not Found\r\nContent-Length: 52\r\n\r\n", 0), 0u) << path;
        ASSERT_TRUE(reply->log);
        EXPECT_EQ(reply->log->kind, RequestLog::NotFound);
    }
    // Empty is not the same as missing: the reply has length 0 and is logged as a served file.
    std::optional<Reply> empty = answerRequest("/empty.txt", files);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty->head.find("Content-Length: 0\r\n"), std::string::npos);
    EXPECT_EQ(sentBody(*empty), "");
    ASSERT_TRUE(empty->log);
    EXPECT_EQ(empty->log->kind, RequestLog::File);
}

// Only the output folder, after links, and the files the last build named.
TEST(DevServerRoutes, NothingLeavesTheServedFiles) {
    drivertest::ScratchFolder folder;
    folder.makeFile("out/a.png", "A");
    folder.makeFile("out/app.ஸெல்வோ", "source");
    folder.makeFile("out/.env", "KEY=1");
    folder.makeFile("secret.txt", "secret");
    folder.makeFile("shared/font.ttf", "FONT");
    folder.makeFile("shared/other.ttf", "OTHER");
    folder.makeFolder("real-out");
    folder.makeFile("real-out/b.png", "B");
    // Two links inside the output folder lead out of it, one straight to a file and one to the
    // folder above; `linked-out` is instead an output folder reached through a link.
    ASSERT_EQ(::symlink((folder / "secret.txt").c_str(), (folder / "out/leak.png").c_str()), 0);
    ASSERT_EQ(::symlink(folder.path().c_str(), (folder / "out/up").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "real-out").c_str(), (folder / "linked-out").c_str()), 0);
    // Lets "/font.ttf" stand for a file outside the output folder. The path is made canonical
    // first, so it contains no links when it is published.
    publishWebBuild("<p>", g_appVersion.load(), {{"/font.ttf", std::filesystem::canonical(folder / "shared/font.ttf").string()}});
    const ServedFiles files{folder / "out", folder / "out/app.ஸெல்வோ"};

    const std::pair<std::string, std::string> served[] = {{"/a.png", "A"}, {"/font.ttf", "FONT"}};
    for (const auto& [path, body] : served) {
        std::optional<Reply> reply = answerRequest(path, files);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(sentBody(*reply), body) << path;
    }
    // Each of these exists on disk or leads to something that does, so a 404 shows a refusal and
    // not a missing file. "/shared/font.ttf" fails although the font is published, since it is
    // served only under its published name.
    for (const char* path : {"/app.ஸெல்வோ", "/.env", "/leak.png", "/up/secret.txt", "/other.ttf",
                             "/shared/font.ttf", "/../secret.txt"}) {
        std::optional<Reply> reply = answerRequest(path, files);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->head.rfind("HTTP/1.1 404 Not Found", 0), 0u) << path;
    }
    // A named file replaced by a link after the build is no longer that file.
    std::filesystem::remove(folder / "shared/font.ttf");
    // The published path stays the same but now leads to the secret file, so a check made only at
    // publishing time would not be enough.
    ASSERT_EQ(::symlink((folder / "secret.txt").c_str(), (folder / "shared/font.ttf").c_str()), 0);
    EXPECT_EQ(answerRequest("/font.ttf", files)->head.rfind("HTTP/1.1 404", 0), 0u);
    // An output folder that is itself a link is served through it.
    EXPECT_EQ(sentBody(*answerRequest("/b.png", ServedFiles{folder / "linked-out", ""})), "B");
    // The published build is global; publishing again without the file list keeps "/font.ttf" from
    // staying known to later tests.
    publishWebBuild("<p>", g_appVersion.load());
}

}  // namespace
