// The browser builtins as the generator lowers them: the arguments each
// runtime call receives in a web module, the calls it leaves out, and the
// coded error every alias gives in a program that is not a web application.

#include <gtest/gtest.h>

#include <functional>

#include <llvm/IR/Verifier.h>

#include "codegen/builtin_registry.h"
#include "codegen_fixture.h"
#include "ir_calls.h"

using namespace cg;
using namespace ircalls;

namespace {

template <typename... Arguments>
ExpressionPtr call(const std::string& name, Arguments... arguments) {
    return expr<CallExpression>(2, var(name), items(std::move(arguments)...));
}

// An argument given by name, which the lowering matches by that name and not by its place in the
// call.
ExpressionPtr named(const std::string& name, ExpressionPtr value) {
    return expr<NamedArgumentExpression>(1, name, std::move(value));
}

// A web module of the one statement, verified.
std::unique_ptr<LLVMGenerator> webModuleOf(ExpressionPtr expression) {
    // The returned generator owns the module, so the caller must hold on to it for as long as it
    // looks at anything inside.
    TestProgram test;
    test.add(statement(std::move(expression)));
    auto generator = test.generator(kWebTarget);
    generator->generate();
    // verifyModule returns true for a broken module, hence EXPECT_FALSE; the reasons go to the
    // error stream.
    EXPECT_FALSE(llvm::verifyModule(*generator->module, &llvm::errs()));
    return generator;
}

// Generates a new module for the one expression and returns its calls to `callee`, so a count
// covers that expression alone. The returned pointers point into the module, which is why the
// generators are kept in a static list: freeing one would leave its calls dangling. Growth of the
// list moves the owning pointers, not the modules.
std::vector<llvm::CallInst*> callsIn(ExpressionPtr expression, const std::string& callee) {
    static std::vector<std::unique_ptr<LLVMGenerator>> kept;  // the calls live in the module
    kept.push_back(webModuleOf(std::move(expression)));
    return callsOf(*kept.back()->module, callee);
}

}  // namespace

TEST(BrowserBuiltins, EveryAliasIsAnErrorNamingItOutsideAWebApplication) {
    for (const BuiltinTable* family : {&NAVIGATION_BUILTINS, &STATE_BUILTINS, &BROWSER_BUILTINS, &HTTP_BUILTINS})
        for (const BuiltinEntry& entry : *family) {
            TestProgram test;
            test.add(statement(call(entry.name, str("a"), str("b"))));
            // The coded error ends the process, so generation runs in a child whose status and
            // output can be checked. Its `return 0` is reached only if no error was raised, and
            // then the status check below fails.
            RunResult result = inChild([&] {
                test.generator()->generate();
                return 0;
            });
            EXPECT_EQ(result.status, 1) << entry.name;
            EXPECT_NE(result.out.find("ஸெவோ-332"), std::string::npos) << entry.name;
            // The message must quote the alias as the program wrote it, so aliases that share one
            // lowering still give different texts.
            EXPECT_NE(result.out.find("'" + std::string(entry.name) + "' வலைதளச் செயலிக்குள் மட்டுமே"),
                      std::string::npos)
                << result.out;
            EXPECT_NE(result.out.find("வரி 2"), std::string::npos) << entry.name;
        }
    // Reading a state as a property is a GetExpression and not a call, so the loop over the tables
    // does not reach it. The message names the object and the property together.
    TestProgram state;
    state.add(declare("அ", expr<GetExpression>(2, var("காட்சி_நிலை"), word("menu"))));
    RunResult read = inChild([&] {
        state.generator()->generate();
        return 0;
    });
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.out.find("'காட்சி_நிலை.menu' வலைதளச் செயலிக்குள் மட்டுமே"), std::string::npos) << read.out;
}

