// The list methods, chosen by name before any structure method. A value
// known to be a structure keeps its own method of the same name.

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "codegen/structure_layout.h"

namespace {

using namespace listblocks;

enum class ListMethod { Concat, Append, Pop, Length, Reverse, Sort };

// Ties a source name to its operation; several names may share one, as the two for Pop do.
struct ListMethodName {
    const char* name;
    ListMethod method;
};

const ListMethodName LIST_METHODS[] = {
    {"இணை", ListMethod::Concat},   {"சேர்", ListMethod::Append},         {"பாப்", ListMethod::Pop},
    {"கடைசி_நீக்கு", ListMethod::Pop}, {"நீளம்", ListMethod::Length},         {"தலைகீழ்", ListMethod::Reverse},
    {"வரிசைப்படுத்து", ListMethod::Sort},
};

// The pointer refers into the constant table, so it stays valid; null means the name is no list
// method.
const ListMethodName* findListMethod(const std::string& name) {
    for (const ListMethodName& row : LIST_METHODS)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

// A true return means the name was handled here, even when result stays null; false sends the
// caller on to the structure methods.
bool LLVMGenerator::lowerListMethod(const CallExpression& call, const GetExpression& callee, llvm::Value* receiver,
                                    const std::string& method, llvm::Value*& result) {
    const ListMethodName* found = findListMethod(method);
    if (!found) return false;
    const Expression* object = callee.object.get();
    // Giving way needs both a known structure name and a method found for it. Otherwise the call
    // goes on as a list method.
    if (heldKindOf(object) == HeldKind::Structure) {
        std::string structure = knownStructureOf(object);
        if (!structure.empty() && !findMethodStructHelper(structure, method, structDefinitions).empty()) return false;
    }
    ListMethod kind = found->method;
    // Checked before anything is emitted, and it guarantees that arguments[0] exists in the two
    // cases below.
    if ((kind == ListMethod::Concat || kind == ListMethod::Append) && call.arguments.size() != 1)
        பிழை("ஸெவோ-331", call.line, "'." + method + "()' 1 argument மட்டுமே ஏற்கும்.");
    result = nullptr;
    if (!receiver) return true;
    // Length is handled before requireBlock because maps and texts have a length too; the strict
    // flag turns other values into the run-time error.
    if (kind == ListMethod::Length) {
        result = lengthOf(receiver, object, call.line, true);
        return true;
    }
    // The list check on the receiver is emitted before the argument is evaluated, so a wrong
    // receiver fails first.
    llvm::Value* list = requireBlock(receiver, object, valuemodel::kList, call.line);
    switch (kind) {
        case ListMethod::Concat: {
            const Expression* argument = call.arguments[0].get();
            // A line of 0 counts as unset, and the call's line is reported instead.
            int line = argument->line ? argument->line : call.line;
            llvm::Value* value = visitExpression(argument);
            if (!value) பிழை("ஸெவோ-303", line, "பட்டியல் எதிர்பார்க்கப்பட்டது");
            llvm::Value* other = requireBlock(value, argument, valuemodel::kList, line);
            result = builder.CreateCall(rt.listConcat, {list, other}, "joined");
            break;
        }
        case ListMethod::Append: {
            llvm::Value* value = visitExpression(call.arguments[0].get());
            if (value) {
                // The push helper takes kind and payload as separate words, so a plain value is
                // first made a pair.
                value = toValue(value, call.arguments[0].get());
                // Looked up by name, so emitListHelpers must already have put the helper into this
                // module.
                builder.CreateCall(module->getFunction(kListPush), {list, kindOf(value), payloadOf(value)});
            }
            // Append changes the list in place; as an expression it is the integer 0, not the
            // list.
            result = builder.getInt64(0);
            break;
        }
        case ListMethod::Pop:
            result = popElement(list);
            break;
        case ListMethod::Reverse:
            result = builder.CreateCall(rt.listReverse, {list}, "reversed");
            break;
        case ListMethod::Sort:
            result = builder.CreateCall(rt.listSort, {list}, "sorted");
            break;
        // Already answered above; the case keeps the switch complete over the enum.
        case ListMethod::Length: break;
    }
    return true;
}
