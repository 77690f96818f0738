// The Firebase block of the page: the vendor's compatibility SDK (app and
// realtime database, 10.0.0) and a script that opens the default app once.

#include "driver/web_build/page_escaping.h"
#include "driver/web_build/page_parts.h"

namespace {

const char* const SDK_ORIGIN = "https://www.gstatic.com";

// One page setting and the two spellings under which the program may give it.
struct FirebaseSetting {
    const char* pageName;
    const char* snakeKey;
    const char* camelKey;
};

const FirebaseSetting SETTINGS[] = {
    {"apiKey", "api_key", "apiKey"},
    {"authDomain", "auth_domain", "authDomain"},
    {"databaseURL", "database_url", "databaseURL"},
    {"projectId", "project_id", "projectId"},
    {"storageBucket", "storage_bucket", "storageBucket"},
    {"messagingSenderId", "messaging_sender_id", "messagingSenderId"},
    {"appId", "app_id", "appId"},
};

// The text literal under the key; empty for a missing key or another kind.
std::string readFirebaseSetting(const FirebaseConfigNode& config, const std::string& key) {
    auto found = config.properties.find(key);
    if (found == config.properties.end()) return {};
    auto* literal = dynamic_cast<const StringLiteral*>(found->second.get());
    // A value that is not a string literal reads as empty, just like a missing one.
    return literal ? literal->value : std::string();
}

std::string sdkScript(const std::string& module) {
    return "    <script src=\"" + std::string(SDK_ORIGIN) + "/firebasejs/10.0.0/" + module + "\"></script>\n";
}

}  // namespace

// The script tags run in page order: the app module first, then the database module that builds on
// it, then the inline script that uses both.
std::string firebaseBlock(const FirebaseConfigNode& config) {
    std::string block = "\n    <!-- Firebase SDK Automatic Injection -->\n";
    block += sdkScript("firebase-app-compat.js");
    block += sdkScript("firebase-database-compat.js");
    block += "    <script>\n      var fbCfg = {\n";
    const size_t count = sizeof SETTINGS / sizeof SETTINGS[0];
    for (size_t i = 0; i < count; ++i) {
        std::string value = readFirebaseSetting(config, SETTINGS[i].snakeKey);
        // The snake_case key wins; the camelCase one is read only when the first is missing or
        // empty. If both are, the setting is still written, as an empty string.
        if (value.empty()) value = readFirebaseSetting(config, SETTINGS[i].camelKey);
        block += "        " + std::string(SETTINGS[i].pageName) + ": " + javascriptString(value, '\'') +
                 (i + 1 < count ? "," : "") + "\n";
    }
    // Initializing the default app a second time with other settings throws, hence the test of
    // apps.length. The typeof tests keep the script running when the SDK did not load, and
    // window.db is then undefined.
    block += "      };\n"
             "      if (typeof firebase !== 'undefined' && !firebase.apps.length) { firebase.initializeApp(fbCfg); }\n"
             "      window.db = (typeof firebase !== 'undefined') ? firebase.database() : undefined;\n"
             "      console.log('🔥 Firebase Database connected successfully:', window.db);\n"
             "    </script>\n";
    return block;
}
