// Member reads and writes. Decided at compile time, in this order: the named
// interface state, the fields of a date-time record, a property of a
// structure (the object's known structure first, then the first structure by
// name that has the property), and the count of a list or map.

#include <functional>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"
#include "codegen/structure_layout.h"
#include "parser/expression_copy.h"

namespace {

// Emits the LLVM code that reads or writes a member of an object. How the object is held steers
// the work: for a plain pointer the structure is picked while compiling, while a value that
// carries its kind gets a chain of run-time comparisons, one arm per structure with that property,
// meeting in a done block. Both routes end in readProperty or writeProperty, which find the
// field's position through structDefinitions and check for null before touching memory. Where no
// member fits, the read paths emit a run-time error and still hand back a value, so the
// surrounding expression can be built.
const char* const kNamedStateObject = "காட்சி_நிலை";
const char* const kNoObject = "ஸெவோ-313: வெற்றுப் பொருளின் பண்பை அணுக முடியாது!";
const char* const kNoMember = "ஸெவோ-303: இந்த மதிப்புக்கு அந்தப் பண்பு இல்லை (Type Mismatch)!";

// Each row gives a member name, its position in the record and the amount added on reading, in the
// order of the C struct tm. A stored month of 0 reads as 1 and a stored year of 124 as 2024; the
// weekday stays counted from 0.
const DateTimeField DATE_TIME_FIELDS[] = {
    {"வினாடி", 0, 0}, {"நிமிடம்", 1, 0}, {"மணி", 2, 0},       {"நாள்", 3, 0},
    {"மாதம்", 4, 1},  {"ஆண்டு", 5, 1900}, {"வாரநாள்", 6, 0},
};

// The result points into the constant table, so it stays valid and nobody frees it. Null means the
// name is no date member.
const DateTimeField* dateTimeField(const std::string& member) {
    for (const DateTimeField& row : DATE_TIME_FIELDS)
        if (member == row.member) return &row;
    return nullptr;
}

// Only the bare name counts, and no variable table is asked, so the name is taken for the
// interface state even where a variable shares it.
bool isNamedStateObject(const Expression* object) {
    auto* access = dynamic_cast<const VariableAccess*>(object);
    return access && access->name == kNamedStateObject;
}

// States that start hidden: dialogs and every review but the first.
int namedStateDefault(const std::string& name) {
    if (name == "userbox" || name == "alrtbox" || name == "add_task_modal") return 0;
    if (name.find("modal") != std::string::npos) return 0;
    // The search matches anywhere in the name, so "review_2" and "review_12" give 0, while exactly
    // "review_1" falls through to 1.
    if (name.find("review_") != std::string::npos && name != "review_1") return 0;
    return 1;
}

}  // namespace

// A value with no such member: the integer 0 (a variable holding no object
// yet) is error 313, anything else 303; both by the try protocol.
void LLVMGenerator::reportNoMember(llvm::Value* value) {
    // Both halves are needed: the number 5 has the integer kind but is no missing object, and
    // another kind may carry a payload of 0.
    llvm::Value* none = builder.CreateAnd(builder.CreateICmpEQ(kindOf(value), builder.getInt64(valuemodel::kInteger)),
                                          builder.CreateICmpEQ(payloadOf(value), builder.getInt64(0)));
    emitRuntimeCheck(none, "வெற்றுப்_பொருள்", "பொருள்_உள்ளது", kNoObject, "err_null_obj", "err_null_obj_msg");
    // The condition is constantly true, so whatever passed the check above fails here. The order
    // matters: placed first, this would hide error 313.
    emitRuntimeCheck(builder.getTrue(), "வகை_பிழை", "வகை_சரி", kNoMember, "err_member", "err_member_msg");
}

// A property of no object (a variable still holding 0) stops the program
// with a message instead of reading address 0.
void LLVMGenerator::requireObject(llvm::Value* object) {
    emitRuntimeCheck(builder.CreateIsNull(object, "obj_null"), "வெற்றுப்_பொருள்", "பொருள்_உள்ளது",
                     kNoObject, "err_null_obj", "err_null_obj_msg");
}

