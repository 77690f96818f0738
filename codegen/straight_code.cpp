#include "codegen/straight_code.h"

#include <map>
#include <set>

#include <llvm/Analysis/CFG.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/Instructions.h>
#include <llvm/Transforms/Utils/CodeExtractor.h>
#include <llvm/Transforms/Utils/PromoteMemToReg.h>

namespace {

enum class Visit { Open, Done };

bool hasLoop(const llvm::Function& function) {
    llvm::SmallVector<std::pair<const llvm::BasicBlock*, const llvm::BasicBlock*>, 4> backEdges;
    llvm::FindFunctionBackedges(function, backEdges);
    return !backEdges.empty();
}

// Depth first through the defined functions a function calls: meeting an
// open one again is a cycle.
bool reachesItself(const llvm::Function& function, std::map<const llvm::Function*, Visit>& seen) {
    auto found = seen.find(&function);
    if (found != seen.end()) return found->second == Visit::Open;
    seen[&function] = Visit::Open;
    for (const llvm::BasicBlock& block : function)
        for (const llvm::Instruction& instruction : block) {
            auto* call = llvm::dyn_cast<llvm::CallBase>(&instruction);
            if (!call) continue;
            const llvm::Function* callee = call->getCalledFunction();
            if (!callee && !call->isInlineAsm()) return true;  // through an address: anything
            if (callee && !callee->isDeclaration() && reachesItself(*callee, seen)) return true;
        }
    seen[&function] = Visit::Done;
    return false;
}

// A block is cut when it holds more than kLongBlock instructions, into
// pieces of kPiece; the call that replaces a piece costs nothing beside it.
constexpr size_t kLongBlock = 2000;
constexpr size_t kPiece = 500;

// A piece moved out takes its stack slots with it, so the entry block's
// fixed slots all go to its top first, where no piece begins. Slots live for
// the whole call wherever they stand, so this changes nothing.
void gatherSlots(llvm::BasicBlock& entry) {
    llvm::Instruction* top = &*entry.getFirstInsertionPt();
    std::vector<llvm::AllocaInst*> slots;
    for (llvm::Instruction& instruction : entry)
        if (auto* slot = llvm::dyn_cast<llvm::AllocaInst>(&instruction); slot && slot->isStaticAlloca())
            slots.push_back(slot);
    for (llvm::AllocaInst* slot : slots) slot->moveBefore(top->getIterator());
}

// Where each piece of a long block begins: after its phis and slots, every
// kPiece instructions, and last the terminator, which stays.
std::vector<llvm::Instruction*> pieceStarts(llvm::BasicBlock& block) {
    std::vector<llvm::Instruction*> starts;
    size_t counted = 0;
    for (llvm::Instruction& instruction : block) {
        if (llvm::isa<llvm::PHINode>(instruction) || llvm::isa<llvm::AllocaInst>(instruction)) {
            if (!starts.empty()) return {};  // a slot in mid-block: leave the block whole
            continue;
        }
        if (instruction.isTerminator() || counted++ % kPiece == 0) starts.push_back(&instruction);
    }
    return starts;
}

// Splitting from the end moves each instruction once.
std::vector<llvm::BasicBlock*> cutBlock(llvm::BasicBlock& block) {
    std::vector<llvm::Instruction*> starts = pieceStarts(block);
    std::vector<llvm::BasicBlock*> pieces;
    if (starts.size() < 2) return pieces;
    block.splitBasicBlock(starts.back());
    for (size_t k = starts.size() - 1; k-- > 0;) pieces.push_back(block.splitBasicBlock(starts[k]));
    return pieces;
}

// Variables become registers first: a piece then takes in only the values
// it reads, and a value no later piece reads stays inside its piece.
void promoteSlots(llvm::Function& function) {
    std::vector<llvm::AllocaInst*> slots;
    for (llvm::Instruction& instruction : function.getEntryBlock())
        if (auto* slot = llvm::dyn_cast<llvm::AllocaInst>(&instruction); slot && llvm::isAllocaPromotable(slot))
            slots.push_back(slot);
    if (slots.empty()) return;
    llvm::DominatorTree tree(function);
    llvm::PromoteMemToReg(slots, tree);
}

void cutFunction(llvm::Function& function) {
    auto isLong = [](const llvm::BasicBlock& block) { return block.size() > kLongBlock; };
    if (llvm::none_of(function, isLong)) return;
    promoteSlots(function);
    std::vector<llvm::BasicBlock*> blocks;
    for (llvm::BasicBlock& block : function)
        if (isLong(block)) blocks.push_back(&block);
    std::vector<llvm::BasicBlock*> pieces;
    for (llvm::BasicBlock* block : blocks) {
        if (block == &function.getEntryBlock()) gatherSlots(*block);
        for (llvm::BasicBlock* piece : cutBlock(*block)) pieces.push_back(piece);
    }
    llvm::CodeExtractorAnalysisCache cache(function);
    for (llvm::BasicBlock* piece : pieces) {
        llvm::CodeExtractor extractor({piece}, nullptr, /*AggregateArgs=*/true);
        if (!extractor.isEligible()) continue;
        // Put back by the inliner, a piece would make the long block again.
        if (llvm::Function* moved = extractor.extractCodeRegion(cache)) moved->addFnAttr(llvm::Attribute::NoInline);
    }
}

}  // namespace

bool runsStraightThrough(const llvm::Module& module) {
    std::map<const llvm::Function*, Visit> seen;
    for (const llvm::Function& function : module) {
        if (function.isDeclaration()) continue;
        if (hasLoop(function) || reachesItself(function, seen)) return false;
    }
    return true;
}

void cutLongBlocks(llvm::Module& module) {
    std::vector<llvm::Function*> functions;
    for (llvm::Function& function : module)
        if (!function.isDeclaration()) functions.push_back(&function);
    for (llvm::Function* function : functions) cutFunction(*function);
}
