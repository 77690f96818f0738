/*
 * Builds the page text by filling a copy of the template step by step. The header values are
 * looked up first, then the hooks are replaced by values escaped for their place, and the Firebase
 * block and the scripts are inserted before closing tags. A hook the template lacks is skipped
 * without an error, except that the runtime script tag then goes to the end of the body.
 */
#include "driver/web_build/page.h"

#include <fstream>
#include <sstream>

#include "driver/web_build/header_property.h"
#include "driver/web_build/page_escaping.h"
#include "driver/web_build/page_parts.h"
#include "driver/web_build/page_template.h"

namespace {

const std::string SCRIPT_TAG = "<script async type=\"text/javascript\" src=\"index.js\"></script>";

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// Each search goes on after the inserted text, so a value holding the
// placeholder is not replaced again.
void replaceEvery(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
}

// Inserts before the first occurrence, so two calls with the same mark leave their values in call
// order.
void insertBefore(std::string& text, const std::string& mark, const std::string& value) {
    size_t at = text.find(mark);
    if (at != std::string::npos) text.insert(at, value);
}

// A later web application with settings replaces an earlier one's block.
std::string programFirebaseBlock(const Program& program) {
    std::string block;
    for (const auto& statement : program.statements) {
        auto* app = dynamic_cast<const WebAppNode*>(statement.get());
        if (!app) continue;
        auto* manager = dynamic_cast<const DatabaseManagerNode*>(app->databaseManager.get());
        // A manager without settings leaves the block found earlier in place.
        if (manager && manager->config) block = firebaseBlock(*manager->config);
    }
    return block;
}

}  // namespace

std::string loadPageTemplate(const std::string& appDir) {
    std::ifstream in(appDir + "/உள்ளடக்கம்/template.html", std::ios::binary);
    if (!in) return get_embedded_template_html();
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string makePageText(const Program& program, const std::string& pageTemplate, int version) {
    // Empty stands for both a missing property and an empty one; each then takes its default
    // below.
    const std::string title = extractHeaderProperty(program, "இணைய_தலைப்பு");
    const std::string icon = extractHeaderProperty(program, "சின்னம்");
    const std::string background = extractHeaderProperty(program, "பின்னணி");

    std::string page = pageTemplate;
    replaceFirst(page, "{{{ இணைய_தலைப்பு }}}", title.empty() ? "ஸெல்வோ தளம்" : htmlText(title));
    // Checked first so that the icon file is not read and encoded for a template with no icon
    // hook.
    if (page.find("{{{ சின்னம் }}}") != std::string::npos)
        replaceFirst(page, "{{{ சின்னம் }}}", iconReference(icon));
    // Without a header colour the page takes the compiled default, the dark
    // page the white default text is drawn for.
    replaceEvery(page, "{{{ பின்னணி_நிறம் }}}", background.empty() ? "#0B0F1B" : cssValue(cssColour(background)));
    std::string firebase = programFirebaseBlock(program);
    if (!firebase.empty()) insertBefore(page, "</head>", firebase);
    if (page.find("{{{ SCRIPT }}}") != std::string::npos)
        replaceFirst(page, "{{{ SCRIPT }}}", SCRIPT_TAG);
    else
        insertBefore(page, "</body>", SCRIPT_TAG + "\n");
    // When the script tag was added just above, this lands after it, directly before the closing
    // body tag.
    insertBefore(page, "</body>", liveReloadScript(version));
    return page;
}
