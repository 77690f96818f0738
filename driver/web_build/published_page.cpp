/*
 * Keeps the last published build in memory for the server to read. Readers get copies made under
 * the lock, so a later publish cannot change a result already handed out.
 */
#include "driver/web_build/published_page.h"

#include "driver/globals.h"

namespace {

ServedAssets g_servedAssets;  // guarded by g_webHtmlMutex

}  // namespace

std::string publishedWebPage() {
    std::lock_guard<std::mutex> lock(g_webHtmlMutex);
    return g_web_html;
}

std::optional<std::string> publishedAssetFile(const std::string& requestPath) {
    std::lock_guard<std::mutex> lock(g_webHtmlMutex);
    auto found = g_servedAssets.find(requestPath);
    if (found == g_servedAssets.end()) return std::nullopt;
    return found->second;
}

void publishWebBuild(const std::string& page, int version, ServedAssets assets,
                     const std::function<void()>& moveIn) {
    {
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        // Runs first: if it throws, the page, assets and number in memory stay as they were.
        if (moveIn) moveIn();
        g_web_html = page;
        g_servedAssets = std::move(assets);
    }
    // After the page: a client that sees the new number finds the new page.
    g_appVersion.exchange(version);
}

// Only reads the number; a build that fails before publishing leaves it to the next one.
int nextWebBuildVersion() { return g_appVersion.load() + 1; }
