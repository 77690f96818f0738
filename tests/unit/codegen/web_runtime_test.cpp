// The web runtime's declarations, and the C library brought to wasm32 types.

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>

#include "codegen/web_c_library.h"
#include "codegen/web_runtime_declarations.h"
#include "codegen_fixture.h"
#include "widget_source.h"

using namespace cg;

namespace {

// Types are compared by their printed form, so a row can state a signature as plain text without
// building the type.
std::string typeText(llvm::Type* type) {
    std::string text;
    llvm::raw_string_ostream out(text);
    type->print(out);
    return text;
}

std::string signatureOf(llvm::Module& module, const char* name) {
    llvm::Function* function = module.getFunction(name);
    return function ? typeText(function->getFunctionType()) : "<none>";
}

}  // namespace

// The program prints one text and uses no widgets, so the functions in the table must be declared
// whether or not they are called. The second list holds names that must stay out of such a module.
TEST(WebRuntime, EveryModuleDeclaresTheUpFrontTableAndTheDrawingGlobal) {
    TestProgram test;
    test.add(print(str("அ")));
    auto generator = test.generator();
    generator->generate();
    llvm::Module& module = *generator->module;
    struct Row {
        const char* name;
        const char* type;
    };
    const Row rows[] = {
        {"emscripten_run_script", "void (ptr)"},
        {"nvgText", "float (ptr, float, float, ptr, ptr)"},
        {"glfwCreateWindow", "ptr (i32, i32, ptr, ptr, ptr)"},
        {"zelvo_web_init", "void (ptr, ptr, i32, i32)"},
        {"zelvo_draw_text", "void (float, float, ptr, ptr, float, ptr, ptr, float)"},
        {"zelvo_draw_button", "void (float, float, float, float, float, ptr, ptr, float, i32)"},
        {"zelvo_ui_dialog_action", "i32 (i32, i32, float, float, float, float, float, float, float, float)"},
        {"zelvo_draw_slider", "void (float, float, float, float, float, float, float, ptr, ptr, ptr, ptr)"},
        {"zelvo_ui_listview_begin", "float (i32, float, float, float, float, float)"},
        {"zelvo_ui_get_named_state", "i32 (ptr, i32)"},
        {"zelvo_malloc", "ptr (i64)"},
        {"zelvo_free", "void (ptr)"},
    };
    for (const Row& row : rows) EXPECT_EQ(signatureOf(module, row.name), row.type) << row.name;
    // Declared on use only.
    for (const char* name : {"zelvo_register_anchor", "zelvo_draw_image", "zelvo_ui_listview_h_end",
                             "zelvo_web_set_responsive", "zelvo_ui_fetch_advanced"})
        EXPECT_EQ(module.getFunction(name), nullptr) << name;
    // The second argument lets the lookup return globals with internal linkage; without it the
    // result would be null even when g_vg exists.
    llvm::GlobalVariable* vg = module.getGlobalVariable("g_vg", true);
    ASSERT_NE(vg, nullptr);
    EXPECT_TRUE(vg->hasInternalLinkage());
    EXPECT_FALSE(vg->isConstant());
    EXPECT_TRUE(vg->getInitializer()->isNullValue());
    // verifyModule returns true for a broken module, hence the EXPECT_FALSE.
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
}

// The signatures are asked for by name, with a context and no module, so this covers the functions
// that a small program would not declare.
TEST(WebRuntime, OnUseFunctionsHaveTheirOneSignature) {
    llvm::LLVMContext context;
    struct Row {
        const char* name;
        const char* type;
    };
    const Row rows[] = {
        {"zelvo_register_anchor", "void (ptr, float)"},
        {"zelvo_open_url", "void (ptr, i32)"},
        {"zelvo_draw_image", "void (float, float, float, float, float, ptr)"},
        {"zelvo_ui_input_overlay_named",
         "void (ptr, float, float, float, float, ptr, ptr, ptr, float, float, i32, i32)"},
        {"zelvo_ui_listview_h_end", "void (i32, float, float, float, float, float, i32, i32, float)"},
        {"zelvo_ui_fetch_advanced", "void (ptr, ptr, ptr, ptr, ptr, i32, ptr, ptr)"},
        {"zelvo_file_write", "i64 (ptr, ptr, i32)"},
    };
    for (const Row& row : rows) {
        llvm::FunctionType* type = webRuntimeSignature(row.name, context);
        ASSERT_NE(type, nullptr) << row.name;
        EXPECT_EQ(typeText(type), row.type) << row.name;
    }
    // An unknown name gives null and not some default type, so a caller can tell that there is no
    // such function.
    EXPECT_EQ(webRuntimeSignature("zelvo_not_a_function", context), nullptr);
}

TEST(WebRuntime, WebBuildDeclaresTheAllocatorOnceAndTheGlobalOnce) {
    TestProgram test;
    test.add(declare("பெயர்", bin(str("அ"), "+", str("ஆ"))));
    auto generator = test.generator(kWebTarget);
    generator->generate();
    llvm::Module& module = *generator->module;
    EXPECT_EQ(signatureOf(module, "zelvo_malloc"), "ptr (i64)");
    // The setup is called once more on a module that is already generated, and it must find the
    // existing global instead of adding one.
    generator->setupWebUIRuntime();
    int globals = 0;
    // LLVM renames a second global of the same name by adding a suffix, so the count goes by
    // prefix; looking up the exact name would miss the duplicate.
    for (llvm::GlobalVariable& global : module.globals())
        if (global.getName().starts_with("g_vg")) ++globals;
    EXPECT_EQ(globals, 1);
}

