// A web application or header met as a statement (inside a block, a function
// or a logic section): lowered into the function being generated.

#include "codegen/header_scripts.h"
#include "codegen/llvm_generator.h"
#include "codegen/widgets/widget_properties.h"

// Lowers the application in the order header, logic, body at the builder's current position, so
// names the logic section declares are in namedValues by the time the body's expressions are
// lowered. Header properties are read at compile time: visitHeaderNode turns those it can read
// into scripts stored as constant strings, which the generated program hands to the browser when
// control gets there.
void LLVMGenerator::visitWebAppNode(const WebAppNode* node) {
    if (!node) return;
    // A native program runs past an application it never reaches; reaching
    // one stops it as the browser builtins do.
    if (!target->browser) {
        // The condition is a constant true, so the check depends on nothing computed at run time.
        // No header, logic or body is lowered for such a target.
        emitRuntimeCheck(builder.getTrue(), "வலை_பிழை", "வலை_சரி",
                         "ஸெவோ-332: 'வலைதளம்' வலைதளச் செயலிக்குள் மட்டுமே கிடைக்கும்.", "err_web", "err_web_msg");
        return;
    }
    llvm::Value* zero = llvm::ConstantFP::get(builder.getFloatTy(), 0.0);
    if (auto* header = dynamic_cast<const HeaderNode*>(node->header.get()))
        visitHeaderNode(header);
    else if (auto* widget = dynamic_cast<const WidgetNode*>(node->header.get()))
        renderWidgetNode(widget, zero, zero, nullptr, nullptr);
    if (auto* logic = dynamic_cast<const LogicBlockNode*>(node->logic.get()); logic && logic->block)
        for (const auto& statement : logic->block->statements) visitStatement(statement.get());
    if (auto* body = dynamic_cast<const WidgetNode*>(node->body.get()))
        renderWidgetNode(body, zero, zero, nullptr, nullptr);
    else
        visitStatement(node->body.get());
}

void LLVMGenerator::visitHeaderNode(const HeaderNode* node) {
    if (!node) return;
    auto runScript = [&](const std::string& script, const char* name) {
        builder.CreateCall(webRuntime("emscripten_run_script"),
                           {builder.CreateGlobalString(script, name, 0, module.get())});
    };
    // Only a literal's text is known while compiling, so a title given by any other expression
    // emits no script. The icon below follows the same rule.
    if (auto* title = dynamic_cast<const StringLiteral*>(widgets::propertyValue(*node, "இணைய_தலைப்பு")))
        runScript(titleScript(title->text()), "hdr_title_js");
    if (widgets::hasProperty(*node, "பின்னணி"))
        runScript(backgroundScript(widgets::propertyValue(*node, "பின்னணி")), "hdr_bg_js");
    if (auto* icon = dynamic_cast<const StringLiteral*>(widgets::propertyValue(*node, "சின்னம்")))
        runScript(faviconScript(icon->text()), "hdr_fav_js");
    const Expression* responsive = widgets::propertyValue(*node, "ரெஸ்பான்சிவ்");
    auto isYes = [](const std::string& word) { return word == "true" || word == "மெய்"; };
    auto* flag = dynamic_cast<const BooleanLiteral*>(responsive);
    auto* name = dynamic_cast<const VariableAccess*>(responsive);
    // A yes may arrive as a boolean literal or as a bare name, which is compared by spelling and
    // not looked up as a variable. Anything else emits no call.
    if ((flag && isYes(flag->value)) || (name && isYes(name->name)))
        builder.CreateCall(webRuntime("zelvo_web_set_responsive"), {builder.getInt32(1)});
}
