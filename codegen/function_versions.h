#pragma once

// What lowering a version of a user function needs beyond the generator:
// the signal that gives a version up, and the generator state that every
// body (function, method, version, lambda) saves as one unit and gets back
// whether it completes or is given up.

#include "codegen/llvm_generator.h"

// Thrown while a version's body is lowered when that body cannot be lowered
// as the version (a coded error, a result of another kind): the general form
// serves the call instead, and no one sees the error.
struct VersionAbandoned {};

class LoweringState {
public:
    explicit LoweringState(LLVMGenerator& generator);
    ~LoweringState();
    LoweringState(const LoweringState&) = delete;
    LoweringState& operator=(const LoweringState&) = delete;
    // Whether the code around the body was a version's.
    bool wasVersion() const { return version; }

private:
    LLVMGenerator& generator;
    llvm::BasicBlock* block;
    llvm::BasicBlock::iterator point;
    llvm::Function* function;
    std::string functionName;
    std::string structName;
    std::map<std::string, llvm::AllocaInst*> values;
    std::map<std::string, VarType> kinds;
    std::map<std::string, std::string> structures;
    std::set<std::string> valueSlots;
    std::map<std::string, VarType> listKinds;
    std::map<const ListLiteral*, VarType> listLiterals;
    std::vector<TryCatchEntry> tries;
    std::vector<std::pair<llvm::BasicBlock*, llvm::BasicBlock*>> loops;
    LLVMGenerator::SelfAppend append;
    bool version;
};

// The version's parameter kinds as machine numbers (integer or decimal) or
// lists of one kind (slot_kinds.h); a signature may also hold values that
// carry their kind (Auto) where a list of one kind is among them.
bool isVersionKind(VarType kind);
bool isVersionSignature(const std::vector<VarType>& kinds);
