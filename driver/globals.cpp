/*
 * Gives the shared state its storage and its starting values.
 */
#include "driver/globals.h"

std::mutex g_coutMutex;
std::string g_web_html;
std::mutex g_webHtmlMutex;
std::string g_sourceDir = ".";
std::string g_appDir;
std::atomic<int> g_appVersion{1};
std::atomic<int> g_serverPort{6931};
