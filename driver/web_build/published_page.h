#pragma once

// The page of the last successful web build and its build number, as the
// development server sees them. The build publishes both together, after a
// successful link; the server reads the page under the page lock g_webHtmlMutex
// (driver/globals.h).

#include <string>

// A copy of the current page, taken under the page lock.
std::string publishedWebPage();

// Replaces the page under the page lock, then raises g_appVersion to the
// build number the page carries.
void publishWebBuild(const std::string& page, int version);

// The number the next successful build will carry.
int nextWebBuildVersion();
