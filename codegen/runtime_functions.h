#pragma once

// The functions outside the module that generated code calls, each with its
// one type, declared from one table: the C library, and the run-time half of
// the value model (runtime/values/), built for native and web alike. The
// generator asks for rt.textJoin, never for a name and a signature.

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Module.h>

struct Target;

// A signature as letters: v void, f float, d double, i i32, l i64, p ptr; the
// result first, then the parameters. A trailing '.' makes it variadic.
llvm::FunctionType* signatureType(const char* signature, llvm::LLVMContext& context);

struct RuntimeFunctions {
    // C library (i64 stands for size_t, long, time_t and ssize_t; the web
    // road narrows them to wasm32's widths after lowering)
    llvm::FunctionCallee printf, snprintf, puts, malloc, free, exit, rand, srand;
    llvm::FunctionCallee sqrt, pow, sin, cos, tan, log, ceil, floor, fabs, round;
    llvm::FunctionCallee getenv, system, strlen, strcpy, strcat, strcmp, toupper, tolower, atoll, strncpy, strstr;
    llvm::FunctionCallee read, fflush, atof, memcpy, fopen, fclose, fputs, fseek, ftell, fread, fwrite;
    llvm::FunctionCallee remove, rename, mkdir, rmdir, getcwd, time, localtime, strftime;
    // milliseconds; the runtimes define it on both roads
    llvm::FunctionCallee sleep;
    // the target's allocator of lists, maps and objects
    llvm::FunctionCallee allocate;

    // The value model's rules: one C definition each, used by both value
    // forms and both targets.
    llvm::FunctionCallee decimalText;   // ptr(double): "%f"
    llvm::FunctionCallee integerText;   // ptr(i64)
    llvm::FunctionCallee valueText;     // ptr(kind, payload)
    llvm::FunctionCallee valuePrint;    // void(kind, payload)
    llvm::FunctionCallee valueJoin;     // ptr(kind, payload, kind, payload)
    llvm::FunctionCallee valueCompare;  // i64(kind, payload, kind, payload): -1, 0, 1, 2 unordered
    llvm::FunctionCallee kindName;      // ptr(kind): the language's name of a kind
    llvm::FunctionCallee textJoin;      // ptr(ptr, ptr)
    llvm::FunctionCallee textLength;    // i64(ptr): characters
    llvm::FunctionCallee textFind;      // i64(ptr, ptr): character position, or -1
    llvm::FunctionCallee textPart;      // ptr(ptr, i64 start, i64 length): characters
    llvm::FunctionCallee listSort;      // ptr(list)
    // List storage in either form (runtime/values/list_storage.c).
    llvm::FunctionCallee listToPairs;   // void(list)
    llvm::FunctionCallee listPush;      // void(list, kind, payload): the slow path of an append
    llvm::FunctionCallee listReverse;   // ptr(list)
    llvm::FunctionCallee listConcat;    // ptr(list, list): a new list
    llvm::FunctionCallee listPop;       // void(list, ptr out pair)
    llvm::FunctionCallee listRemoveAt;  // void(list, i64 index)
    llvm::FunctionCallee blockAlloc;    // ptr(i64 room, i64 tag, i64 count): a new list or map block
    llvm::FunctionCallee blockReserve;  // ptr storage(ptr block, i64 words needed)
    // Texts (runtime/values/text_pieces.c); numbers read with Tamil digits understood.
    llvm::FunctionCallee textToInteger;  // i64(ptr)
    llvm::FunctionCallee textToDecimal;  // double(ptr)
    llvm::FunctionCallee textReplace;    // ptr(ptr text, ptr old, ptr with)
    llvm::FunctionCallee textSplit;      // ptr list(ptr text, ptr delimiter)
    llvm::FunctionCallee textSplitFresh;  // the same, cutting a text nothing else holds where it lies

    // Run-time errors caught across calls (runtime/native/error_handlers.c);
    // native runtime only.
    llvm::FunctionCallee setjmp, tryEnter, tryLeave, raise;

    void declare(llvm::Module& module, const Target& target);
};
