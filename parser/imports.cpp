// Imports: another source file is scanned and parsed by a lexer and parser
// of its own; its declarations join this parser's tables and its statements
// go in front of the program. Each file is taken once per compilation,
// however it is named, and the compiled file counts as taken.

#include <filesystem>
#include <optional>
#include <vector>

#include "lexer/lexer.h"
#include "lexer/source_file.h"
#include "parser/imported_sources.h"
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

// An import nests one parse in another: it counts against the parser's
// nesting allowance, so that a long chain of imports cannot exhaust the stack.
constexpr int32_t importNestingLevels = 1;

// Beside the importing file first, then the current folder, then the
// packages folder. The web package's name already begins with the packages
// folder's own name: in the packages folder it is looked for without that
// doubling first, and with it after.
std::vector<std::string> candidatePaths(const std::string& name, const std::string& importingFile) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(importingFile).parent_path();
    if (!folder.empty()) paths.push_back((folder / name).string());
    paths.push_back(name);
    if (name == webPackageEntry) paths.push_back(packagesFolder + webPackageInPackages);
    paths.push_back(packagesFolder + name);
    return paths;
}

std::optional<FoundFile> findImport(const std::string& name, const std::string& importingFile) {
    for (const std::string& candidate : candidatePaths(name, importingFile)) {
        std::optional<std::string> text = readSourceFile(candidate);
        g_importedSources.noteLook({candidate, text, text ? realPathOf(candidate) : std::string()});
        if (text) return FoundFile{candidate, std::move(*text)};
    }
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
    std::optional<FoundFile> file = findImport(name, fileName);
    if (!file) பிழை("ஸெவோ-281", line);
    if (!importedFiles.insert(realPathOf(file->path)).second) return nullptr;
    const int32_t childNesting = nestingDepth + importNestingLevels;
    if (childNesting > NestingGuard::limit) பிழை("ஸெவோ-381", line);

    // The file's lines are numbered on after this file's, so that its nodes
    // tell where they came from.
    Lexer lexer(std::move(file->text), file->path);
    TokenList fileTokens = lexer.tokenize();
    const int32_t offset =
        g_importedSources.add(file->path, std::string(fileTokens.sourceText()), fileTokens.back().line, tokens.back().line);
    for (Token& token : fileTokens) token.line += offset;
    // The set of taken files goes down to the child and comes back grown.
    Parser child(std::move(importedFiles), std::move(fileTokens), file->path);
    child.nestingDepth = childNesting;
    Program imported = child.parse();

    mergeMissing(functionParams, child.functionParams);
    mergeMissing(structDefinitions, child.structDefinitions);
    mergeMissing(abstractStructDefinitions, child.abstractStructDefinitions);
    mergeMissing(enumDefinitions, child.enumDefinitions);
    for (StatementPtr& statement : imported.statements) importedStatements.push_back(std::move(statement));
    importedFiles = std::move(child.importedFiles);
    return nullptr;
}
