#pragma once

// Whether a module's code runs each of its instructions at most once per
// run: no loop in any function, no function reaching itself through calls,
// no call through an address. Such a program ends after about as many steps
// as it has instructions, so optimising it costs more than it can save.

#include <llvm/IR/Module.h>

bool runsStraightThrough(const llvm::Module& module);
