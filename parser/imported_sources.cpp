/*
 * Gives each imported file its own range of line numbers and turns such a number back into a file
 * and line. The import code shifts a file's tokens by the offset that add returns, and placeOf
 * undoes that shift before lineOfText cuts the line out of the stored text. Ranges ascend and
 * never overlap, which the binary search in placeOf relies on.
 */
#include "parser/imported_sources.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

ImportedSources g_importedSources;

int32_t ImportedSources::add(std::string path, std::string text, int32_t lastLine, int32_t after) {
    int32_t offset = std::max(after, 0);
    if (!files.empty()) offset = std::max(offset, files.back().offset + files.back().lastLine);
    // Numbers run out only for sources of billions of lines; their reports
    // then show the importing file's numbers rather than wrong ones.
    if (lastLine > std::numeric_limits<int32_t>::max() - offset) return 0;
    files.push_back(File{offset, lastLine, std::move(path), std::move(text)});
    return offset;
}

std::optional<SourcePlace> ImportedSources::placeOf(int32_t line) const {
    // Finds the first file whose offset is not below the line, so 140 still belongs to the file
    // before offset 140.
    auto after = std::upper_bound(files.begin(), files.end(), line,
                                  [](int32_t number, const File& file) { return number <= file.offset; });
    if (after == files.begin()) return std::nullopt;
    const File& file = *std::prev(after);
    if (line - file.offset > file.lastLine) return std::nullopt;
    const int32_t own = line - file.offset;
    return SourcePlace{file.path, own, lineOfText(file.text, own)};
}

std::string realPathOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(std::filesystem::path(path), error);
    return error ? path : real.string();
}

std::string lineOfText(std::string_view text, int32_t line) {
    if (line < 1) return "";
    std::size_t start = 0;
    for (int32_t number = 1; number < line; ++number) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) return "";
        start = feed + 1;
    }
    if (start >= text.size()) return "";  // past a final line feed there is no line
    const std::size_t end = text.find('\n', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}
