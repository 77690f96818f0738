// The property order of structures along their parent chains, the structure
// that defines a method, and chains that lead back into themselves.

#include <gtest/gtest.h>

#include "codegen_fixture.h"
#include "codegen/structure_layout.h"

using namespace cg;

namespace {

// The initializer is moved out when the field becomes a declaration, so one FieldSpec serves for
// one add. A null initializer stands for a property declared without a value.
struct FieldSpec {
    std::string name;
    VarType kind;
    ExpressionPtr initializer;
};

// Structures built in a table that owns them, as the parser's table points at them.
struct Structures {
    // The table holds plain pointers to these definitions, so they must live as long as it is
    // used. Growing the vector moves the unique_ptrs, not the definitions, so earlier pointers
    // stay good.
    std::vector<std::unique_ptr<StructDefinitionStatement>> owned;
    StructureTable table;

    // An empty parent means no parent. The name is not looked up here, so a parent may be added
    // later or not at all, which the loop and orphan cases rely on.
    void add(const std::string& name, const std::string& parent, std::vector<FieldSpec> fields,
             std::vector<std::string> methods = {}) {
        std::vector<std::unique_ptr<VarDeclaration>> declarations;
        for (FieldSpec& f : fields)
            declarations.push_back(std::make_unique<VarDeclaration>(f.name, std::move(f.initializer), f.kind));
        std::vector<std::unique_ptr<FunctionDefinitionStatement>> defined;
        for (const std::string& m : methods)
            defined.push_back(std::make_unique<FunctionDefinitionStatement>(
                word(m, TokenType::IDENTIFIER), std::vector<Param>{}, std::make_unique<BlockStatement>()));
        owned.push_back(std::make_unique<StructDefinitionStatement>(
            word(name, TokenType::IDENTIFIER), word(parent, TokenType::IDENTIFIER), !parent.empty(),
            std::move(declarations), std::move(defined)));
        table[name] = owned.back().get();
    }
};

std::vector<FieldSpec> fields() { return {}; }
// A braced list would copy the specs; pushing them one by one moves them, and the comma fold keeps
// their written order.
template <typename... Rest>
std::vector<FieldSpec> fields(FieldSpec first, Rest... rest) {
    std::vector<FieldSpec> list;
    list.push_back(std::move(first));
    (list.push_back(std::move(rest)), ...);
    return list;
}

// "name:type" for each property, type as double, i1, or "value" for a field
// that carries its kind.
std::string layout(const std::string& name, const StructureTable& table) {
    // The types belong to this context and end with it, so the layout leaves as text.
    llvm::LLVMContext context;
    llvm::IRBuilder<> builder(context);
    std::string text;
    for (const StructPropertyInfo& p : getStructPropertiesHelper(name, table, context, builder)) {
        std::string type;
        llvm::raw_string_ostream out(type);
        if (p.type->isStructTy())
            out << "value";
        else
            p.type->print(out);
        text += (text.empty() ? "" : " ") + p.name + ":" + out.str();
    }
    return text;
}

}  // namespace

// K takes a and b from P, then adds c. Its own b changes the initializer but stays second. G
// redeclares a as 1.5, which turns the first place from value to double without moving it.
TEST(StructureLayout, ParentPropertiesComeFirstAndRedeclaredOnesKeepTheirPlace) {
    Structures s;
    s.add("P", "", fields(FieldSpec{"a", VarType::Integer, num("1")}, FieldSpec{"b", VarType::Auto, num("2")}));
    s.add("K", "P", fields(FieldSpec{"b", VarType::Auto, str("உரை")}, FieldSpec{"c", VarType::Auto, nullptr}));
    s.add("G", "K", fields(FieldSpec{"a", VarType::Auto, dec("1.5")}));
    EXPECT_EQ(layout("K", s.table), "a:value b:value c:value");
    EXPECT_EQ(layout("G", s.table), "a:double b:value c:value");
    // The child's own initializer replaces the inherited one.
    llvm::LLVMContext context;
    llvm::IRBuilder<> builder(context);
    // Index 1 is b: P gave it a number, K a text, so the cast succeeds only if K's initializer
    // won.
    auto properties = getStructPropertiesHelper("K", s.table, context, builder);
    EXPECT_TRUE(dynamic_cast<const StringLiteral*>(properties[1].initializer));
}

