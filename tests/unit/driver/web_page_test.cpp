/*
 * Checks how a parsed web program becomes an HTML page, from reading header properties and
 * escaping them to filling the hooks of the template. Page tests parse a small program with
 * parseWebProgram and hand it to makePageText with the embedded template or a tiny one of their
 * own. The helpers for colours, Base64, icons and CSS, HTML and JavaScript escaping are also
 * tested directly. Tests of the replacement template and runtime script write files to a scratch
 * folder to show when those take the place of the embedded text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include "driver/embedded_resources.h"
#include "driver/web_build/header_property.h"
#include "driver/web_build/page.h"
#include "driver/web_build/page_escaping.h"
#include "driver/web_build/page_parts.h"
#include "driver/web_build/page_template.h"
#include "driver/web_build/runtime_script.h"
#include "driver_process.h"
#include "scratch_folder.h"
#include "current_folder.h"
#include "web_test_support.h"

namespace {

using drivertest::parseWebProgram;
using drivertest::readWhole;
using drivertest::ScratchFolder;

// Shared by the golden page test and the header property test. It gives two settings under two
// spellings each, so the golden page also covers the choice between them. It must keep its header
// without சின்னம், because one test expects an empty result for that property.
const char* const SHOP = R"(வலைதளம் கடை(
    தரவுத்தளமேலாண்மை(
        பயர்பேசு_அமைப்பு(
            api_key: "abc"
            apiKey: "ignored"
            projectId: "kadai"
            database_url: ""
            databaseURL: "https://kadai.example"
        )
    )
    தலைமை(
        இணைய_தலைப்பு: "கடை"
        பின்னணி: நிறம்.ஆரஞ்சு
    )
    குமரி(
        உரை("வணக்கம்")
    )
    வரையறை(
        எண் = 1
    )
)
)";

int occurrences(const std::string& text, const std::string& part) {
    return drivertest::DriverProcess::count(text, part);
}

TEST(WebPage, MatchesTheGoldenPage) {
    ParsedSource parsed = parseWebProgram(SHOP);
    std::string page = makePageText(parsed.program, get_embedded_template_html(), 7);
    // The comparison is exact, whitespace included, so a change to the template or to the inserted
    // parts needs a matching change in this file.
    std::string golden = readWhole(std::string(ZELVO_TEST_DATA) + "/web_build/page.html");
    EXPECT_EQ(page, golden);
}

TEST(WebPage, EmbeddedTemplateHasEveryHookOnce) {
    const std::string page = get_embedded_template_html();
    for (const char* hook : {"{{{ இணைய_தலைப்பு }}}", "{{{ சின்னம் }}}", "{{{ பின்னணி_நிறம் }}}", "{{{ SCRIPT }}}",
                             "</head>", "</body>", "id=\"canvas-container\"", "id=\"canvas\"", "id=\"textCanvas\""})
        EXPECT_EQ(occurrences(page, hook), 1) << hook;
    // Seven is the length of "</html>", so even a line break after the closing tag fails.
    EXPECT_EQ(page.substr(page.size() - 7), "</html>");
}

TEST(WebPage, DefaultsAndTemplatesWithoutHooks) {
    // The title is present but empty, and there is no icon, colour or database block. The empty
    // title must give the same default as a missing one.
    ParsedSource bare = parseWebProgram("வலைதளம் a(\n    தலைமை(\n        இணைய_தலைப்பு: \"\"\n    )\n    குமரி(\n        உரை(\"x\")\n    )\n    வரையறை(\n        எண் = 1\n    )\n)\n");
    std::string page = makePageText(bare.program, get_embedded_template_html(), 2);
    EXPECT_NE(page.find("<title>ஸெல்வோ தளம்</title>"), std::string::npos);
    EXPECT_NE(page.find("href=\"file-icon.png\""), std::string::npos);
    EXPECT_NE(page.find("--app-bg: #0B0F1B;"), std::string::npos);
    EXPECT_EQ(page.find("Firebase"), std::string::npos);

    // No SCRIPT hook: the tag and then the reload script go before </body>.
    std::string noHook = makePageText(bare.program, "<p>{{{ பின்னணி_நிறம் }}} {{{ பின்னணி_நிறம் }}}</p></body>", 2);
    // Position 0 proves that both copies of the colour hook were filled and that the tag follows
    // the paragraph directly.
    EXPECT_EQ(noHook.find("<p>#0B0F1B #0B0F1B</p><script async type=\"text/javascript\" src=\"index.js\"></script>\n\n"
                          "        <script>"),
              0u);
    // Twelve spaces and the seven characters of "</body>" make 19.
    EXPECT_EQ(noHook.substr(noHook.size() - 19), "            </body>");

    // An empty template has neither a hook nor a </body> to insert before, so the result stays
    // empty.
    EXPECT_EQ(makePageText(bare.program, "", 2), "");
}

TEST(WebPage, HeaderPropertiesTakeTextsAndColours) {
    ParsedSource parsed = parseWebProgram(SHOP);
    // A text comes back without its quotes, a colour as the part after the dot, and a missing
    // property as an empty string.
    EXPECT_EQ(extractHeaderProperty(parsed.program, "இணைய_தலைப்பு"), "கடை");
    EXPECT_EQ(extractHeaderProperty(parsed.program, "பின்னணி"), "ஆரஞ்சு");
    EXPECT_EQ(extractHeaderProperty(parsed.program, "சின்னம்"), "");
}

TEST(WebPage, ColourNamesBecomeHex) {
    EXPECT_EQ(cssColour("ஆரஞ்சு"), "#FFA500");
    EXPECT_EQ(cssColour("வெள்ளை"), "#FFFFFF");
    EXPECT_EQ(cssColour("கடல்நீலம்"), "#006994");
    // A value that is not in the colour table passes through unchanged, whether it is a hex code
    // or a CSS name.
    EXPECT_EQ(cssColour("#123456"), "#123456");
    EXPECT_EQ(cssColour("teal"), "teal");
}

// Each header value is escaped for where it goes; a plain value stays as written.
TEST(WebPage, HeaderValuesAreEscapedForWhereTheyGo) {
    const std::pair<std::string, std::string> html[] = {
        {"A & B <beta>", "A &amp; B &lt;beta&gt;"},
        {"T</title><script>", "T&lt;/title&gt;&lt;script&gt;"},
        {"'\"", "&#39;&quot;"},
        {"கடை", "கடை"},
    };
    for (const auto& [text, escaped] : html) EXPECT_EQ(htmlText(text), escaped) << text;
    // An escaped character becomes a backslash, its hex code and a space that ends the code. In
    // the last case the quote (22) stands before a "b", and without the space CSS would read \22b
    // as one character.
    const std::pair<std::string, std::string> css[] = {
        {"#0B0F1B", "#0B0F1B"},
        {"rgb(1, 2, 3 / 50%)", "rgb(1, 2, 3 / 50%)"},
        {"red;}</style>", "red\\3b \\7d \\3c /style\\3e "},
        {"a\"b'\\\n", "a\\22 b\\27 \\5c \\a "},
    };
    for (const auto& [text, escaped] : css) EXPECT_EQ(cssValue(text), escaped) << text;
    // The second argument is the quote that encloses the result and is escaped inside it. Angle
    // brackets become \x3c and \x3e, so the text cannot close the script element around it.
    EXPECT_EQ(javascriptString("k'</script>", '\''), "'k\\'\\x3c/script\\x3e'");

    ParsedSource parsed = parseWebProgram(R"(வலைதளம் a(
    தரவுத்தளமேலாண்மை(
        பயர்பேசு_அமைப்பு(
            api_key: "k'</script>"
        )
    )
    தலைமை(
        இணைய_தலைப்பு: "A & B <beta>"
        பின்னணி: "red;}</style>"
    )
    குமரி(
        உரை("x")
    )
    வரையறை(
        எண் = 1
    )
)
)");
    const std::string page = makePageText(parsed.program, get_embedded_template_html(), 2);
    EXPECT_NE(page.find("<title>A &amp; B &lt;beta&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("--app-bg: red\\3b \\7d \\3c /style\\3e ;"), std::string::npos);
    // The setting written as api_key in the program appears under the name apiKey in the page.
    EXPECT_NE(page.find("apiKey: 'k\\'\\x3c/script\\x3e',"), std::string::npos);
    // The inserted parts bring five closing tags of their own. An unescaped title or key would
    // raise the count.
    EXPECT_EQ(occurrences(page, "</script>"), occurrences(get_embedded_template_html(), "</script>") + 5);
}

TEST(WebPage, Base64) {
    auto encode = [](const std::string& text) {
        return base64_encode_logo(std::vector<unsigned char>(text.begin(), text.end()));
    };
    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(encode("f"), "Zg==");
    EXPECT_EQ(encode("fo"), "Zm8=");
    EXPECT_EQ(encode("foo"), "Zm9v");
    // Bytes above 0x7f: ff fe fd splits into the six-bit values 63, 63, 59, 61, giving "//79", and
    // the single byte left over gives "/A" with two padding signs.
    EXPECT_EQ(encode("\xff\xfe\xfd\xfc"), "//79/A==");
}

TEST(WebPage, IconMediaTypes) {
    ScratchFolder folder;
    // The icon names below are relative, so they are looked up in the scratch folder.
    drivertest::CurrentFolder inside(folder.path());
    // The files are empty, so nothing follows "base64,". The extension is matched by case:
    // "logo.SVG" is not taken as SVG and gets the PNG type. A missing file or a web address gives
    // the default icon name.
    struct {
        const char* file;
        const char* expected;
    } cases[] = {{"logo.SVG", "data:image/png;base64,"},  {"pic.svg", "data:image/svg+xml;base64,"},
                 {"pic.jpeg", "data:image/jpeg;base64,"}, {"pic.jpg", "data:image/jpeg;base64,"},
                 {"missing.png", "file-icon.png"},        {"https://x/a.png", "file-icon.png"}};
    for (auto& c : cases) {
        if (std::string(c.file) != "missing.png" && std::string(c.file).find(':') == std::string::npos)
            folder.makeFile(c.file);
        EXPECT_EQ(iconReference(c.file), c.expected) << c.file;
    }
    folder.makeFile("i.png", "foo");
    EXPECT_EQ(iconReference("i.png"), "data:image/png;base64,Zm9v");
}

TEST(WebPage, ReplacementTemplateWinsEvenWhenEmpty) {
    ScratchFolder app;
    EXPECT_EQ(loadPageTemplate(app.path()), get_embedded_template_html());
    // An empty file still counts as a replacement here, while runtimeScriptText falls back to the
    // embedded script for one.
    app.makeFile("உள்ளடக்கம்/template.html", "");
    EXPECT_EQ(loadPageTemplate(app.path()), "");
}

}  // namespace

namespace {

TEST(WebRuntimeScript, ReplacementFileOrTheEmbeddedScript) {
    const std::string marker = "/* __ZELVO_ASSET_LOADER__ */";
    const std::string embedded = get_embedded_web_runtime_js();
    // The size sum below holds only if the embedded script has exactly one marker.
    ASSERT_EQ(drivertest::DriverProcess::count(embedded, marker), 1);

    ScratchFolder folder;
    folder.makeFile("empty.js", "");
    folder.makeFile("own.js", "a();\n" + marker + "\nb();\n" + marker + "\n");
    for (const std::string& path : {std::string(), folder / "missing.js", folder / "empty.js"}) {
        std::string script = runtimeScriptText(path, "LOADER();");
        // The marker goes and the nine characters of "LOADER();" come in. No path, a missing file
        // and an empty file all lead to the embedded script.
        EXPECT_EQ(script.size(), embedded.size() - marker.size() + 9) << path;
        EXPECT_EQ(script.find(marker), std::string::npos) << path;
    }
    // Only the first marker takes the loader.
    EXPECT_EQ(runtimeScriptText(folder / "own.js", "L();"), "a();\nL();\nb();\n" + marker + "\n");
    // An empty loader still removes the marker, but the line break after it stays and leaves a
    // blank line.
    EXPECT_EQ(runtimeScriptText(folder / "own.js", ""), "a();\n\nb();\n" + marker + "\n");
}

}  // namespace
