// Functions, structures, abstract structures and enumerations, and the
// tables they fill.

#include "parse_support_cases.h"

namespace {

// Parameter lists go into one flat table keyed by the function's name, however deep the function
// is nested. The second top-level function shows that a keyword can serve as a function name and
// that a line break may follow "(".
TEST(Functions, TreeAndParameterTable) {
    Parsed parsed = parseSource(
        "செயல் ப(அ, மாற்று ஆ):\n    செயல் உள்(இ):\n        விடு\n    எனில் அ:\n        செயல் ஆழம்():\n            விடு\n"
        "செயல் எனில்(\nஅ):\n    விடு\n");
    EXPECT_EQ(dump(parsed.program),
              "(fn ப (அ மாற்று:ஆ) (block (fn உள் (இ) (block (pass))) (if அ (block (fn ஆழம் () (block (pass)))))))"
              " | (fn எனில் (அ) (block (pass)))");
    const auto& table = parsed.parser->functionParams;
    // Four entries: the two top-level functions, the one nested in a body and the one inside the
    // condition's block. The size is asserted first so that a missing entry is reported as a wrong
    // count.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_FALSE(table.at("ப")[0].isMutable);
    EXPECT_TRUE(table.at("ப")[1].isMutable);
    EXPECT_EQ(table.at("உள்").size(), 1u);
    EXPECT_EQ(table.at("ஆழம்").size(), 0u);
    EXPECT_EQ(table.at("எனில்")[0].name.value, "அ");
}

// The table has no overloads: the name alone is the key, so after both definitions only the list
// with two parameters is left.
TEST(Functions, LaterDefinitionReplacesTheParameterList) {
    Parsed parsed = parseSource("செயல் ப(அ):\n    விடு\nசெயல் ப(அ, ஆ):\n    விடு\n");
    EXPECT_EQ(parsed.parser->functionParams.at("ப").size(), 2u);
}

// Followed by "=", the words that open a function or an enumeration are plain names that can be
// assigned to.
TEST(Functions, WordsThatAreNotDeclarations) {
    expectTrees({
        {"செயல் = 5", "(= செயல் 5)"},
        {"வகை = 1", "(= வகை 1)"},
    });
}

TEST(Functions, Errors) {
    // A line break after "(" is accepted, but one between the last parameter and ")" is reported
    // on the line it ends. An indented parameter after a comma is reported on its own line, here
    // 2.
    expectErrors({
        {"செயல் 5():", "ஸெவோ-231", 1},
        {"செயல் ப:", "ஸெவோ-203", 1},
        {"செயல் ப(அ:", "ஸெவோ-204", 1},
        {"\nசெயல் ப(அ\n):", "ஸெவோ-204", 2},
        {"செயல் ப(5):", "ஸெவோ-232", 1},
        {"செயல் ப(அ,\n    ஆ):", "ஸெவோ-232", 2},
        {"செயல் ப(மாற்று):", "ஸெவோ-232", 1},
        {"செயல் ப()\n", "ஸெவோ-202", 1},
        {"செயல் ப(): விடு", "ஸெவோ-202", 1},
    });
}

TEST(Structures, MembersAndVisibility) {
    // ரகசிய makes a member private and wins when பொது stands beside it; பொது alone gives the same
    // tree as no word at all. The dump puts fields before methods, whatever their order in the
    // source. A print statement in the body is parsed but leaves no member, and two methods of the
    // same name are both kept.
    expectTrees({
        {"கட்டமைப்பு புள்ளி:\n    அ = 0\n    ஆ = அ கூட்டு 1\n    செயல் நீளம்(தான்):\n        திரும்பு அ\n",
         "(struct புள்ளி (var அ 0) (var ஆ (கூட்டு அ 1)) (fn நீளம் (தான்) (block (return அ))))"},
        {"கட்டமைப்பு அ:\n    ரகசிய ம = 1\n    பொது ந = 2\n    ரகசிய பொது ப = 3\n"
         "    ரகசிய செயல் க(தான்):\n        விடு\n    பொது செயல் ச(self):\n        விடு\n",
         "(struct அ (private-var ம 1) (var ந 2) (private-var ப 3) (private-fn க (தான்) (block (pass)))"
         " (fn ச (self) (block (pass))))"},
        {"கட்டமைப்பு அ:\n    ரகசிய(\n        ம = 1\n        செயல் க(தான்):\n            விடு\n    )\n    பொது(ந = 2)\n",
         "(struct அ (private-var ம 1) (var ந 2) (private-fn க (தான்) (block (pass))))"},
        {"கட்டமைப்பு அ:\n    அச்சிடு 1\n    ம = 2\n", "(struct அ (var ம 2))"},
        {"கட்டமைப்பு அ:\n    செயல் க():\n        விடு\n    செயல் க(அ):\n        விடு\n",
         "(struct அ (fn க () (block (pass))) (fn க (அ) (block (pass))))"},
        {"கட்டமைப்பு அ:\n    ம = 1\nகட்டமைப்பு ஆ(அ):\n    ந = 2\n", "(struct அ (var ம 1)) | (struct ஆ : அ (var ந 2))"},
    });
}

// A visibility word inside a member group adds nothing; it must not stall.
TEST(Structures, VisibilityWordInsideAGroup) {
    // The group decides: ம stays private although பொது stands before it. The second பொது has no
    // member behind it, so the parser must step past it by itself to reach the ")".
    expectTrees({
        {"கட்டமைப்பு அ:\n    ரகசிய(\n        பொது ம = 1\n        பொது\n    )\n", "(struct அ (private-var ம 1))"},
        {"கட்டமைப்பு அ:\n    பொது பொது ம = 1\n", "(struct அ (var ம 1))"},
    });
}

TEST(Structures, TableEntriesAndMethodsStayOutOfFunctionTable) {
    Parsed parsed = parseSource("கட்டமைப்பு அ:\n    செயல் க(தான்):\n        விடு\n");
    // The table holds a pointer to the node the program owns, not a copy, so the addresses must be
    // equal.
    EXPECT_EQ(parsed.parser->structDefinitions.at("அ"), parsed.program.statements.at(0).get());
    EXPECT_TRUE(parsed.parser->functionParams.empty());
}

// Structures declared inside a structure body are no members, but the table
// points at them: they must live as long as the program.
TEST(Structures, NestedDeclarationsOutliveTheirParse) {
    // Three places for a nested declaration: directly in a group, inside a condition within a
    // group, and an abstract structure in the body. உள் is also used as a parent afterwards, so
    // its entry must be found while parsing is still going on.
    Parsed parsed = parseSource(
        "கட்டமைப்பு அ:\n    பொது(\n        கட்டமைப்பு உள்:\n            ம = 1\n    )\n    ந = 2\n"
        "    ரகசிய(\n        எனில் ப:\n            கட்டமைப்பு ஆழம்:\n                ம = 3\n    )\n"
        "    வடிவமைப்பு வ:\n        செயல் க(தான்)\n"
        "கட்டமைப்பு ஆ(உள்):\n    ப = 1\n");
    EXPECT_EQ(dump(parsed.program), "(struct அ (var ந 2)) | (struct ஆ : உள் (var ப 1))");
    // These lookups read through the table's pointers after parsing is over; a nested node dropped
    // along with the discarded part of the body would leave them dangling.
    EXPECT_EQ(parsed.parser->structDefinitions.at("உள்")->fields.at(0)->name, "ம");
    EXPECT_EQ(parsed.parser->abstractStructDefinitions.at("வ")->methods.at(0).name.value, "க");
    EXPECT_EQ(parsed.parser->structDefinitions.at("ஆழம்")->fields.at(0)->name, "ம");
}

TEST(Structures, AbstractParentMustBeImplemented) {
    const std::string abstract = "வடிவமைப்பு வ:\n    செயல் வரை(தான், அ)\n    செயல் அழி(தான்): விடு\n";
    // Parameter names need not match the abstract ones: ஆ stands for அ, and self for தான். The
    // joined strings are temporaries that live until the call ends, so their c_str() pointers must
    // not be kept beyond it.
    expectTrees({
        {(abstract + "கட்டமைப்பு அ(வ):\n    செயல் வரை(தான், ஆ):\n        விடு\n    செயல் அழி(self):\n        விடு\n").c_str(),
         "(abstract வ வரை(தான் அ) அழி(தான்)) | (struct அ : வ (fn வரை (தான் ஆ) (block (pass)))"
         " (fn அழி (self) (block (pass))))"},
    });
    // A missing method and one with too few parameters give the same code, reported on the
    // structure's header line, not on the method. A parent must be declared earlier in the text,
    // so a later structure and the structure itself are both unknown as parents.
    expectErrors({
        {(abstract + "கட்டமைப்பு அ(வ):\n    செயல் வரை(தான், ஆ):\n        விடு\n").c_str(), "ஸெவோ-273", 4},
        {(abstract + "கட்டமைப்பு அ(வ):\n    செயல் வரை(தான்):\n        விடு\n    செயல் அழி(தான்):\n        விடு\n").c_str(),
         "ஸெவோ-273", 4},
        {"கட்டமைப்பு அ(ஆ):\n    ம = 1\nகட்டமைப்பு ஆ:\n    ம = 1\n", "ஸெவோ-272", 1},
        {"கட்டமைப்பு அ(அ):\n    ம = 1\n", "ஸெவோ-272", 1},
    });
}

TEST(Structures, Errors) {
    // An unclosed group is reported on the line that opens it, 2, although the text runs on. A
    // method behind a visibility word or in a group must take தான் or self first; without such a
    // word an empty list is accepted, as the member test above shows.
    expectErrors({
        {"கட்டமைப்பு 5:", "ஸெவோ-210", 1},
        {"கட்டமைப்பு அ(5):", "ஸெவோ-210", 1},
        // Widget words: a call of such a name would read as the widget.
        {"கட்டமைப்பு பெட்டி:\n    ம = 1\n", "ஸெவோ-210", 1},
        {"அ = 1\nகட்டமைப்பு உரை:\n    ம = 1\n", "ஸெவோ-210", 2},
        {"கட்டமைப்பு Dialog:\n    ம = 1\n", "ஸெவோ-210", 1},
        {"கட்டமைப்பு அ(ஆ:", "ஸெவோ-204", 1},
        {"கட்டமைப்பு அ\n", "ஸெவோ-202", 1},
        {"கட்டமைப்பு அ: ம = 1", "ஸெவோ-202", 1},
        {"கட்டமைப்பு அ:\nம = 1", "ஸெவோ-202", 2},
        {"கட்டமைப்பு அ:\n    ம = 1 ந = 2\n", "ஸெவோ-202", 2},
        {"கட்டமைப்பு அ:\n    அ(1)\n", "ஸெவோ-210", 2},
        {"கட்டமைப்பு அ:\n    விடு விடு\n", "ஸெவோ-202", 2},
        {"கட்டமைப்பு அ:\n    ரகசிய(\n        ம = 1\n", "ஸெவோ-204", 2},
        {"கட்டமைப்பு அ:\n    பொது செயல் க():\n        விடு\n", "ஸெவோ-271", 2},
        {"கட்டமைப்பு அ:\n    ரகசிய(\n        செயல் க(அ):\n            விடு\n    )\n", "ஸெவோ-271", 3},
        {"கட்டமைப்பு அ:\n    செயல் 5():\n", "ஸெவோ-231", 2},
    });
}

TEST(AbstractStructures, SignaturesAndTable) {
    // The second signature has a body, which is consumed but leaves no trace in the tree. The
    // print statement after it must come out at top level, which shows that the indentation was
    // closed correctly.
    Parsed parsed = parseSource("வடிவமைப்பு வ:\n    செயல் வரை(தான், அ)\n    செயல் அழி(self):\n        விடு\nஅச்சிடு 1\n");
    EXPECT_EQ(dump(parsed.program), "(abstract வ வரை(தான் அ) அழி(self)) | (print 1)");
    EXPECT_EQ(parsed.parser->abstractStructDefinitions.at("வ"), parsed.program.statements.at(0).get());
    // "விடு" on a deeper line of its own inside a body keeps the body intact.
    expectTrees({
        {"செயல் ப():\n    வடிவமைப்பு வ:\n        செயல் அ(தான்):\n            விடு\n    அச்சிடு 1\nஅச்சிடு 2\n",
         "(fn ப () (block (abstract வ அ(தான்)) (print 1))) | (print 2)"},
    });
}

TEST(AbstractStructures, Errors) {
    // Unlike a plain method of a structure, a signature here must begin with தான் or self. After
    // its ":" only விடு is shown to be accepted; a number there is an error.
    expectErrors({
        {"வடிவமைப்பு எனில்:", "ஸெவோ-210", 1},
        {"வடிவமைப்பு வ\n", "ஸெவோ-202", 1},
        {"வடிவமைப்பு வ:\n    அ = 1\n", "ஸெவோ-210", 2},
        {"வடிவமைப்பு வ:\n    செயல் எனில்(தான்)\n", "ஸெவோ-231", 2},
        {"வடிவமைப்பு வ:\n    செயல் அ\n", "ஸெவோ-203", 2},
        {"வடிவமைப்பு வ:\n    செயல் அ(தான்\n", "ஸெவோ-204", 2},
        {"வடிவமைப்பு வ:\n    செயல் அ()\n", "ஸெவோ-271", 2},
        {"வடிவமைப்பு வ:\n    செயல் அ(அ)\n", "ஸெவோ-271", 2},
        {"வடிவமைப்பு வ:\n    செயல் அ(தான்): 5\n", "ஸெவோ-210", 2},
        {"வடிவமைப்பு வ:\n    செயல் அ(தான்) செயல்\n", "ஸெவோ-202", 2},
    });
}

TEST(Enumerations, MembersAreNumberedInOrder) {
    // A repeated member takes its latest position: அ is met at 0 and again at 2, and 2 stays. The
    // second declaration of the same name starts again at 0 and adds to the same map, so அ and
    // எனில் keep their entries side by side and numbers may repeat, as ஆ and எனில் both have 1.
    Parsed parsed = parseSource("வகை நி:\n    அ\n    ஆ\n    அ\nவகை நி:\n    இ\n    எனில்\n");
    // An enumeration fills the table only and adds no statement to the program.
    EXPECT_TRUE(parsed.program.statements.empty());
    std::map<std::string, int32_t> expected = {{"அ", 2}, {"ஆ", 1}, {"இ", 0}, {"எனில்", 1}};
    EXPECT_EQ(parsed.parser->enumDefinitions.at("நி"), expected);
}

TEST(Enumerations, MemberAccessBecomesItsNumber) {
    // The number replaces the access during parsing, so a use before the declaration stays a
    // member access. So do an unknown member and a name in parentheses. In நி.ஆ.ஈ only the first
    // step is replaced, and ஈ is then read from 0.
    expectTrees({
        {"வகை நிறங்கள்:\n    சிவப்பு\n    பச்சை\nஅ = நிறங்கள்.பச்சை\nஆ = நிறங்கள்.நீலம்\nஇ = (நிறங்கள்).பச்சை\n",
         "(= அ 1) | (= ஆ (. நிறங்கள் நீலம்)) | (= இ (. (group நிறங்கள்) பச்சை))"},
        {"அ = நி.ஆ\nவகை நி:\n    ஆ\nஇ = நி.ஆ.ஈ\n", "(= அ (. நி ஆ)) | (= இ (. 0 ஈ))"},
    });
    Parsed parsed = parseSource("வகை நி:\n    அ\nஆ = நி.அ\n");
    EXPECT_EQ(dynamic_cast<const AssignmentExpression&>(firstExpression(parsed.program)).value->line, 0);
}

TEST(Enumerations, Errors) {
    expectErrors({
        {"வகை 5", "ஸெவோ-201", 1},
        {"வகை நி\n", "ஸெவோ-202", 1},
        {"வகை நி:\n    5\n", "ஸெவோ-210", 2},
        {"வகை நி:\n    அ ஆ\n", "ஸெவோ-202", 2},
    });
}

}  // namespace
