#pragma once

// The last successful web build as the development server sees it: its page,
// its build number and the asset files the program names. The build
// publishes all three together, after a successful link; the server reads
// them under the page lock g_webHtmlMutex (driver/globals.h).

#include <functional>
#include <map>
#include <optional>
#include <string>

// Request path ("/" and the reference, or "/" and its file name) to the real
// location of the file the asset search found for it at build time.
using ServedAssets = std::map<std::string, std::string>;

// A copy of the current page, taken under the page lock.
std::string publishedWebPage();

// The real location of the named asset a request path stands for, if any.
std::optional<std::string> publishedAssetFile(const std::string& requestPath);

// Runs `moveIn` (which puts the build's files in place), replaces the page
// and the named assets, all in one hold of the page lock, then raises
// g_appVersion to the build number the page carries.
void publishWebBuild(const std::string& page, int version, ServedAssets assets = {},
                     const std::function<void()>& moveIn = nullptr);

// The number the next successful build will carry.
int nextWebBuildVersion();
