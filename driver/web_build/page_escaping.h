#pragma once

// Texts the program writes put into the page and its scripts, each escaped
// for where it goes, so that a value is shown or used as written and can
// never end its element or run as code.

#include <string>

// HTML text (a title): & < > " and ' as character references.
std::string htmlText(const std::string& text);

// A CSS value inside a <style> element: every ASCII byte that could end the
// value, the rule or the element (; { } < > quotes, backslash, controls…)
// becomes a CSS escape. A colour stays as written.
std::string cssValue(const std::string& text);

// A JavaScript string literal in `quote` holding the text, safe inside an
// inline <script> too: the quote, backslash, controls, < and > and the line
// separators U+2028 and U+2029 are escaped.
std::string javascriptString(const std::string& text, char quote = '"');