// The result's type depends on the path: a one-bit truth for a named state, a 64-bit integer for a
// date field, the declared type for a property, and a kind-carrying value where the object carried
// one. It is null when get is null or its object yields no value.
llvm::Value* LLVMGenerator::visitGetExpression(const GetExpression* get) {
    if (!get) return nullptr;
    const std::string& member = get->member.value;
    llvm::Type* i32 = builder.getInt32Ty();
    llvm::Type* ptr = builder.getPtrTy();
    // Tested before the object is visited, because the state's name is not lowered as an
    // expression at all.
    if (isNamedStateObject(get->object.get())) {
        requireWebBuiltin(get->line, std::string(kNamedStateObject) + "." + member);
        llvm::Value* name = builder.CreateGlobalString(member, "state_name_" + member, 0, module.get());
        llvm::FunctionCallee read = module->getOrInsertFunction("zelvo_ui_get_named_state", i32, ptr, i32);
        llvm::Value* state = builder.CreateCall(read, {name, builder.getInt32(namedStateDefault(member))});
        return builder.CreateICmpNE(state, builder.getInt32(0), "state_bool");
    }

    llvm::Value* object = visitExpression(get->object.get());
    if (!object) return nullptr;
    if (isValue(object)) return memberOfValue(object, get);
    // Other pointers wait until the end of the method for their length, because a structure may
    // have a property of this very name, and that one goes first.
    if (member == "நீளம்" && (!object->getType()->isPointerTy() || heldKindOf(get->object.get()) == HeldKind::Text))
        return lengthOf(object, get->object.get(), get->line, true);
    if (!object->getType()->isPointerTy()) {
        // A number has no members: the run-time error, by the try protocol.
        reportNoMember(toValue(object));
        // The error is already emitted; this constant only gives the caller an operand to go on
        // with.
        return builder.getInt64(0);
    }

    if (const DateTimeField* dateField = dateTimeField(member)) return readDateField(object, *dateField);
    std::string structure = knownStructureOf(get->object.get());
    // Two structures may share a property name at different positions, so the known one must be
    // tried before the search through all of them.
    if (!structure.empty())
        if (llvm::Value* value = readProperty(object, structure, member)) return value;
    for (const auto& entry : structDefinitions)
        if (llvm::Value* value = readProperty(object, entry.first, member)) return value;
    if (member == "நீளம்") return lengthOf(object, get->object.get(), get->line, true);
    reportNoMember(makeValue(valuemodel::kText, builder.getInt64(1)));
    return builder.getInt64(0);
}

llvm::Value* LLVMGenerator::readDateField(llvm::Value* record, const DateTimeField& field) {
    llvm::Type* i32 = builder.getInt32Ty();
    // Nine 32-bit integers without packing, so a row's field number is directly the index into the
    // record.
    auto* type = llvm::StructType::get(context, std::vector<llvm::Type*>(9, i32), false);
    llvm::Value* address = builder.CreateStructGEP(type, record, field.field, "tm_field_ptr");
    llvm::Value* value = builder.CreateSExt(builder.CreateLoad(i32, address, "tm_val"), builder.getInt64Ty());
    if (field.adjustment) value = builder.CreateAdd(value, builder.getInt64(field.adjustment));
    return value;
}

// Property `member` of an object of structure `structure`, or null when the
// structure has none.
llvm::Value* LLVMGenerator::readProperty(llvm::Value* object, const std::string& structure,
                                         const std::string& member) {
    std::vector<StructPropertyInfo> properties = getStructPropertiesHelper(structure, structDefinitions, context, builder);
    // The structure type below is built from this same list, so a position in the list is also the
    // field number.
    int at = propertyIndex(properties, member);
    if (at < 0) return nullptr;
    llvm::StructType* type = structureType(structure, properties, context);
    // Comes after the search, so a structure without the property leaves no check behind, and
    // before the load, which would otherwise read through a null pointer.
    requireObject(object);
    llvm::Value* address = builder.CreateStructGEP(type, object, static_cast<unsigned>(at), "prop_" + member);
    return builder.CreateLoad(properties[at].type, address, member);
}