// A stated kind beats the initializer: decimal holds the integer 1 and is still a double. With
// Auto the literal decides, and a variable gives value. The second "twice" changes the type to i1
// but keeps the first place.
TEST(StructureLayout, FieldTypesFollowKindThenInitializer) {
    Structures s;
    s.add("T", "",
          fields(FieldSpec{"twice", VarType::Auto, num("1")}, FieldSpec{"decimal", VarType::Decimal, num("1")},
                 FieldSpec{"truth", VarType::Auto, boolean("மெய்")}, FieldSpec{"when", VarType::DateTime, num("0")},
                 FieldSpec{"items", VarType::Auto, list()}, FieldSpec{"named", VarType::Auto, var("x")},
                 FieldSpec{"twice", VarType::Boolean, nullptr}));
    EXPECT_EQ(layout("T", s.table), "twice:i1 decimal:double truth:i1 when:value items:value named:value");
}

TEST(StructureLayout, MissingStructuresAndParentsContributeNothing) {
    Structures s;
    s.add("Empty", "", fields());
    s.add("Orphan", "Nowhere", fields(FieldSpec{"x", VarType::Auto, num("1")}));
    EXPECT_EQ(layout("Empty", s.table), "");
    EXPECT_EQ(layout("Orphan", s.table), "x:value");
    EXPECT_EQ(layout("Unknown", s.table), "");
    llvm::LLVMContext context;
    // An empty property list must still give a type with a body. An opaque type has no size, so no
    // instance of it could be allocated.
    llvm::StructType* type = structureType("Empty", {}, context);
    EXPECT_EQ(type->getName(), "கட்டமைப்பு_Empty");
    EXPECT_EQ(type->getNumElements(), 0u);
    EXPECT_FALSE(type->isOpaque());
}

// The search begins at the starting structure itself and stops at the first match: C has no speak,
// so B's is found before A's. An unknown start or method gives an empty name.
TEST(StructureLayout, MethodsResolveToTheNearestStructureUpTheChain) {
    Structures s;
    s.add("A", "", fields(), {"speak", "walk"});
    s.add("B", "A", fields(), {"speak"});
    s.add("C", "B", fields());
    struct Case {
        const char* start;
        const char* method;
        const char* owner;
    };
    const Case cases[] = {
        {"C", "walk", "A"}, {"C", "speak", "B"}, {"A", "speak", "A"},
        {"C", "fly", ""},   {"", "speak", ""},   {"Unknown", "speak", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findMethodStructHelper(c.start, c.method, s.table), c.owner) << c.start << "." << c.method;
}

// A chain that comes back to where it started: every walk ends, and the
// check names a structure on the loop.
TEST(StructureLayout, ChainsThatLoopEndAndAreFound) {
    Structures loop;
    loop.add("A", "B", fields(FieldSpec{"x", VarType::Auto, num("1")}), {"m"});
    loop.add("B", "A", fields(FieldSpec{"y", VarType::Auto, num("1")}));
    loop.add("C", "A", fields());
    // From A the walk reaches B, then A again, and stops there. B counts as the parent, so y comes
    // before x, and neither appears twice.
    EXPECT_EQ(layout("A", loop.table), "y:value x:value");
    EXPECT_EQ(findMethodStructHelper("B", "missing", loop.table), "");
    EXPECT_EQ(findMethodStructHelper("C", "m", loop.table), "A");
    const StructDefinitionStatement* found = findAncestryCycle(loop.table);
    ASSERT_NE(found, nullptr);
    // Either member of the loop will do, but not C, which leads into the loop without being on it.
    EXPECT_TRUE(found->name.value == "A" || found->name.value == "B");

    Structures self;
    self.add("S", "S", fields());
    EXPECT_EQ(findAncestryCycle(self.table), self.table["S"]);

    Structures sound;
    sound.add("A", "", fields());
    sound.add("B", "A", fields());
    // A parent absent from the table ends the chain and is not taken for a loop.
    sound.add("C", "Abstract", fields());
    EXPECT_EQ(findAncestryCycle(sound.table), nullptr);
}
