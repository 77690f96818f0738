// The web shape of a module: a frame function that draws the body once per
// browser frame, and a main that runs the logic section, opens the canvas
// and hands the frame function to the web runtime's loop.

#include <cstdio>

#include "codegen/llvm_generator.h"

namespace {

// Generates two functions that share no stack, so the logic section's variables travel through
// globals. While main is being built, keepLogicVariables copies its final slots into internal
// globals and lists them in logicVariables; bindLogicVariables then gives the frame function slots
// of its own, loaded from those globals at the start of each frame. The builder, namedValues and
// variableTypes are shared by both steps, so main must be complete before the frame is begun. The
// title and background are settled at compile time from the header, with the constants here as
// defaults.
const char* const DEFAULT_TITLE = "ஸெல்வோ தளம்";
const char* const DEFAULT_BACKGROUND = "#0B0F1B";
constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

// Null when the application has no logic section or the section has no block; callers then emit
// nothing for it.
const BlockStatement* logicBlockOf(const WebAppNode& app) {
    auto* logic = dynamic_cast<const LogicBlockNode*>(app.logic.get());
    return logic ? logic->block.get() : nullptr;
}

// A header text property written as a text literal, or the default.
std::string headerText(const WebAppNode& app, const char* key, const char* fallback) {
    // A dynamic_cast of a null pointer gives null, so a missing header and a node of another type
    // both end in the fallback.
    auto* header = dynamic_cast<const HeaderNode*>(app.header.get());
    if (!header) return fallback;
    auto found = header->properties.find(key);
    if (found == header->properties.end()) return fallback;
    auto* literal = dynamic_cast<const StringLiteral*>(found->second.get());
    return literal ? literal->text() : fallback;
}

// The header's background as a CSS colour. The parser reads a colour
// written as text into a colour literal too, so both count: a hexadecimal
// colour as written, a colour name as its #RRGGBB. Anything else, or a name
// the table does not know, keeps the default.
std::string headerBackground(const WebAppNode& app) {
    auto* header = dynamic_cast<const HeaderNode*>(app.header.get());
    if (!header) return DEFAULT_BACKGROUND;
    auto found = header->properties.find("பின்னணி");
    if (found == header->properties.end()) return DEFAULT_BACKGROUND;
    if (auto* literal = dynamic_cast<const StringLiteral*>(found->second.get())) return literal->text();
    auto* colour = dynamic_cast<const ColorExpression*>(found->second.get());
    if (!colour) return DEFAULT_BACKGROUND;
    if (colour->isHex) return colour->hexValue;
    auto named = zelvo_colors.find(colour->colourName);
    if (named == zelvo_colors.end()) return DEFAULT_BACKGROUND;
    // Room for '#', six hexadecimal digits and the terminating zero.
    char css[8];
    // Adding a half rounds to the nearest step where a plain cast would cut down: 0.5 gives 128,
    // written 80, and 1.0 gives 255, written FF.
    auto channel = [](float component) { return static_cast<unsigned>(component * 255.0f + 0.5f); };
    std::snprintf(css, sizeof css, "#%02X%02X%02X", channel(named->second.r), channel(named->second.g),
                  channel(named->second.b));
    return css;
}

}  // namespace

// The logic section's functions are generated before main, so they exist by the time main's
// statements and the frame's body are lowered.
void LLVMGenerator::buildWebShape(const WebAppNode& app) {
    if (const BlockStatement* logic = logicBlockOf(app))
        for (const auto& statement : logic->statements)
            if (auto* definition = dynamic_cast<const FunctionDefinitionStatement*>(statement.get()))
                visitFunctionDefinitionStatement(definition);
    // Main first: the frame reads the variables its logic section leaves.
    buildWebMain(app);
    buildFrameFunction(app);
}

