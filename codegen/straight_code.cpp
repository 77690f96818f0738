#include "codegen/straight_code.h"

#include <map>
#include <set>

#include <llvm/ADT/SCCIterator.h>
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

// The blocks of a function that lie on a cycle of its control flow.
std::set<const llvm::BasicBlock*> blocksInLoops(llvm::Function& function) {
    std::set<const llvm::BasicBlock*> looping;
    for (auto scc = llvm::scc_begin(&function); !scc.isAtEnd(); ++scc)
        if (scc.hasCycle()) looping.insert(scc->begin(), scc->end());
    return looping;
}

// The program's top level runs once: main, which nothing in the module calls,
// outside its loops. A piece cut from there is worth no optimisation, and
// optnone sends it down the code generator's fast path.
bool runsOnce(const llvm::BasicBlock& block, const std::set<const llvm::BasicBlock*>& looping) {
    const llvm::Function& function = *block.getParent();
    return function.getName() == "main" && function.use_empty() && !looping.count(&block);
}

struct Piece {
    llvm::BasicBlock* block;
    bool once;
};

void cutFunction(llvm::Function& function) {
    auto isLong = [](const llvm::BasicBlock& block) { return block.size() > kLongBlock; };
    if (llvm::none_of(function, isLong)) return;
    promoteSlots(function);
    std::set<const llvm::BasicBlock*> looping = blocksInLoops(function);
    std::vector<llvm::BasicBlock*> blocks;
    for (llvm::BasicBlock& block : function)
        if (isLong(block)) blocks.push_back(&block);
    std::vector<Piece> pieces;
    for (llvm::BasicBlock* block : blocks) {
        if (block == &function.getEntryBlock()) gatherSlots(*block);
        bool once = runsOnce(*block, looping);
        for (llvm::BasicBlock* piece : cutBlock(*block)) pieces.push_back({piece, once});
    }
    llvm::CodeExtractorAnalysisCache cache(function);
    for (const Piece& piece : pieces) {
        llvm::CodeExtractor extractor({piece.block}, nullptr, /*AggregateArgs=*/true);
        if (!extractor.isEligible()) continue;
        llvm::Function* moved = extractor.extractCodeRegion(cache);
        if (!moved) continue;
        // Put back by the inliner, a piece would make the long block again.
        moved->addFnAttr(llvm::Attribute::NoInline);
        if (piece.once) moved->addFnAttr(llvm::Attribute::OptimizeNone);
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
