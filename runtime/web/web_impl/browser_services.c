// Services of the browser around the canvas: local storage, the clipboard,
// JSON lookup, HTTP requests and opening links. The last three are page-side
// functions of the runtime script.

#include <emscripten.h>
#include <stdlib.h>

#include "web_runtime.h"

// Page-side functions supplied by the runtime script.
extern void zelvo_js_fetch_advanced(const char* method, const char* url, const char* headers, const char* auth,
                                    const char* body, int timeout, const char* responseKey, const char* statusKey);
// The returned text lies in the C library's heap and must be freed, so zelvo_json_get passes it
// through from_page instead of returning it directly.
extern char* zelvo_js_json_get(const char* json, const char* key);
extern void zelvo_js_open_url(const char* url, int newTab);

void zelvo_ui_copy_to_clipboard(const char* text) {
    EM_ASM({
        var text = $0 ? UTF8ToString($0) : "";
        if (navigator.clipboard && navigator.clipboard.writeText) {
            // writeText settles later, so a refusal reaches only this handler; the C caller is not
            // told.
            navigator.clipboard.writeText(text).catch(function(e) { console.warn("Clipboard Error:", e); });
            return;
        }
        var area = document.createElement("textarea");
        area.value = text;
        document.body.appendChild(area);
        area.select();
        try { document.execCommand("copy"); } catch (e) { console.warn("Clipboard Error:", e); }
        document.body.removeChild(area);
    }, text);
}

// A null key is treated as the empty key and a null value is stored as empty text. setItem throws
// when the quota is full or storage is blocked; the catch logs that and the caller gets no sign of
// it.
void zelvo_ui_local_storage_set(const char* key, const char* value) {
    EM_ASM({
        try { localStorage.setItem(UTF8ToString($0), $1 ? UTF8ToString($1) : ""); }
        catch (e) { console.warn("LocalStorage Set Error:", e); }
    }, key ? key : "", value);
}

// A text the page script wrote into the C library's memory, moved into the
// program's; the script gives none when memory ran out.
static char* from_page(char* text) {
    if (!text) zelvo_out_of_memory();
    char* moved = zelvo_program_text(text);
    free(text);
    return moved;
}

// The result starts as the fallback and only a stored value replaces it, so blocked storage yields
// the fallback too. A null fallback counts as empty text.
char* zelvo_ui_local_storage_get(const char* key, const char* fallback) {
    return from_page((char*)EM_ASM_INT({
        var value = $1 ? UTF8ToString($1) : "";
        try {
            var stored = localStorage.getItem(UTF8ToString($0));
            // getItem gives null only for a missing key: with fallback "en", a missing key returns
            // "en", while a stored empty text returns empty text.
            if (stored !== null) value = stored;
        } catch (e) { console.warn("LocalStorage Get Error:", e); }
        return zelvoHeapText(value);
    }, key ? key : "", fallback));
}

void zelvo_ui_local_storage_remove(const char* key) {
    EM_ASM({
        try { localStorage.removeItem(UTF8ToString($0)); }
        catch (e) { console.warn("LocalStorage Remove Error:", e); }
    }, key ? key : "");
}

// Tests for the key, not its content: a key stored with empty text gives 1. Storage that cannot be
// read gives 0.
int zelvo_ui_local_storage_has(const char* key) {
    return EM_ASM_INT({
        try { return localStorage.getItem(UTF8ToString($0)) !== null ? 1 : 0; }
        catch (e) { return 0; }
    }, key ? key : "");
}

// Empties the whole storage of the page's origin, including entries that other scripts put there.
void zelvo_ui_local_storage_clear(void) {
    EM_ASM({
        try { localStorage.clear(); }
        catch (e) { console.warn("LocalStorage Clear Error:", e); }
    });
}

char* zelvo_json_get(const char* json, const char* key) { return from_page(zelvo_js_json_get(json, key)); }

void zelvo_ui_fetch_advanced(const char* method, const char* url, const char* headers, const char* auth,
                             const char* body, int timeout, const char* responseKey, const char* statusKey) {
    zelvo_js_fetch_advanced(method, url, headers, auth, body, timeout, responseKey, statusKey);
}

void zelvo_open_url(const char* url, int newTab) { zelvo_js_open_url(url, newTab); }