// Emits its copies at the builder's current position, so it must be called while that is still the
// end of main's logic: after the last statement and before the loop is started.
void LLVMGenerator::keepLogicVariables(llvm::Function* main) {
    for (const auto& [name, slot] : namedValues) {
        // A slot is an alloca, usable only inside its own function; loading one left by another
        // function would make the module invalid.
        if (slot->getFunction() != main) continue;
        llvm::Type* type = slot->getAllocatedType();
        // The global takes the slot's exact type, so a variable that carries its kind is copied
        // whole, kind and payload together. The null initial value only stands until main's store
        // runs.
        auto* global = new llvm::GlobalVariable(*module, type, false, llvm::GlobalValue::InternalLinkage,
                                                llvm::Constant::getNullValue(type), "logic." + name);
        builder.CreateStore(builder.CreateLoad(type, slot, name), global);
        auto kind = variableTypes.find(name);
        logicVariables.push_back({name, global, kind == variableTypes.end() ? VarType::Auto : kind->second});
    }
}

void LLVMGenerator::bindLogicVariables(llvm::Function* frame) {
    // The names still point at main's slots, which the frame function cannot use.
    namedValues.clear();
    for (const LogicVariable& variable : logicVariables) {
        llvm::Type* type = variable.global->getValueType();
        // namedValues holds allocas, and variable access takes the load type from them, so each
        // global gets a local slot instead of being bound directly.
        llvm::AllocaInst* slot = createEntryBlockAlloca(frame, variable.name, type);
        builder.CreateStore(builder.CreateLoad(type, variable.global, variable.name), slot);
        namedValues[variable.name] = slot;
        // Restores the kind recorded in main, so the body's expressions are lowered with the same
        // knowledge of the name.
        variableTypes[variable.name] = variable.kind;
    }
}

void LLVMGenerator::buildFrameFunction(const WebAppNode& app) {
    llvm::Type* voidTy = builder.getVoidTy();
    auto* type = llvm::FunctionType::get(voidTy, false);
    llvm::Function* frame = module->getFunction("zelvo_render_frame");
    // Normally main has already declared this function to pass its address, and the body is added
    // to that declaration.
    if (!frame) frame = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "zelvo_render_frame", *module);
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "render_entry", frame));
    currentFunction = frame;
    currentFunctionName = "zelvo_render_frame";
    builder.CreateCall(webRuntime("zelvo_web_begin_frame"));
    bindLogicVariables(frame);
    widgetCounter = 0;
    llvm::Value* origin = llvm::ConstantFP::get(builder.getFloatTy(), 0.0);
    if (auto* body = dynamic_cast<const WidgetNode*>(app.body.get()))
        renderWidgetNode(body, origin, origin, nullptr, nullptr);
    else
        visitStatement(app.body.get());
    // The body may leave the builder in a block that has already ended, where the closing call and
    // the return could not be placed.
    ensureInsertableBlock();
    builder.CreateCall(webRuntime("zelvo_web_end_frame"));
    builder.CreateRetVoid();
    namedValues.clear();
}

void LLVMGenerator::buildWebMain(const WebAppNode& app) {
    llvm::Type* i32 = builder.getInt32Ty();
    auto* type = llvm::FunctionType::get(i32, false);
    llvm::Function* main = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "main", *module);
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "main_entry", main));
    currentFunction = main;
    currentFunctionName = "main";
    if (const BlockStatement* logic = logicBlockOf(app))
        for (const auto& statement : logic->statements) visitStatement(statement.get());
    ensureInsertableBlock();
    keepLogicVariables(main);

    llvm::Value* title = builder.CreateGlobalString(headerText(app, "இணைய_தலைப்பு", DEFAULT_TITLE), "app_title",
                                                    0, module.get());
    llvm::Value* background =
        builder.CreateGlobalString(headerBackground(app), "app_bg", 0, module.get());
    builder.CreateCall(webRuntime("zelvo_web_init"),
                       {title, background, builder.getInt32(kCanvasWidth), builder.getInt32(kCanvasHeight)});
    // Only a declaration for now; buildFrameFunction finds it by name and fills it in.
    // Function::Create picks another name if this one is taken, so building the frame first would
    // leave main passing an empty function to the loop.
    llvm::Function* frame = llvm::Function::Create(llvm::FunctionType::get(builder.getVoidTy(), false),
                                                   llvm::Function::ExternalLinkage, "zelvo_render_frame", *module);
    builder.CreateCall(webRuntime("zelvo_web_start_loop"), {frame});
    builder.CreateRet(builder.getInt32(0));
}
