#pragma once

// Whether a module's code runs each of its instructions at most once per
// run: no loop in any function, no function reaching itself through calls,
// no call through an address. Such a program ends after about as many steps
// as it has instructions, so optimising it costs more than it can save.

#include <llvm/IR/Module.h>

bool runsStraightThrough(const llvm::Module& module);

// Cuts every basic block longer than a few thousand instructions into pieces,
// each moved into a function of its own that the block calls in turn. LLVM's
// register allocator, instruction scheduler and alias queries grow faster
// than the block they work on; over pieces of bounded length the whole
// compilation stays linear in the program. Run before optimisation.
void cutLongBlocks(llvm::Module& module);
