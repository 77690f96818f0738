#pragma once

// The wording of every compile-time error lives here; the stages hold only
// codes ("ஸெவோ-NNN") and look the texts up at report time.

#include <string>
#include <unordered_map>

// One dictionary entry: the message that names the error and the suggested fix.
struct பிழைதகவல் {
    std::string செய்தி;
    std::string தீர்வு;
};

// Code text to entry; built before main and never changed afterwards.
extern const std::unordered_map<std::string, பிழைதகவல்> பிழை_அகராதி;