TEST(BrowserBuiltins, HttpPositionsFollowTheMethodOfTheName) {
    // The positions checked in the runtime call are 0 for the method, 1 for the address, 4 for the
    // body, 5 for the timeout, and 6 and 7 for the texts that follow. What the program leaves out
    // arrives as 0 or an empty text.
    auto get = callsIn(call("fetch_get", str("http://a/")), "zelvo_ui_fetch_advanced");
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ(textArg(get[0], 0), "GET");
    EXPECT_EQ(textArg(get[0], 1), "http://a/");
    EXPECT_EQ(intArg(get[0], 5), 0);
    EXPECT_EQ(textArg(get[0], 6), "");

    // For a POST name the second position is the body, which moves the next two along: "{}" goes
    // to 4, "r" to 6 and "s" to 7.
    auto post = callsIn(call("வலை_அனுப்பு", str("u"), str("{}"), str("r"), str("s")), "zelvo_ui_fetch_advanced");
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(textArg(post[0], 0), "POST");
    EXPECT_EQ(textArg(post[0], 4), "{}");
    EXPECT_EQ(textArg(post[0], 6), "r");
    EXPECT_EQ(textArg(post[0], 7), "s");

    // The second position is the key for GET, even when a named method says POST.
    auto asked = callsIn(call("வலை_கேள்", str("u"), str("r"), str("s"), named("method", str("POST")),
                              named("timeout", num("3000"))),
                         "zelvo_ui_fetch_advanced");
    // The named method changes argument 0 alone. The meaning of the positions was settled by the
    // builtin's name, so "r" is still at 6 and the body at 4 stays empty.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(textArg(asked[0], 0), "POST");
    EXPECT_EQ(textArg(asked[0], 4), "");
    EXPECT_EQ(textArg(asked[0], 6), "r");
    EXPECT_EQ(textArg(asked[0], 7), "s");
    EXPECT_EQ(intArg(asked[0], 5), 3000);

    // A named address wins over the first position; no address, no request.
    auto both = callsIn(call("fetch_delete", str("positional"), named("url", str("named"))), "zelvo_ui_fetch_advanced");
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(textArg(both[0], 1), "named");
    EXPECT_EQ(textArg(both[0], 0), "DELETE");
    EXPECT_TRUE(callsIn(call("fetch_put", named("other", str("x"))), "zelvo_ui_fetch_advanced").empty());
    // Parameters are joined with "&" or "?", chosen by a test for an existing query.
    auto joined = webModuleOf(call("fetch_get", str("u?a=1"), named("params", str("b=2"))));
    // Both marks are in the module although the literal address already holds a "?", because the
    // choice is left to the emitted code. The two joins checked below add the mark and the
    // parameters.
    EXPECT_NE(joined->module->getNamedGlobal("amp_mark"), nullptr);
    EXPECT_NE(joined->module->getNamedGlobal("q_mark"), nullptr);
    EXPECT_EQ(callsOf(*joined->module, "zelvo_text_join").size(), 2u);
}

TEST(BrowserBuiltins, OpenLinkFlagIsReadFromLiteralsOnly) {
    struct Case {
        // Makes the flag anew for its row, so that it can be moved into the argument list; a null
        // result stands for a call without a flag.
        std::function<ExpressionPtr()> flag;
        long long expected;
    };
    // Without a flag the link call gets 1, and a literal is reduced to 0 or 1, so 2 becomes 1. The
    // variable in the fifth row is not declared in this program: it is not read, and the default 1
    // stands.
    const Case cases[] = {
        {[] { return ExpressionPtr(); }, 1},
        {[] { return boolean("பொய்"); }, 0},
        {[] { return num("0"); }, 0},
        {[] { return num("2"); }, 1},
        {[] { return named("tab", var("மாறி")); }, 1},
        {[] { return named("new_tab", boolean("false")); }, 0},
    };
    for (const Case& c : cases) {
        ExpressionList arguments;
        arguments.push_back(str("https://a/"));
        if (ExpressionPtr flag = c.flag()) arguments.push_back(std::move(flag));
        auto opened = callsIn(expr<CallExpression>(1, var("open_url"), std::move(arguments)), "zelvo_open_url");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(textArg(opened[0], 0), "https://a/");
        EXPECT_EQ(intArg(opened[0], 1), c.expected);
    }
    // Without an address there is nothing to open, so the flag alone produces no call.
    EXPECT_TRUE(callsIn(call("இணைப்பு_திற", named("tab", num("1"))), "zelvo_open_url").empty());
}

TEST(BrowserBuiltins, NamedStateDefaultsAndWrites) {
    auto lone = callsIn(call("நிலை_பெறு", str("m")), "zelvo_ui_get_named_state");
    ASSERT_EQ(lone.size(), 1u);
    // With no default in the program the generator passes 1, and the runtime returns that for as
    // long as the name has no number.
    EXPECT_EQ(intArg(lone[0], 1), 1);
    // A default the program gives is the default.
    auto two = callsIn(call("get_state", str("m"), num("7")), "zelvo_ui_get_named_state");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(intArg(two[0], 1), 7);
    auto truth = callsIn(call("நிலை_பெறு", str("m"), boolean("மெய்")), "zelvo_ui_get_named_state");
    ASSERT_EQ(truth.size(), 1u);
    EXPECT_EQ(intArg(truth[0], 1), 1);
    // The runtime takes an integer default, so a text default is converted by a call in the
    // emitted code.
    EXPECT_EQ(callsIn(call("get_state", str("m"), str("12")), "__tamil_atoll").size(), 1u);

    auto toggled = callsIn(call("மாற்று", str("m"), num("1")), "zelvo_ui_toggle_named_state");
    ASSERT_EQ(toggled.size(), 1u);
    // The second argument is the state assumed before the first toggle. With 1 the runtime finds
    // no stored number, starts from 1, then stores and returns 0.
    EXPECT_EQ(intArg(toggled[0], 1), 1);
    // A number cannot serve as the name, so the toggle is left out.
    EXPECT_TRUE(callsIn(call("toggle", num("3")), "zelvo_ui_toggle_named_state").empty());

    auto number = callsIn(call("set_state", str("n"), num("5")), "zelvo_ui_set_named_state");
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(intArg(number[0], 1), 5);
    // The kind of the value picks the setter: a number goes to the number setter, a text to the
    // text setter and not to both. The runtime keeps the two in separate fields of a slot, so a
    // wrong choice would leave the matching getter with its default.
    EXPECT_TRUE(callsIn(call("நிலை_அமை", str("n"), str("text")), "zelvo_ui_set_named_state").empty());
    EXPECT_EQ(callsIn(call("நிலை_அமை", str("n"), str("text")), "zelvo_ui_set_named_str").size(), 1u);
}

