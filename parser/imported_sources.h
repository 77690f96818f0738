#pragma once

// The files that imports took into one compilation. A node carries only a
// line number, so the lines of each imported file are numbered on after those
// of the files taken before it: a report turns such a number back into that
// file's name, its own line number and the text of that line. The compiled
// file keeps its own numbers and is not in the table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A path an import looked at, in the order looked, and what it held then:
// the text when it could be read, and then also its real path.
struct ImportLook {
    std::string path;
    std::optional<std::string> text;
    std::string realPath;
};

struct SourcePlace {
    std::string fileName;
    int32_t line = 0;
    std::string lineText;
};

class ImportedSources {
public:
    // A new compilation begins: no file is taken.
    void clear() {
        files.clear();
        lookedAt.clear();
    }

    // Every path the compilation's imports looked at: the same paths holding
    // the same texts resolve the imports the same way again.
    void noteLook(ImportLook look) { lookedAt.push_back(std::move(look)); }
    const std::vector<ImportLook>& looks() const { return lookedAt; }

    // Takes in a file whose own lines run from 1 to `lastLine`; its numbers
    // begin after `after` (the importing file's last number) and after every
    // file taken so far. Returns what to add to each of its own line numbers.
    int32_t add(std::string path, std::string text, int32_t lastLine, int32_t after);

    // The file, own line and text a number stands for; nullopt for the
    // compiled file's numbers.
    std::optional<SourcePlace> placeOf(int32_t line) const;

private:
    struct File {
        int32_t offset;  // its lines are offset + 1 to offset + lastLine
        int32_t lastLine;
        std::string path;
        std::string text;
    };
    std::vector<File> files;  // by offset, ascending
    std::vector<ImportLook> lookedAt;
};

// The imported files of the compilation the front end ran last: the error
// reports of every later stage of that compilation read it.
extern ImportedSources g_importedSources;

// The key under which a file counts as taken: its real path, so that "lib",
// "./lib" and a link to it are one file; the path as given when it has none.
std::string realPathOf(const std::string& path);

// Line `line` (from 1) of `text` without its line feed; empty when the text
// has no such line.
std::string lineOfText(std::string_view text, int32_t line);