// On wasm32 size_t, long and time_t are 32-bit: the declarations take the
// target's types and every call converts at the boundary.
TEST(WebRuntime, CLibraryTakesTheTargetTypesOnWasm32) {
    llvm::LLVMContext context;
    llvm::Module module("m", context);
    llvm::IRBuilder<> b(context);
    // The declarations start out with 64-bit sizes and times, as a 64-bit host has them, and the
    // adaptation has to narrow them.
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Type* ptr = b.getPtrTy();
    llvm::FunctionCallee strlen = module.getOrInsertFunction("strlen", i64, ptr);
    llvm::FunctionCallee snprintf =
        module.getOrInsertFunction("snprintf", llvm::FunctionType::get(b.getInt32Ty(), {ptr, i64, ptr}, true));
    llvm::FunctionCallee time = module.getOrInsertFunction("time", i64, ptr);
    llvm::FunctionCallee atoll = module.getOrInsertFunction("atoll", i64, ptr);
    auto* user = llvm::Function::Create(llvm::FunctionType::get(i64, {ptr}, false),
                                        llvm::Function::ExternalLinkage, "user", module);
    b.SetInsertPoint(llvm::BasicBlock::Create(context, "entry", user));
    // The length goes on into snprintf as its size, so one value crosses the boundary twice:
    // widened after strlen, then narrowed again for the next call.
    llvm::Value* length = b.CreateCall(strlen, {user->getArg(0)});
    b.CreateCall(snprintf, {user->getArg(0), length, user->getArg(0), b.getInt64(7),
                            llvm::ConstantFP::get(b.getDoubleTy(), 1.5)});
    llvm::Value* now = b.CreateCall(time, {llvm::ConstantPointerNull::get(b.getPtrTy())});
    llvm::Value* number = b.CreateCall(atoll, {user->getArg(0)});
    // The sum needs i64 operands, so the narrowed results of strlen and time have to be widened
    // before they get here.
    b.CreateRet(b.CreateAdd(b.CreateAdd(length, now), number));
    // An address taken names the real function.
    new llvm::GlobalVariable(module, b.getPtrTy(), true, llvm::GlobalValue::ExternalLinkage,
                             llvm::cast<llvm::Function>(strlen.getCallee()), "strlen_address");

    adaptCLibraryToWasm32(module);
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    EXPECT_EQ(signatureOf(module, "strlen"), "i32 (ptr)");
    EXPECT_EQ(signatureOf(module, "snprintf"), "i32 (ptr, i32, ptr, ...)");
    EXPECT_EQ(signatureOf(module, "time"), "i32 (ptr)");
    EXPECT_EQ(signatureOf(module, "atoll"), "i64 (ptr)");  // long long stays 64-bit
    // No function may be left under a name ending in ".host" once the calls and addresses have
    // moved to the new declarations.
    for (llvm::Function& function : module)
        EXPECT_FALSE(function.getName().ends_with(".host")) << function.getName().str();
    // A function's type is fixed when it is created, so the narrowed strlen is a new function. The
    // stored address must follow it, which is why strlen is looked up again by name.
    auto* address = module.getGlobalVariable("strlen_address");
    EXPECT_EQ(address->getInitializer(), module.getFunction("strlen"));
    // A length comes back unsigned, a time signed.
    std::string ir;
    llvm::raw_string_ostream out(ir);
    user->print(out);
    // The extension matters at the top bit. A length of 0x80000000 must become 2147483648, which a
    // signed extension would make negative; a time of -1, the error result, must stay -1 and not
    // become 4294967295.
    EXPECT_NE(ir.find("zext i32"), std::string::npos) << ir;
    EXPECT_NE(ir.find("sext i32"), std::string::npos) << ir;
    // The format string tells snprintf how wide a variadic argument is, so narrowing the 7 would
    // make it read the wrong bytes.
    EXPECT_NE(ir.find("i64 7"), std::string::npos) << "variadic arguments pass unchanged: " << ir;
}

// This takes a whole program from source to an object file, then looks at the module that was
// emitted. strlen must have its 32-bit result there, while zelvo_alloc keeps its i64 size.
TEST(WebRuntime, WebProgramBecomesAWasmObject) {
    auto generated = generateWeb(webProgram("உரை(\"வணக்கம்\")", "        அச்சிடு(நீளம்(\"அஆ\"))\n"));
    std::string path = ::testing::TempDir() + "zelvo_web_program.o";
    ASSERT_TRUE(generated->generator->emitObjectFile(path, "wasm32-unknown-emscripten"));
    llvm::Module& module = generated->module();
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    EXPECT_EQ(signatureOf(module, "strlen"), "i32 (ptr)");
    // Memory comes from the page's runtime, which gives it back after each frame.
    EXPECT_EQ(module.getFunction("malloc"), nullptr);
    EXPECT_EQ(signatureOf(module, "zelvo_alloc"), "ptr (i64)");
    std::remove(path.c_str());
}