// A member of a value that carries its kind: the kind names the structure
// (or says list, map, text or date), so the member is found at run time
// among the structures that have it; anything else is the run-time error.
llvm::Value* LLVMGenerator::memberOfValue(llvm::Value* value, const GetExpression* get) {
    const std::string& member = get->member.value;
    if (member == "நீளம்") return lengthOf(value, get->object.get(), get->line, true);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    // The arms finish in different blocks, and a read may open further ones, so the result passes
    // through memory rather than a phi that would have to name each last block.
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "member_res", valueType());
    auto* done = llvm::BasicBlock::Create(context, "member_done", function);
    llvm::Value* kind = kindOf(value);
    // Converted for every kind, even when the payload is a plain number; that does no harm, since
    // only an arm whose kind matched reads through it.
    llvm::Value* object = builder.CreateIntToPtr(payloadOf(value), builder.getPtrTy());
    // Emits one link of the chain: compare the kind, read and jump to done on a match, else go on.
    // It leaves the builder in the next block, so successive calls form an if, else-if sequence.
    auto tryCase = [&](int64_t caseKind, const std::function<llvm::Value*()>& read) {
        auto* match = llvm::BasicBlock::Create(context, "member_kind", function);
        auto* next = llvm::BasicBlock::Create(context, "member_next", function);
        builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(caseKind)), match, next);
        builder.SetInsertPoint(match);
        // Fields differ in type, so each is wrapped as a kind-carrying value to fit the one result
        // slot.
        builder.CreateStore(toValue(read()), result);
        builder.CreateBr(done);
        builder.SetInsertPoint(next);
    };
    // Here the kind separates a date from a structure, so a name that both have gets an arm for
    // each.
    if (const DateTimeField* dateField = dateTimeField(member))
        tryCase(valuemodel::kDate, [&] { return readDateField(object, *dateField); });
    for (const auto& entry : structDefinitions) {
        std::vector<StructPropertyInfo> properties =
            getStructPropertiesHelper(entry.first, structDefinitions, context, builder);
        if (propertyIndex(properties, member) < 0) continue;
        // The property was just found, so readProperty cannot return null here.
        tryCase(structureKind(entry.first), [&] { return readProperty(object, entry.first, member); });
    }
    // The builder stands in the last next block, reached when no kind matched.
    reportNoMember(value);
    // If the error path left the block open, it needs a terminator, and the slot needs a value
    // before done loads it.
    if (blockIsOpen()) {
        builder.CreateStore(makeValue(valuemodel::kInteger, builder.getInt64(0)), result);
        builder.CreateBr(done);
    }
    builder.SetInsertPoint(done);
    return builder.CreateLoad(valueType(), result, member);
}

