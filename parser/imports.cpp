// Imports: another source file is scanned and parsed by a lexer and parser
// of its own; its declarations join this parser's tables and its statements
// go in front of the program. Each import name is taken once per compilation.

#include <optional>
#include <vector>

#include "lexer/lexer.h"
#include "lexer/source_file.h"
#include "parser/packages_folder.h"
#include "parser/parser.h"

namespace {

const char* sourceExtension = ".ஸெல்வோ";
const char* latinExtension = ".zelvo";
const char* webPackageName = "வலைதளம்";
const char* webPackageEntry = "தொகுப்புகள்/வலைதளம்/வலைதளம்.ஸெல்வோ";
// The same entry file inside the packages folder, which is itself "தொகுப்புகள்".
const char* webPackageInPackages = "வலைதளம்/வலைதளம்.ஸெல்வோ";

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string importName(std::string written) {
    if (written == webPackageName) return webPackageEntry;
    if (!endsWith(written, sourceExtension) && !endsWith(written, latinExtension)) written += sourceExtension;
    return written;
}

struct FoundFile {
    std::string path;
    std::string text;
};

// The current folder first, then the packages folder. The web package's
// name already begins with the packages folder's own name: in the packages
// folder it is looked for without that doubling first, and with it after.
std::vector<std::string> candidatePaths(const std::string& name) {
    std::vector<std::string> paths{name};
    if (name == webPackageEntry) paths.push_back(packagesFolder + webPackageInPackages);
    paths.push_back(packagesFolder + name);
    return paths;
}

std::optional<FoundFile> findImport(const std::string& name) {
    for (const std::string& candidate : candidatePaths(name))
        if (std::optional<std::string> text = readSourceFile(candidate)) return FoundFile{candidate, std::move(*text)};
    return std::nullopt;
}

// Names this table lacks are added; names it has keep their value.
template <typename Table>
void mergeMissing(Table& into, const Table& from) {
    for (const auto& [name, value] : from) into.emplace(name, value);
}

}  // namespace

// import -> "நூஇறக்கி" STRING
StatementPtr Parser::parseImportStatement() {
    int line = advance().line;
    if (!check(TokenType::STRING)) பிழை("ஸெவோ-281", peek().line);
    std::string name = importName(advance().value);
    if (importedFiles.count(name)) return nullptr;
    importedFiles.insert(name);
    std::optional<FoundFile> file = findImport(name);
    if (!file) பிழை("ஸெவோ-281", line);

    Lexer lexer(std::move(file->text), file->path);
    Parser child(lexer.tokenize(), "", "");
    child.importedFiles = importedFiles;
    Program imported = child.parse();

    mergeMissing(functionParams, child.functionParams);
    mergeMissing(structDefinitions, child.structDefinitions);
    mergeMissing(abstractStructDefinitions, child.abstractStructDefinitions);
    mergeMissing(enumDefinitions, child.enumDefinitions);
    for (StatementPtr& statement : imported.statements) importedStatements.push_back(std::move(statement));
    importedFiles = child.importedFiles;
    return nullptr;
}
