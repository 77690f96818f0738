#include "driver/web_build/published_page.h"

#include "driver/globals.h"

std::string publishedWebPage() {
    std::lock_guard<std::mutex> lock(g_webHtmlMutex);
    return g_web_html;
}

void publishWebBuild(const std::string& page, int version) {
    {
        std::lock_guard<std::mutex> lock(g_webHtmlMutex);
        g_web_html = page;
    }
    // After the page: a client that sees the new number finds the new page.
    g_appVersion.exchange(version);
}

int nextWebBuildVersion() { return g_appVersion.load() + 1; }