// Returns the assigned value as it was before any conversion for the field, so an assignment can
// itself be used as an expression.
llvm::Value* LLVMGenerator::visitSetMemberExpression(const SetMemberExpression* set) {
    if (!set) return nullptr;
    const std::string& member = set->member.value;
    llvm::Type* i32 = builder.getInt32Ty();
    llvm::Type* ptr = builder.getPtrTy();
    if (isNamedStateObject(set->object.get())) {
        requireWebBuiltin(set->line, std::string(kNamedStateObject) + "." + member);
        llvm::Value* value = assignedValue(set->value.get(), set->line);
        llvm::Type* type = value->getType();
        llvm::Value* state;
        // Widened with zeros, so a true bit becomes 1; sign extension would make it -1. Wider
        // integers keep their low 32 bits.
        if (type->isIntegerTy(1) || (type->isIntegerTy() && type->getIntegerBitWidth() < 32))
            state = builder.CreateZExt(value, i32);
        else if (type->isIntegerTy())
            state = builder.CreateTrunc(value, i32);
        else if (type->isFloatingPointTy())
            state = builder.CreateFPToSI(value, i32);
        else
            பிழை("ஸெவோ-303", set->line, "");
        llvm::Value* name = builder.CreateGlobalString(member, "state_name_" + member, 0, module.get());
        llvm::FunctionCallee write =
            module->getOrInsertFunction("zelvo_ui_set_named_state", builder.getVoidTy(), ptr, i32);
        builder.CreateCall(write, {name, state});
        return value;
    }

    llvm::Value* object = visitExpression(set->object.get());
    // Must exist before the value is lowered: it binds the object already worked out to a hidden
    // name, so a value that reads the target back need not work the object out again.
    TargetPart reread(*this, kTargetObjectName, set->object.get(), object);
    llvm::Value* value = assignedValue(set->value.get(), set->line);
    if (!object) return nullptr;
    const Expression* source = set->value.get();
    if (isValue(object)) {
        setMemberOfValue(object, member, value, source);
        return value;
    }
    if (!object->getType()->isPointerTy()) {
        reportNoMember(toValue(object));
        return value;
    }
    std::string structure = knownStructureOf(set->object.get());
    // A false answer means the structure lacks the property and nothing was stored, so the search
    // may go on; the first success ends it.
    if (!structure.empty() && writeProperty(object, structure, member, value, source, set->line)) return value;
    for (const auto& entry : structDefinitions)
        if (writeProperty(object, entry.first, member, value, source, set->line)) return value;
    return value;
}

// Converts into the property's own type, so nothing lands past the field.
bool LLVMGenerator::writeProperty(llvm::Value* object, const std::string& structure, const std::string& member,
                                  llvm::Value* value, const Expression* source, int line) {
    std::vector<StructPropertyInfo> properties = getStructPropertiesHelper(structure, structDefinitions, context, builder);
    int at = propertyIndex(properties, member);
    if (at < 0) return false;
    llvm::StructType* type = structureType(structure, properties, context);
    // The null check runs before the conversion and the store, so a missing object is reported
    // first.
    requireObject(object);
    llvm::Value* address = builder.CreateStructGEP(type, object, static_cast<unsigned>(at), "prop_" + member);
    builder.CreateStore(convertForStore(value, properties[at].type, line, source), address);
    return true;
}

// The writing counterpart of memberOfValue, with arms for structures only. A date, list or map
// matches none of them and ends at the run-time error.
void LLVMGenerator::setMemberOfValue(llvm::Value* target, const std::string& member, llvm::Value* value,
                                     const Expression* source) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* done = llvm::BasicBlock::Create(context, "set_member_done", function);
    llvm::Value* kind = kindOf(target);
    llvm::Value* object = builder.CreateIntToPtr(payloadOf(target), builder.getPtrTy());
    // Wrapped once, before the first branch, so the result is usable in every arm; a value made
    // inside one arm would not be defined in the others.
    value = toValue(value, source);
    for (const auto& entry : structDefinitions) {
        std::vector<StructPropertyInfo> properties =
            getStructPropertiesHelper(entry.first, structDefinitions, context, builder);
        if (propertyIndex(properties, member) < 0) continue;
        auto* match = llvm::BasicBlock::Create(context, "set_member_kind", function);
        auto* next = llvm::BasicBlock::Create(context, "set_member_next", function);
        builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(structureKind(entry.first))), match, next);
        builder.SetInsertPoint(match);
        writeProperty(object, entry.first, member, value, source, 0);
        builder.CreateBr(done);
        builder.SetInsertPoint(next);
    }
    // Reached when no structure's kind matched, or directly when no structure has the property.
    reportNoMember(target);
    if (blockIsOpen()) builder.CreateBr(done);
    // The caller goes on emitting from here, whichever arm made the store.
    builder.SetInsertPoint(done);
}
