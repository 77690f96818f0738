#include <gtest/gtest.h>

#include "driver/embedded_resources.h"

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The web build puts the asset loader at the marker and relies on the
// script's own functions; snippets must come from module memory, never from
// a table bound to another link.
TEST(EmbeddedRuntimeScript, HasOneMarkerNoSnippetTableAndThePageFunctions) {
    const std::string script = get_embedded_web_runtime_js();
    EXPECT_EQ(occurrences(script, "\n/* __ZELVO_ASSET_LOADER__ */\n"), 1u);
    EXPECT_EQ(occurrences(script, "var ASM_CONSTS = {};"), 1u);
    for (const char* name : {"function _zelvo_js_fetch_advanced(", "function _zelvo_js_json_get(",
                             "function _zelvo_js_open_url(", "'missing Wasm export: '"})
        EXPECT_EQ(occurrences(script, name), 1u) << name;
    EXPECT_EQ(script, get_embedded_web_runtime_js());
}

}  // namespace
