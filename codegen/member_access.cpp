// Member reads and writes. Decided at compile time, in this order: the named
// interface state, the fields of a date-time record, a property of a
// structure (the object's known structure first, then the first structure by
// name that has the property), and the count of a list or map.

#include "codegen/llvm_generator.h"
#include "codegen/structure_layout.h"

namespace {

const char* const kNamedStateObject = "காட்சி_நிலை";

struct DateTimeField {
    const char* member;
    unsigned field;
    int adjustment;
};

const DateTimeField DATE_TIME_FIELDS[] = {
    {"வினாடி", 0, 0}, {"நிமிடம்", 1, 0}, {"மணி", 2, 0},       {"நாள்", 3, 0},
    {"மாதம்", 4, 1},  {"ஆண்டு", 5, 1900}, {"வாரநாள்", 6, 0},
};

const DateTimeField* dateTimeField(const std::string& member) {
    for (const DateTimeField& row : DATE_TIME_FIELDS)
        if (member == row.member) return &row;
    return nullptr;
}

bool isNamedStateObject(const Expression* object) {
    auto* access = dynamic_cast<const VariableAccess*>(object);
    return access && access->name == kNamedStateObject;
}

// States that start hidden: dialogs and every review but the first.
int namedStateDefault(const std::string& name) {
    if (name == "userbox" || name == "alrtbox" || name == "add_task_modal") return 0;
    if (name.find("modal") != std::string::npos) return 0;
    if (name.find("review_") != std::string::npos && name != "review_1") return 0;
    return 1;
}

}  // namespace

// A property of no object (a variable still holding 0) stops the program
// with a message instead of reading address 0.
void LLVMGenerator::requireObject(llvm::Value* object) {
    emitRuntimeCheck(builder.CreateIsNull(object, "obj_null"), "வெற்றுப்_பொருள்", "பொருள்_உள்ளது",
                     "ஸெவோ-313: வெற்றுப் பொருளின் பண்பை அணுக முடியாது!", "err_null_obj", "err_null_obj_msg");
}

llvm::Value* LLVMGenerator::visitGetExpression(const GetExpression* get) {
    if (!get) return nullptr;
    const std::string& member = get->member.value;
    llvm::Type* i32 = builder.getInt32Ty();
    llvm::Type* ptr = builder.getPtrTy();
    if (isNamedStateObject(get->object.get())) {
        llvm::Value* name = builder.CreateGlobalString(member, "state_name_" + member, 0, module.get());
        llvm::FunctionCallee read = module->getOrInsertFunction("zelvo_ui_get_named_state", i32, ptr, i32);
        llvm::Value* state = builder.CreateCall(read, {name, builder.getInt32(namedStateDefault(member))});
        return builder.CreateICmpNE(state, builder.getInt32(0), "state_bool");
    }

    llvm::Value* value = visitExpression(get->object.get());
    if (!value) return nullptr;
    llvm::Value* object = value;
    if (object->getType()->isIntegerTy())
        object = builder.CreateIntToPtr(builder.CreateSExtOrTrunc(object, builder.getInt64Ty()), ptr);
    const DateTimeField* dateField = dateTimeField(member);
    std::string structure = knownStructureOf(get->object.get());
    if (!object->getType()->isPointerTy()) {
        // A decimal has no memory to read a member from.
        if (dateField || !structure.empty() || member == "நீளம்") பிழை("ஸெவோ-303", get->line, "");
        return value;
    }

    if (dateField) {
        auto* record = llvm::StructType::get(context, std::vector<llvm::Type*>(9, i32), false);
        llvm::Value* address = builder.CreateStructGEP(record, object, dateField->field, "tm_field_ptr");
        llvm::Value* value = builder.CreateSExt(builder.CreateLoad(i32, address, "tm_val"), builder.getInt64Ty());
        if (dateField->adjustment) value = builder.CreateAdd(value, builder.getInt64(dateField->adjustment));
        return value;
    }

    auto readProperty = [&](const std::string& name) -> llvm::Value* {
        std::vector<StructPropertyInfo> properties = getStructPropertiesHelper(name, structDefinitions, context, builder);
        int at = propertyIndex(properties, member);
        if (at < 0) return nullptr;
        llvm::StructType* type = structureType(name, properties, context);
        requireObject(object);
        llvm::Value* address = builder.CreateStructGEP(type, object, static_cast<unsigned>(at), "prop_" + member);
        return builder.CreateLoad(properties[at].type, address, member);
    };
    if (!structure.empty())
        if (llvm::Value* value = readProperty(structure)) return value;
    for (const auto& entry : structDefinitions)
        if (llvm::Value* value = readProperty(entry.first)) return value;

    if (member == "நீளம்") {
        llvm::Value* count = builder.CreateGEP(builder.getInt64Ty(), object, builder.getInt64(0), "len_ptr");
        return builder.CreateLoad(builder.getInt64Ty(), count, "list_len");
    }
    // The value as it was: an integer stays a number, not an address to print.
    return value;
}

llvm::Value* LLVMGenerator::visitSetMemberExpression(const SetMemberExpression* set) {
    if (!set) return nullptr;
    const std::string& member = set->member.value;
    llvm::Type* i32 = builder.getInt32Ty();
    llvm::Type* ptr = builder.getPtrTy();
    if (isNamedStateObject(set->object.get())) {
        llvm::Value* value = visitExpression(set->value.get());
        if (!value) return nullptr;
        llvm::Type* type = value->getType();
        llvm::Value* state;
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
    llvm::Value* value = visitExpression(set->value.get());
    if (!object || !value) return nullptr;
    if (object->getType()->isIntegerTy())
        object = builder.CreateIntToPtr(builder.CreateSExtOrTrunc(object, builder.getInt64Ty()), ptr);
    if (!object->getType()->isPointerTy()) பிழை("ஸெவோ-303", set->line, "");

    // Converts into the property's own type, so nothing lands past the field.
    auto storeStructProperty = [&](const std::string& name) {
        std::vector<StructPropertyInfo> properties = getStructPropertiesHelper(name, structDefinitions, context, builder);
        int at = propertyIndex(properties, member);
        if (at < 0) return false;
        llvm::StructType* type = structureType(name, properties, context);
        requireObject(object);
        llvm::Value* address = builder.CreateStructGEP(type, object, static_cast<unsigned>(at), "prop_" + member);
        value = convertForStore(value, properties[at].type, set->line);
        builder.CreateStore(value, address);
        return true;
    };
    std::string structure = knownStructureOf(set->object.get());
    if (!structure.empty() && storeStructProperty(structure)) return value;
    for (const auto& entry : structDefinitions)
        if (storeStructProperty(entry.first)) return value;
    return value;
}
