// The expression grammar: precedence, grouping, assignment targets, lambdas,
// postfix chains and primaries, checked as whole trees from source text.

#include "parse_support_cases.h"

namespace {

// Read together, the rows fix the levels from loosest to tightest: அல்லது, மற்றும், சமம், சிறிது,
// இடதுஇருமை, கூட்டு, பெருக்கு. Operators of one level group to the left, which matters for கழி: 5
// கழி 3 கழி 1 has to mean (5 - 3) - 1 = 1, where grouping to the right would give 3.
TEST(Expressions, BinaryLevelsBindAndGroupLeft) {
    expectTrees({
        {"அச்சிடு அ கூட்டு ஆ பெருக்கு இ", "(print (கூட்டு அ (பெருக்கு ஆ இ)))"},
        {"அச்சிடு அ கழி ஆ கழி இ", "(print (கழி (கழி அ ஆ) இ))"},
        {"அச்சிடு அ மீதி ஆ வகு இ", "(print (வகு (மீதி அ ஆ) இ))"},
        {"அச்சிடு அ சமம் ஆ மற்றும் இ பெரிது ஈ", "(print (logic மற்றும் (சமம் அ ஆ) (பெரிது இ ஈ)))"},
        {"அச்சிடு அ மற்றும் ஆ அல்லது இ", "(print (logic அல்லது (logic மற்றும் அ ஆ) இ))"},
        {"அச்சிடு அ சமம் ஆ சிறிது இ இடதுஇருமை ஈ", "(print (சமம் அ (சிறிது ஆ (இடதுஇருமை இ ஈ))))"},
        {"அச்சிடு அ கூட்டுஇருமை ஆ வேறுஇருமை இ பெருக்குஇருமை ஈ",
         "(print (கூட்டுஇருமை அ (வேறுஇருமை ஆ (பெருக்குஇருமை இ ஈ))))"},
        {"அச்சிடு அ சமமில்லை ஆ பெரிதுசமம் இ வலதுஇருமை ஈ கூட்டு உ",
         "(print (சமமில்லை அ (பெரிதுசமம் ஆ (வலதுஇருமை இ (கூட்டு ஈ உ)))))"},
    });
}

// கழி is a prefix where an operand is expected and a binary operator after one, so அ கழி 5 is a
// single subtraction. Prefixes bind tighter than the binary operators here: இல்லை அ சமம் ஆ
// compares the negated அ, it does not negate the comparison.
TEST(Expressions, PrefixOperators) {
    expectTrees({
        {"அச்சிடு கழி 5", "(print (கழி 5))"},
        {"அச்சிடு அ கழி 5", "(print (கழி அ 5))"},
        {"அச்சிடு அ கூட்டு கழி ஆ", "(print (கூட்டு அ (கழி ஆ)))"},
        {"அச்சிடு குறை குறை அ", "(print (குறை (குறை அ)))"},
        {"அச்சிடு இல்லை இல்லை அ", "(print (இல்லை (இல்லை அ)))"},
        {"அச்சிடு இல்லை அ சமம் ஆ", "(print (சமம் (இல்லை அ) ஆ))"},
        {"அச்சிடு எதிர்இருமை மிகை அ பெருக்கு 2", "(print (பெருக்கு (எதிர்இருமை (மிகை அ)) 2))"},
    });
}

// The signs and the words build the same node. The last branch may hold another conditional, so
// chains nest to the right, and the middle branch may hold an assignment because the ':' ends it.
TEST(Expressions, Conditional) {
    expectTrees({
        {"அச்சிடு அ ? ஆ : இ", "(print (? அ ஆ இ))"},
        {"அச்சிடு அ எனில் ஆ இல்லைஎனில் இ", "(print (? அ ஆ இ))"},
        {"அச்சிடு அ ? ஆ : இ ? ஈ : உ", "(print (? அ ஆ (? இ ஈ உ)))"},
        {"அச்சிடு அ ? ஆ = 1 : 2", "(print (? அ (= ஆ 1) 2))"},
        {"அச்சிடு அ அல்லது ஆ ? 1 : 2", "(print (? (logic அல்லது அ ஆ) 1 2))"},
    });
}

// The target's shape picks the node: a name gives =, a member gives set., and an element becomes a
// call of _set_index_internal with object, key and value. After a member of காட்சி_நிலை a ':'
// assigns too; the error table shows that பெயர்.பக்கம் gets no such reading. The string "பெரிது"
// must stay a value, since the bare word after = forms an arrow.
TEST(Expressions, AssignmentTargets) {
    expectTrees({
        {"அ = ஆ = 3", "(= அ (= ஆ 3))"},
        {"அ[0] = 5", "(call _set_index_internal அ 0 5)"},
        {"அ.ஆ = 5", "(set. அ ஆ 5)"},
        {"அ கூட்டிசேர் 2", "(கூட்டிசேர் அ 2)"},
        {"அ ஒன்றுசேர் 1", "(ஒன்றுசேர் அ 1)"},
        {"அ = \"பெரிது\"", "(= அ \"பெரிது\")"},
        {"காட்சி_நிலை.பக்கம் : 2", "(set. காட்சி_நிலை பக்கம் 2)"},
    });
}

// A compound word after a member or an element stores the operation's
// result, not the bare right-hand side.
TEST(Expressions, CompoundAssignmentToMemberOrElementReadsModifiesWrites) {
    // With 2 in அ[0], the first row stores 7. An object that is more than a name is reread through
    // இலக்கு_பொருள், and a key holding an assignment through  இலக்கு_சாவி; the leading space
    // belongs to those names. Copying the key in the last row instead would put its inner
    // assignment in the tree twice and so raise அ[0] twice.
    expectTrees({
        {"அ[0] கூட்டிசேர் 5", "(call _set_index_internal அ 0 (கூட்டு (index அ 0) 5))"},
        {"அ.ஆ கழிசேர் 1", "(set. அ ஆ (கழி (. அ ஆ) 1))"},
        {"அ[இ][0] வகுசேர் 2", "(call _set_index_internal (index அ இ) 0 (வகு (index  இலக்கு_பொருள் 0) 2))"},
        {"அ.ஆ[1] ஒன்றுகழி 1", "(call _set_index_internal (. அ ஆ) 1 (கழி (index  இலக்கு_பொருள் 1) 1))"},
        {"அ.ஆ பெஇசேர் 3", "(set. அ ஆ (பெருக்குஇருமை (. அ ஆ) 3))"},
        {"அ.ஆ வலதுஇசேர் அ.ஆ = 2", "(set. அ ஆ (வலதுஇருமை (. அ ஆ) (set. அ ஆ 2)))"},
        {"அ[அ[0] கூட்டிசேர் 1] கூட்டிசேர் 2",
         "(call _set_index_internal அ (call _set_index_internal அ 0 (கூட்டு (index அ 0) 1))"
         " (கூட்டு (index அ  இலக்கு_சாவி) 2))"},
    });
}

// An opening parenthesis may start parameters or a group, and what follows its ')' decides: (அ)
// கூட்டு 1 has no arrow and stays a group. A body runs as far right as it can, so a second arrow
// nests inside the first.
TEST(Expressions, ArrowLambdas) {
    expectTrees({
        {"ப = அ => அ கூட்டு 1", "(= ப (lambda (அ) (கூட்டு அ 1)))"},
        {"ப = அ = பெரிது அ கூட்டு 1", "(= ப (lambda (அ) (கூட்டு அ 1)))"},
        {"ப = (அ, ஆ) => அ", "(= ப (lambda (அ ஆ) அ))"},
        {"ப = () => 5", "(= ப (lambda () 5))"},
        {"ப = அ => ஆ => அ கூட்டு ஆ", "(= ப (lambda (அ) (lambda (ஆ) (கூட்டு அ ஆ))))"},
        {"ப = எனில் => 1", "(= ப (lambda (எனில்) 1))"},
        {"ப = (அ) கூட்டு 1", "(= ப (கூட்டு (group அ) 1))"},
    });
}

// Each postfix wraps everything to its left, so the last one is the outermost node, and an
// assignment replaces just that one: .இ becomes set. while the call and index before it stay
// reads. After a dot, keywords such as எனில் are plain member names.
TEST(Expressions, CallsMembersAndIndexing) {
    expectTrees({
        {"அ.ஆ(1, 2)", "(call (. அ ஆ) 1 2)"},
        {"அ(1)(2)", "(call (call அ 1) 2)"},
        {"அ()", "(call அ)"},
        {"ஆ = அ[1][2]", "(= ஆ (index (index அ 1) 2))"},
        {"அ.ஆ(1)[2].இ = 0", "(set. (index (call (. அ ஆ) 1) 2) இ 0)"},
        {"ஆ = அ.எனில் கூட்டு அ.உயரம் கூட்டு அ.பக்கம் கூட்டு அ.பெட்டி",
         "(= ஆ (கூட்டு (கூட்டு (கூட்டு (. அ எனில்) (. அ உயரம்)) (. அ பக்கம்)) (. அ பெட்டி)))"},
    });
}

// Commas between arguments are optional and extra ones are skipped, unlike in list literals, where
// [1 2] is an error. A name, string or keyword before ':' makes a named argument, while ஆ = 1
// remains an ordinary assignment passed as a value.
TEST(Expressions, Arguments) {
    expectTrees({
        {"அ(ஆ இ)", "(call அ ஆ இ)"},
        {"அ(,ஆ,,இ,)", "(call அ ஆ இ)"},
        {"அ(\n    ஆ,\n    இ\n)", "(call அ ஆ இ)"},
        {"அ(\n    ஆ\n    இ\n)", "(call அ ஆ இ)"},
        {"அ(பெயர்: 1, 2)", "(call அ (named பெயர் 1) 2)"},
        {"அ(\"பெயர்\": 1, எனில்: 2)", "(call அ (named பெயர் 1) (named எனில் 2))"},
        {"அ(ஆ = 1)", "(call அ (= ஆ 1))"},
        // Lists read inside the items of other lists keep to their own items.
        {"அச்சிடு அ([1, [2, ஆ(3, [4])], 5], 6), [7]", "(print (call அ [ 1 [ 2 (call ஆ 3 [ 4 ]) ] 5 ] 6) [ 7 ])"},
    });
}

// A leading '#' is what turns a string into a hex node: "#" alone becomes one and "FF0000" does
// not. Numbers keep their source spelling, Tamil digits included.
TEST(Expressions, Primaries) {
    expectTrees({
        {"அ = 42", "(= அ 42)"},
        {"அ = 3.14", "(= அ dbl:3.14)"},
        {"அ = ௧௨", "(= அ ௧௨)"},
        {"அ = 50%", "(= அ pct:50%)"},
        {"அ = \"#FF0000\"", "(= அ hex:#FF0000)"},
        {"அ = \"#\"", "(= அ hex:#)"},
        {"அ = \"FF0000\"", "(= அ \"FF0000\")"},
        {"அ = நிறம்.சிவப்பு", "(= அ colour:சிவப்பு)"},
        {"அ = 'க'", "(= அ 'க')"},
        {"அ = மெய்", "(= அ bool:மெய்)"},
        {"அ = (1)", "(= அ (group 1))"},
        {"அ = இப்போதுநேரம்", "(= அ இப்போதுநேரம்)"},
        {"அ = நெடுவரிசை", "(= அ நெடுவரிசை)"},
        {"அ = பக்கம் கூட்டு உயரம்", "(= அ (கூட்டு பக்கம் உயரம்))"},
    });
}

// Map entries keep source order and repeated keys: அ appears twice, as 1 and as 3, so the parser
// does not merge them. Quoted and bare keys give the same entry.
TEST(Expressions, ListAndMapLiterals) {
    expectTrees({
        {"அ = []", "(= அ [ ])"},
        {"அ = {}", "(= அ { })"},
        {"அ = [1, 2,]", "(= அ [ 1 2 ])"},
        {"அ = [\n    1,\n    [2, அ = 3]\n]", "(= அ [ 1 [ 2 (= அ 3) ] ])"},
        {"அ = {அ: 1, \"ஆ\": 2, அ: 3,}", "(= அ { அ:1 ஆ:2 அ:3 })"},
        {"அ = {\n    அ:\n        1,\n    ஆ: [1]\n}", "(= அ { அ:1 ஆ:[ 1 ] })"},
    });
}

// A "வினை" lambda cannot share the statement's first line with its ':'.
TEST(Expressions, WordLambdas) {
    // வினை: 1 depends on its surroundings: among call arguments it is a named argument, while a
    // list has no named items and so reads a lambda without parameters. Parameters need neither
    // parentheses nor commas.
    expectTrees({
        {"ப(\n    வினை (அ, ஆ): அ கூட்டு ஆ\n)", "(call ப (lambda (அ ஆ) (கூட்டு அ ஆ)))"},
        {"ப(\n    வினை அ ஆ: அ\n)", "(call ப (lambda (அ ஆ) அ))"},
        {"அ = [\n    வினை: 1\n]", "(= அ [ (lambda () 1) ])"},
        {"ப(\n    வினை: 1\n)", "(call ப (named வினை 1))"},
        {"ப(\n    வினை அ,: அ\n)", "(call ப (lambda (அ) அ))"},
    });
}

TEST(Expressions, Errors) {
    expectErrors({
        {"அச்சிடு அ ? ஆ\nஇ", "ஸெவோ-202", 1},
        {"அச்சிடு அ ? ஆ இ", "ஸெவோ-202", 1},
        {"அச்சிடு அ ? காட்சி_நிலை.ஆ : இ", "ஸெவோ-202", 1},
        {"அச்சிடு அ இணை ஆ", "ஸெவோ-201", 1},
        {"\n5 = 3", "ஸெவோ-211", 2},
        {"(அ) = 3", "ஸெவோ-211", 1},
        {"அ(1) = 3", "ஸெவோ-211", 1},
        {"அ(1) கூட்டிசேர் 3", "ஸெவோ-211", 1},
        {"ப = (அ, 1) => அ", "ஸெவோ-232", 1},
        {"ப = (அ ஆ) => அ", "ஸெவோ-204", 1},
        {"ப = (அ,\nஆ) => அ", "ஸெவோ-204", 1},
        {"பெயர்.பக்கம் : 2", "ஸெவோ-201", 1},
        {"அ ஒன்றுசேர்\nஆ = 1", "ஸெவோ-201", 1},
        {"அ.(1)", "ஸெவோ-210", 1},
        {"அ = ஆ.\nஇ = 1", "ஸெவோ-210", 1},
        {"அ(1", "ஸெவோ-204", 1},
        {"அ(1\n", "ஸெவோ-204", 1},
        {"அ(1\nஆ = 2\n\nஇ = 3\n", "ஸெவோ-204", 1},
        {"ஆ = அ[1 2]", "ஸெவோ-205", 1},
        {"ஆ = [1 2]", "ஸெவோ-207", 1},
        {"ஆ = [1,\n2", "ஸெவோ-205", 1},
        {"ஆ = {5: 1}", "ஸெவோ-212", 1},
        {"ஆ = {அ 1}", "ஸெவோ-202", 1},
        {"ஆ = {\nஅ: 1\nஆ: 2}", "ஸெவோ-206", 1},
        {"ஆ = {அ: 1,\n", "ஸெவோ-212", 2},
        {"ஆ = {அ: 1\n", "ஸெவோ-206", 1},
        {"ஆ = நிறம்.5", "ஸெவோ-210", 1},
        {"ஆ = நிறம்", "ஸெவோ-201", 1},
        {"ஆ = பின்னணி", "ஸெவோ-201", 1},
        {"ஆ = (1 கூட்டு 2", "ஸெவோ-204", 1},
        {"ப(\n    வினை (அ: அ\n)", "ஸெவோ-204", 2},
        {"ஆ = ]", "ஸெவோ-201", 1},
    });
}

// Lines: operator and postfix nodes carry their operator's line; literals,
// names (keywords used as names too) and colours their token's.
TEST(Expressions, SourceLines) {
    Parsed parsed = parseSource(
        "ப([\n  அ கூட்டு 1,\n  ஆ ? 1 : 2,\n  இ.ஈ,\n  இ[0],\n  இல்லைஎனில்,\n  \"#FFF\",\n  (1),\n  ஈ(),\n  ஆ = 1,\n"
        "  சீரற்ற_எண், பக்கம், உயரம், நிறம்.சிவப்பு\n])");
    // Casting to a reference throws std::bad_cast if the node is of another type, which fails the
    // test at once. The references point into parsed.program, so parsed has to outlive them.
    auto& call = dynamic_cast<const CallExpression&>(firstExpression(parsed.program));
    EXPECT_EQ(call.line, 1);
    auto& list = dynamic_cast<const ListLiteral&>(*call.arguments.at(0));
    EXPECT_EQ(list.line, 1);
    const int expected[] = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(list.elements.at(i)->line, expected[i]) << i;
    for (size_t i = std::size(expected); i < list.elements.size(); ++i) EXPECT_EQ(list.elements[i]->line, 11) << i;
    // The loop above checks whatever elements exist, so lost items would go unnoticed without this
    // count of 9 + 4 = 13.
    EXPECT_EQ(list.elements.size(), std::size(expected) + 4);
    auto& sum = dynamic_cast<const BinaryExpression&>(*list.elements[0]);
    EXPECT_EQ(sum.left->line, 2);
}

}  // namespace
