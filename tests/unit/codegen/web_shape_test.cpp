// A program with a web application becomes a frame function and a web main.

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>

#include "codegen_fixture.h"

using namespace cg;

namespace {

// A null header or logic is allowed and gives an application without that part.
std::unique_ptr<WebAppNode> webApp(StatementPtr header, StatementPtr logic) {
    return std::make_unique<WebAppNode>("app", nullptr, std::move(header), nullptr, std::move(logic));
}

// The flag also finds globals with internal or private linkage. getAsCString drops the closing
// NUL, so the result compares with a plain string.
std::string globalText(llvm::Module& module, const char* name) {
    auto* global = module.getGlobalVariable(name, true);
    if (!global) return "<none>";
    auto* data = llvm::cast<llvm::ConstantDataArray>(global->getInitializer());
    return data->getAsCString().str();
}

}  // namespace

TEST(WebShape, FrameFunctionAndWebMainFromTheFirstApplication) {
    TestProgram test;
    PropertyMap properties;
    // After C++ unescaping, the literal holds a backslash before each inner quote. The title
    // global must hold the quotes alone.
    properties["இணைய_தலைப்பு"] = str("என் \\\"தளம்\\\"");
    properties["பின்னணி"] = expr<ColorExpression>(1, "நீலம்", false);
    auto header = std::make_unique<HeaderNode>("தலைமை", std::move(properties), StatementList{}, ScreenConfig{});
    auto logic = std::make_unique<BlockStatement>();
    logic->statements.push_back(statement(assign("எண்ணிக்கை", num("1"))));
    // This print stands outside the application and must not reach the web module.
    test.add(print(str("இது குறியீடு ஆகாது")));
    test.add(webApp(std::move(header), std::make_unique<LogicBlockNode>(std::move(logic))));
    // A second application with no parts comes after the first; the title and colour checked below
    // must still be those of the first.
    test.add(webApp(nullptr, nullptr));
    auto generator = test.generator(kWebTarget);
    generator->generate();
    llvm::Module& module = *generator->module;
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    llvm::Function* main = module.getFunction("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->arg_size(), 0u);
    ASSERT_NE(module.getFunction("zelvo_render_frame"), nullptr);
    EXPECT_EQ(globalText(module, "app_title"), "என் \"தளம்\"");
    // A colour name starts the page in its colour.
    EXPECT_EQ(globalText(module, "app_bg"), "#0000FF");
    EXPECT_NE(module.getFunction("zelvo_web_start_loop"), nullptr);
    // Top-level statements outside the application produce no code.
    for (llvm::User* user : module.getFunction("printf")->users())
        EXPECT_TRUE(llvm::cast<llvm::Instruction>(user)->getFunction()->getName().starts_with("__tamil_"));
}
