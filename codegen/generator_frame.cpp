// The generator object itself: construction, the process-wide tables, stack
// slots, source lines and the error bridge to the diagnostics report.

#include <cstdio>
#include <cstdlib>

#include "codegen/function_versions.h"
#include "codegen/llvm_generator.h"
#include "diagnostics/error_dictionary.h"
#include "diagnostics/error_handler.h"
#include "diagnostics/process_exit.h"
#include "parser/imported_sources.h"

std::map<std::string, ZelvoColor> zelvo_colors = {
    {"வெள்ளை", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"கருப்பு", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"சிவப்பு", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"பச்சை", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"நீலம்", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"மஞ்சள்", {1.0f, 1.0f, 0.0f, 1.0f}},
    {"ஆரஞ்சு", {1.0f, 0.647f, 0.0f, 1.0f}},
    {"ஊதா", {0.5f, 0.0f, 0.5f, 1.0f}},
    {"இளஞ்சிவப்பு", {1.0f, 0.75f, 0.8f, 1.0f}},
    {"சாம்பல்", {0.5f, 0.5f, 0.5f, 1.0f}},
    {"பழுப்பு", {0.65f, 0.16f, 0.16f, 1.0f}},
    {"வானநீலம்", {0.53f, 0.81f, 0.92f, 1.0f}},
    {"தங்கம்", {1.0f, 0.84f, 0.0f, 1.0f}},
    {"வெள்ளி", {0.75f, 0.75f, 0.75f, 1.0f}},
    {"சுண்ணாம்பு", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"கடல்நீலம்", {0.0f, 0.41f, 0.58f, 1.0f}},
};
std::map<std::string, std::string> g_varStructTypes;
std::vector<TryCatchEntry> g_tryCatchStack;

LLVMGenerator::LLVMGenerator(const Program& program,
                             const std::map<std::string, std::vector<Param>>& functionParams,
                             const std::map<std::string, StructDefinitionStatement*>& structDefinitions,
                             const std::map<std::string, AbstractStructDefinitionStatement*>& abstractStructDefinitions,
                             const std::string& source, const std::string& sourcePath, const Target& target)
    : target(&target),
      program(&program),
      sourceText(source),
      fileName(sourcePath),
      module(std::make_unique<llvm::Module>("ஸெல்வோ_இயந்திரம்", context)),
      builder(context),
      structDefinitions(structDefinitions),
      abstractStructDefinitions(abstractStructDefinitions),
      functionParams(functionParams) {}

// Members go in reverse order: the module before the context that owns its types.
LLVMGenerator::~LLVMGenerator() = default;

llvm::Type* LLVMGenerator::getLLVMType(VarType type) {
    switch (type) {
        case VarType::Decimal: return llvm::Type::getDoubleTy(context);
        case VarType::Boolean: return llvm::Type::getInt1Ty(context);
        case VarType::Text:
        case VarType::DateTime:
        case VarType::List:
        case VarType::StructInstance:
        case VarType::Map: return llvm::PointerType::get(context, 0);
        default: return llvm::Type::getInt64Ty(context);
    }
}

// Slots go to the top of the entry block whatever block lowering is in, so
// that a slot made inside a loop is still made once per call.
llvm::AllocaInst* LLVMGenerator::createEntryBlockAlloca(llvm::Function* function, const std::string& name,
                                                        llvm::Type* type) {
    llvm::BasicBlock& entry = function->getEntryBlock();
    llvm::IRBuilder<> top(&entry, entry.begin());
    llvm::AllocaInst* slot = top.CreateAlloca(type, nullptr, name);
    // A slot read before anything is stored in it holds its type's zero,
    // never what an earlier call left on the stack.
    top.CreateStore(llvm::Constant::getNullValue(type), slot);
    return slot;
}

std::string LLVMGenerator::getLineText(int line) const { return lineOfText(sourceText, line); }

void LLVMGenerator::பிழை(const std::string& code, int line, const std::string& detail) {
    if (loweringVersion) throw VersionAbandoned{};
    auto entry = பிழை_அகராதி.find(code);
    if (entry == பிழை_அகராதி.end()) {
        std::fflush(stdout);
        std::fprintf(stderr, "ஸெவோ-399: அறியப்படாத பிழை (%s)\n", code.c_str());
        diagnostics::endProcess(1);
    }
    std::string message = entry->second.செய்தி;
    if (!detail.empty()) message += " (" + detail + ")";
    // A node from an imported file is reported in that file's own terms.
    if (std::optional<SourcePlace> place = g_importedSources.placeOf(line))
        ErrorHandler::அறிக்கை(பொருள்பிழை, code, message, place->fileName, place->line, place->lineText,
                             entry->second.தீர்வு);
    ErrorHandler::அறிக்கை(பொருள்பிழை, code, message, fileName, line, getLineText(line), entry->second.தீர்வு);
}

void LLVMGenerator::notWrittenYet(int line) {
    பிழை("ஸெவோ-273", line, "இந்த வசதி இன்னும் உருவாக்கப்படவில்லை");
}

bool LLVMGenerator::blockIsOpen() const {
    llvm::BasicBlock* block = builder.GetInsertBlock();
    return block && block->getTerminator() == nullptr;
}

void LLVMGenerator::ensureInsertableBlock() {
    llvm::BasicBlock* block = builder.GetInsertBlock();
    if (!block || block->getTerminator() == nullptr) return;
    llvm::Function* function = block->getParent();
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "எட்டாத_பகுதி", function));
}