TEST(BrowserBuiltins, StorageAndJsonWithoutTheirArgumentsCallNothing) {
    EXPECT_TRUE(callsIn(call("உள்ளூர்_சேமி", str("k")), "zelvo_ui_local_storage_set").empty());
    EXPECT_TRUE(callsIn(call("json_get", str("{}")), "zelvo_json_get").empty());
    EXPECT_TRUE(callsIn(call("நகலெடு"), "zelvo_ui_copy_to_clipboard").empty());
    EXPECT_TRUE(callsIn(call("கணி"), "zelvo_ui_eval_math").empty());
    auto stored = callsIn(call("உள்ளூர்_படி", str("k")), "zelvo_ui_local_storage_get");
    ASSERT_EQ(stored.size(), 1u);
    // A storage read without a default passes an empty text as the fallback.
    EXPECT_EQ(textArg(stored[0], 1), "");
    auto json = callsIn(call("ஜேசன்_மதிப்பு", str("{\"a\":[5,6]}"), str("a[1]")), "zelvo_json_get");
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(textArg(json[0], 1), "a[1]");
    // Clearing evaluates none of its arguments.
    EXPECT_TRUE(callsIn(call("உள்ளூர்_அழி", call("நகலெடு", str("x"))), "zelvo_ui_copy_to_clipboard").empty());
}

TEST(BrowserBuiltins, EveryAliasCallsItsRuntimeFunctionInAWebModule) {
    struct Expected {
        BuiltinLowering lower;
        const char* function;
    };
    // Pairs each lowering with the runtime function expected when the arguments are three texts.
    // That is why setting a state is listed with the text setter, though a number would go to the
    // other one.
    const Expected expected[] = {
        {&LLVMGenerator::lowerScrollTo, "zelvo_scroll_to_anchor"},
        {&LLVMGenerator::lowerOpenLink, "zelvo_open_url"},
        {&LLVMGenerator::lowerToggleState, "zelvo_ui_toggle_named_state"},
        {&LLVMGenerator::lowerSetState, "zelvo_ui_set_named_str"},
        {&LLVMGenerator::lowerGetState, "zelvo_ui_get_named_state"},
        {&LLVMGenerator::lowerGetStateText, "zelvo_ui_get_named_str"},
        {&LLVMGenerator::lowerEvalMath, "zelvo_ui_eval_math"},
        {&LLVMGenerator::lowerCopyText, "zelvo_ui_copy_to_clipboard"},
        {&LLVMGenerator::lowerStorageSet, "zelvo_ui_local_storage_set"},
        {&LLVMGenerator::lowerStorageGet, "zelvo_ui_local_storage_get"},
        {&LLVMGenerator::lowerStorageRemove, "zelvo_ui_local_storage_remove"},
        {&LLVMGenerator::lowerStorageHas, "zelvo_ui_local_storage_has"},
        {&LLVMGenerator::lowerStorageClear, "zelvo_ui_local_storage_clear"},
        {&LLVMGenerator::lowerJsonGet, "zelvo_json_get"},
        {&LLVMGenerator::lowerHttpRequest, "zelvo_ui_fetch_advanced"},
    };
    for (const BuiltinTable* family : {&NAVIGATION_BUILTINS, &STATE_BUILTINS, &BROWSER_BUILTINS, &HTTP_BUILTINS})
        for (const BuiltinEntry& entry : *family) {
            // The lookup by name must lead to the same lowering as the table entry.
            EXPECT_EQ(findBuiltin(entry.name), entry.lower) << entry.name;  // no earlier family takes the name
            const char* function = nullptr;
            for (const Expected& row : expected)
                if (row.lower == entry.lower) function = row.function;
            // An alias whose lowering has no row above stops the test here, so a new lowering in
            // these four families needs a row in `expected`.
            ASSERT_NE(function, nullptr) << entry.name;
            // Three texts are enough for the required positions of these builtins, and those that
            // need fewer must still make exactly one call.
            EXPECT_EQ(callsIn(call(entry.name, str("a"), str("b"), str("c")), function).size(), 1u) << entry.name;
        }
}
