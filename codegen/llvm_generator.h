#pragma once

// The code generator: one object per compilation turns the program tree into
// one LLVM module, then runs it in memory or writes it as an object file.
// The class is spread over several .cpp files by topic; every lowering
// operation is a member so that they all share the state below.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <llvm/ADT/STLFunctionalExtras.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/Support/CodeGen.h>

#include "codegen/runtime_functions.h"
#include "codegen/slot_kinds.h"
#include "codegen/target.h"
#include "parser/ast.h"

// One colour of the header's colour names, each channel between 0 and 1.
struct ZelvoColor {
    float r;
    float g;
    float b;
    float a;
};

// One field of a date-time record as a member: its position among the
// record's nine 32-bit fields and what is added to it.
struct DateTimeField {
    const char* member;
    unsigned field;
    int adjustment;
};

// One open try block while it is being lowered: where a failed run-time check
// of its own function jumps, the slot that receives the message, its handler
// record (null where errors are caught only in the same function: the web),
// and the depth of the loop stack when it opened, so that break and continue
// know which handlers they leave.
struct TryCatchEntry {
    llvm::BasicBlock* catchBlock;
    llvm::AllocaInst* errorVar;
    llvm::Value* handler = nullptr;
    std::size_t loopDepth = 0;
};

namespace widgets {
struct AlignmentPair;
struct LineSettings;
}

extern std::map<std::string, ZelvoColor> zelvo_colors;
extern std::map<std::string, std::string> g_varStructTypes;
extern std::vector<TryCatchEntry> g_tryCatchStack;

class LLVMGenerator {
public:
    LLVMGenerator(const Program& program,
                  const std::map<std::string, std::vector<Param>>& functionParams,
                  const std::map<std::string, StructDefinitionStatement*>& structDefinitions,
                  const std::map<std::string, AbstractStructDefinitionStatement*>& abstractStructDefinitions,
                  const std::string& source, const std::string& sourcePath, const Target& target = kNativeTarget);
    ~LLVMGenerator();
    LLVMGenerator(const LLVMGenerator&) = delete;
    LLVMGenerator& operator=(const LLVMGenerator&) = delete;

    // Builds the whole module and verifies it; later steps work on the
    // generator's own module (no copy is made: no one needs one).
    void generate();

    // Runs the module's main(argc, argv) in this process. exitCode (may be
    // null) receives main's result. Takes the module: call at most once.
    // `beforeMain` is handed the program's object just before main runs.
    bool executeJIT(int argc, char** argv, int* exitCode,
                    const std::function<void(const std::string& object)>& beforeMain = nullptr);

    // Writes the module as an object file; an empty triple means the host.
    bool emitObjectFile(const std::string& path, const std::string& triple);

    std::string getIRString();

    // --- state, in the order the destructor relies on -----------------------
    // The machine the code is for, fixed for the generator's life.
    const Target* const target;
    RuntimeFunctions rt;
    const Program* program;
    std::string sourceText;
    std::string fileName;
    llvm::LLVMContext context;
    std::unique_ptr<llvm::Module> module;
    llvm::IRBuilder<> builder;
    std::map<std::string, llvm::AllocaInst*> namedValues;
    std::map<std::string, VarType> variableTypes;
    std::set<std::string> constantNames;
    std::map<std::string, StructDefinitionStatement*> structDefinitions;
    std::map<std::string, AbstractStructDefinitionStatement*> abstractStructDefinitions;
    std::map<std::string, std::vector<Param>> functionParams;
    llvm::Function* currentFunction = nullptr;
    std::string currentFunctionName;
    std::string currentStructName;
    std::vector<std::pair<llvm::BasicBlock*, llvm::BasicBlock*>> loopStack;
    int widgetCounter = 0;

    // --- frame ---------------------------------------------------------------
    llvm::Type* getLLVMType(VarType type);
    llvm::AllocaInst* createEntryBlockAlloca(llvm::Function* function, const std::string& name,
                                             llvm::Type* type);
    std::string getLineText(int line) const;
    // The error bridge: reports a coded error at a source line and ends the run.
    [[noreturn]] void பிழை(const std::string& code, int line, const std::string& detail);

    // --- dispatch, literals, variables ---------------------------------------
    void visitStatement(const Statement* statement);
    llvm::Value* visitExpression(const Expression* expression);
    llvm::Value* visitNumberLiteral(const NumberLiteral* literal);
    llvm::Value* visitDoubleLiteral(const DoubleLiteral* literal);
    llvm::Value* visitStringLiteral(const StringLiteral* literal);
    llvm::Value* visitCharLiteral(const CharLiteral* literal);
    llvm::Value* visitBooleanLiteral(const BooleanLiteral* literal);
    llvm::Value* visitVariableAccess(const VariableAccess* access);
    void visitBlockStatement(const BlockStatement* block);
    void visitBreakStatement(const BreakStatement* statement);
    void visitContinueStatement(const ContinueStatement* statement);
    void visitExpressionStatement(const ExpressionStatement* statement);
    void visitPassStatement(const PassStatement* statement);
    void visitLogicBlockNode(const LogicBlockNode* node);
    void printIR();

    // --- declarations, assignment, printing ----------------------------------
    void visitVarDeclaration(const VarDeclaration* declaration);
    llvm::Value* visitAssignmentExpression(const AssignmentExpression* assignment);
    // The value an assignment stores; an expression that gives none is an
    // error at `line`, never an assignment that silently vanishes.
    llvm::Value* assignedValue(const Expression* value, int line);
    llvm::Value* compoundResult(const std::string& word, llvm::Value* current, llvm::Value* value);
    // One printf call of a print line in the making: its format and values.
    struct PrintCall {
        std::string format;
        std::vector<llvm::Value*> values;
    };
    void visitPrintStatement(const PrintStatement* print);
    void printItem(const Expression* item, PrintCall& call);
    void flushPrint(PrintCall& call);
    llvm::Constant* sharedText(const std::string& text);
    std::unordered_map<std::string, llvm::Constant*> sharedTexts;

    // --- functions (definitions are lowered by generate) --------------------
    void visitFunctionDefinitionStatement(const FunctionDefinitionStatement* definition);
    void visitReturnStatement(const ReturnStatement* statement);
    // The body of a user function; `kinds` empty for its general form (every
    // parameter a pair), else the kinds of the version's parameters.
    void lowerFunctionBody(const FunctionDefinitionStatement* definition, llvm::Function* function,
                           const std::vector<VarType>& kinds);
    // Moves lowering into a new body: its function and entry block, with a
    // fresh scope. The caller saves what it leaves with a LoweringState.
    void enterBody(llvm::Function* function, llvm::BasicBlock* entry);

    // --- versions of user functions (function_versions.cpp) -------------------
    // A user function called with integers and decimals gets a version taking
    // them as machine numbers, its result one too when every return agrees.
    std::map<std::string, const FunctionDefinitionStatement*> userFunctions;
    std::map<std::pair<std::string, std::vector<VarType>>, llvm::Function*> functionVersions;
    std::map<std::pair<std::string, std::vector<VarType>>, VarType> versionResults;
    std::set<std::string> functionsBeingLowered;
    std::map<const LambdaExpression*, llvm::Function*> loweredLambdas;
    bool loweringVersion = false;
    VarType userCallKind(const CallExpression& call, const std::vector<VarType>& kinds);
    VarType versionResultKind(const std::string& name, const std::vector<VarType>& kinds);
    llvm::Function* functionVersion(const std::string& name, const std::vector<VarType>& kinds);
    llvm::Value* callUserFunction(const CallExpression& call, const std::string& name, llvm::Function* general);
    // Works out the kinds of a body's variables and its lists of one kind
    // (slot_kinds.h) before the body is lowered; `proof` names every name it
    // receives and the lists of one kind among them, `given` the kinds known of some.
    void settleBodyKinds(const StatementList& body, const std::map<std::string, VarType>& given,
                         ListProof proof);
    // Whether the version of the called user function for these argument
    // kinds keeps the list at `position` of its one kind (slot_kinds.h).
    bool keepsListArgument(const CallExpression& call, const std::vector<VarType>& kinds, std::size_t position);
    BodyKinds scanWithVersions(const StatementList& body, const std::map<std::string, VarType>& given,
                               ListProof& proof);
    // The proof's inputs for a function's body given arguments of `kinds`,
    // and the kinds known of its parameters.
    ListProof listProofOf(const FunctionDefinitionStatement& definition, const std::vector<VarType>& kinds,
                          std::map<std::string, VarType>& given);
    // Per version: the positions whose lists it keeps, settled or still assumed.
    std::map<std::pair<std::string, std::vector<VarType>>, std::set<std::size_t>> keptLists;
    std::map<std::pair<std::string, std::vector<VarType>>, std::set<std::size_t>> listsBeingProven;
    int listGuesses = 0;
    std::map<std::string, VarType> listElementKinds;
    std::map<const ListLiteral*, VarType> oneKindLiterals;

    // --- operators and run-time checks ---------------------------------------
    llvm::Value* visitBinaryExpression(const BinaryExpression* binary);
    bool isTextOperation(const BinaryExpression* binary, llvm::Value* left, llvm::Value* right);
    // An operator word on operands of which at least one is a pair: the kinds
    // decide at run time (integers, decimals, texts, or a coded error).
    // `leftSource` and `rightSource` (may be null) tell what addresses hold.
    llvm::Value* emitValueOperation(const std::string& word, llvm::Value* left, llvm::Value* right,
                                    const Expression* leftSource, const Expression* rightSource, int line);
    // The operator word a compound assignment word applies, or "".
    static std::string compoundWord(const std::string& word);
    // The order of two pairs by the run-time comparison (-1, 0, 1, or 2 when unordered).
    llvm::Value* compareValues(llvm::Value* left, llvm::Value* right);
    // A comparison word applied to a -1/0/1/2 order; null for other words.
    llvm::Value* orderMeets(const std::string& word, llvm::Value* order);
    // One arithmetic instruction; division and remainder get the zero check.
    llvm::Value* emitArithmetic(llvm::Instruction::BinaryOps op, llvm::Value* left, llvm::Value* right,
                                const char* name);
    // Branches on `failed`: the failure path reports `message` by the try
    // protocol, and code continues in the success block.
    void emitRuntimeCheck(llvm::Value* failed, const char* failName, const char* okName,
                          const std::string& message, const char* globalName, const char* caughtName);

    // --- list and map literals -----------------------------------------------
    llvm::Value* visitListLiteral(const ListLiteral* literal);
    llvm::Value* visitMapLiteral(const MapLiteral* literal);
    llvm::FunctionCallee blockAllocator();
    // A new block with `room` words of storage: its value, and its storage.
    std::pair<llvm::Value*, llvm::Value*> newTaggedBlock(uint64_t room, uint64_t tag, uint64_t count,
                                                         const char* rawName, const char* valueName);
    void storeElement(llvm::Value* storage, uint64_t word, const Expression* expression);

    // --- run-time interface --------------------------------------------------
    void setupBuiltinFunctions();

    // --- value model (value_model.h, value_model.cpp) -------------------------
    // The pair of a value that carries its kind: {i64 kind, i64 payload}.
    llvm::StructType* valueType();
    bool isValue(const llvm::Value* value) const;
    llvm::Value* makeValue(llvm::Value* kind, llvm::Value* payload);
    llvm::Value* makeValue(int64_t kind, llvm::Value* payload);
    llvm::Value* kindOf(llvm::Value* value);
    llvm::Value* payloadOf(llvm::Value* value);
    // The kind of structure `name` (valuemodel::kStructure plus its position).
    int64_t structureKind(const std::string& name) const;
    // What an address holds, from the expression it came from.
    int64_t pointerKindOf(llvm::Value* value, const Expression* source);
    // Any value as a pair; `source` tells what an address holds.
    llvm::Value* toValue(llvm::Value* value, const Expression* source = nullptr);
    // A pair read as a decimal, an integer, a truth or a text.
    llvm::Value* valueDecimal(llvm::Value* value);
    llvm::Value* valueInteger(llvm::Value* value);
    llvm::Value* valueTruth(llvm::Value* value);
    llvm::Value* valueText(llvm::Value* value);
    // The address a pair holds, once its kind is `kind`; otherwise the
    // run-time error `message`, by the try protocol.
    llvm::Value* valueAddress(llvm::Value* value, int64_t kind, const char* message);
    // A pair in memory: kind word, then payload word.
    llvm::Value* loadValue(llvm::Value* at);
    void storeValue(llvm::Value* value, llvm::Value* at);
    // Names of the function being lowered whose slots hold pairs.
    std::set<std::string> valueSlotNames;
    // Converts a value to the type of a slot it is stored into; reports
    // "ஸெவோ-303" at `line` where no conversion exists.
    // `source`, when given, tells what an address holds.
    llvm::Value* convertForStore(llvm::Value* value, llvm::Type* slotType, int line,
                                 const Expression* source = nullptr);
    bool blockIsOpen() const;
    // Moves the builder to a fresh block when the current one already ends in
    // a terminator, so that code after break, continue or return still has a
    // place (a block nothing reaches).
    void ensureInsertableBlock();

    // --- list methods ----------------------------------------------------------
    // A list method named `method` called on `callee.object`, already evaluated
    // to `receiver`; false when `method` names no list method (the structure
    // methods are tried next).
    bool lowerListMethod(const CallExpression& call, const GetExpression& callee, llvm::Value* receiver,
                         const std::string& method, llvm::Value*& result);

    // --- functions, structures, methods, lambdas and calls --------------------
    void visitStructDefinitionStatement(const StructDefinitionStatement* definition);
    // Reports a structure that is its own ancestor before any chain is walked.
    void checkStructureAncestry();
    llvm::Value* visitCallExpression(const CallExpression* call);
    llvm::Value* lowerNamedCall(const CallExpression& call, const std::string& name);
    // Calls `function` with the call's arguments after `leading` (a receiver).
    llvm::Value* callWithArguments(const CallExpression& call, llvm::Function* function,
                                   std::vector<llvm::Value*> leading, const char* valueName);
    // Converts an argument to a parameter type, or reports "ஸெவோ-303".
    llvm::Value* convertArgument(llvm::Value* value, llvm::Type* paramType, const Expression* source);
    [[noreturn]] void reportArgumentCount(const std::string& code, const std::string& name, std::size_t expected,
                                          std::size_t given, int line);
    llvm::Value* constructStructure(const CallExpression& call, const std::string& name);
    llvm::Value* lowerMethodCall(const CallExpression& call, const GetExpression& callee, llvm::Value* object);
    llvm::Value* methodOfValue(const CallExpression& call, llvm::Value* value, const std::string& method);
    // The structure an object expression is known to hold, or "".
    std::string knownStructureOf(const Expression* object) const;
    llvm::Value* visitGetExpression(const GetExpression* get);
    llvm::Value* visitSetMemberExpression(const SetMemberExpression* set);
    llvm::Value* readDateField(llvm::Value* record, const DateTimeField& field);
    llvm::Value* readProperty(llvm::Value* object, const std::string& structure, const std::string& member);
    bool writeProperty(llvm::Value* object, const std::string& structure, const std::string& member,
                       llvm::Value* value, const Expression* source, int line);
    llvm::Value* memberOfValue(llvm::Value* value, const GetExpression* get);
    void setMemberOfValue(llvm::Value* target, const std::string& member, llvm::Value* value,
                          const Expression* source);
    void requireObject(llvm::Value* object);
    void reportNoMember(llvm::Value* value);
    llvm::Value* visitLambdaExpression(const LambdaExpression* lambda);

    // --- builtins: files and folders, dates, maths, console and process -------
    // Reports "ஸெவோ-331" when the call has fewer than `count` arguments.
    void requireArguments(const CallExpression& call, const std::string& name, std::size_t count);
    // Any value as a text; no value gives the empty text. Words that read as
    // texts stay texts, numbers are written out.
    llvm::Value* textOfValue(llvm::Value* value, const Expression* source = nullptr);
    llvm::Value* textArgument(const CallExpression& call, std::size_t index);
    // Argument `index` as a decimal or as a 64-bit integer; a value that is
    // not a number reports "ஸெவோ-303".
    llvm::Value* decimalArgument(const CallExpression& call, std::size_t index);
    llvm::Value* integerArgument(const CallExpression& call, std::size_t index);
    llvm::Value* integerOf(llvm::Value* value, int line);
    llvm::Value* numericArgument(const CallExpression& call, std::size_t index);
    llvm::Value* decimalOf(llvm::Value* number);
    llvm::Value* lowerFileWrite(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFileRead(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFileDelete(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFileExists(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFileSize(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFileRename(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFileCopy(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFolderCreate(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFolderRemove(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerCurrentFolder(const CallExpression& call, const std::string& calledName);
    llvm::Value* readClock();
    llvm::Value* lowerCurrentTime(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerTimeText(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerMathFunction(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerPower(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerAbsolute(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerRounding(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerMinMax(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerRandom(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerConsoleInput(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerExit(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerEnvironment(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerCommand(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerSleep(const CallExpression& call, const std::string& calledName);

    // --- builtins of the browser: navigation, named state, storage, HTTP -------
    // These exist only in web applications; elsewhere "ஸெவோ-332" names them.
    void requireWebBuiltin(int line, const std::string& calledName);
    llvm::Value* browserTextOf(llvm::Value* value);
    llvm::Value* lowerScrollTo(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerOpenLink(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerToggleState(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerSetState(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerGetState(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerGetStateText(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerEvalMath(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerCopyText(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerStorageSet(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerStorageGet(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerStorageRemove(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerStorageHas(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerStorageClear(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerJsonGet(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerHttpRequest(const CallExpression& call, const std::string& calledName);

    // --- texts and conversions -------------------------------------------------
    // A text read as a number, Tamil digits included, by atoll or atof.
    llvm::Value* readTextNumber(llvm::Value* text, bool decimal);
    // A pair as a number: a text's number when it holds a text.
    llvm::Value* valueNumber(llvm::Value* value, bool decimal);
    llvm::Value* lowerToInteger(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerToText(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerToDecimal(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerFind(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerSubstring(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerReplace(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerSplit(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerUpperCase(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerLowerCase(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerTrim(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerTypeName(const CallExpression& call, const std::string& calledName);

    // --- text operations, unary and logical operators, control flow ---------
    // Joining: both operands become texts and a new text holds the two.
    llvm::Value* emitConcatenation(const BinaryExpression* binary, llvm::Value* left, llvm::Value* right);
    // A text variable joined onto itself by a statement (v = v கூட்டு x) grows
    // its own buffer in place while nothing else has read it (text_append.cpp).
    struct SelfAppend {
        const BinaryExpression* join = nullptr;
        const VariableAccess* variable = nullptr;
        llvm::AllocaInst* slot = nullptr;
    };
    SelfAppend pendingAppend;
    std::map<llvm::AllocaInst*, std::vector<llvm::LoadInst*>> textSlotReads;
    std::map<llvm::AllocaInst*, llvm::AllocaInst*> ownedTexts;
    void beginSelfAppend(const Expression* statementExpression);
    void recordTextRead(const VariableAccess* access, llvm::AllocaInst* slot, llvm::LoadInst* load);
    llvm::Value* emitSelfAppend(llvm::Value* text, llvm::Value* addition);
    void releaseOwnedTexts();
    // Compares two operands as texts under a comparison word; null when the
    // word compares nothing or the operands are not both texts.
    llvm::Value* emitTextComparison(const BinaryExpression* binary, llvm::Value* left, llvm::Value* right);
    // Numeric operands brought to one type: both decimals, or both integers.
    std::pair<llvm::Value*, llvm::Value*> promoteOperands(llvm::Value* left, llvm::Value* right, bool decimal,
                                                          int line);
    // Any value as a 1-bit truth: true when it is not its type's zero.
    llvm::Value* conditionOf(llvm::Value* value, int line);
    llvm::Value* visitUnaryExpression(const UnaryExpression* unary);
    llvm::Value* visitLogicalExpression(const LogicalExpression* logical);
    llvm::Value* visitGroupingExpression(const GroupingExpression* grouping);
    llvm::Value* visitTernaryExpression(const TernaryExpression* ternary);
    void visitIfStatement(const IfStatement* statement);
    void visitWhileStatement(const WhileStatement* statement);
    void visitForStatement(const ForStatement* statement);
    void lowerRangeLoop(const ForStatement* statement, const CallExpression& range);
    // The loop variable's earlier binding, put back when its loop ends.
    struct LoopBinding {
        std::string name;
        llvm::AllocaInst* slot = nullptr;
        bool hadKind = false;
        VarType kind = VarType::Auto;
    };
    LoopBinding bindLoopVariable(const std::string& name, llvm::AllocaInst* slot, VarType kind);
    void restoreLoopVariable(const LoopBinding& binding);
    // Lowers a loop body with (continue, break) on the loop stack; an open
    // end jumps to `step`.
    void lowerLoopBody(const BlockStatement* body, llvm::BasicBlock* step, llvm::BasicBlock* end);
    void visitSwitchStatement(const SwitchStatement* statement);
    llvm::Value* switchMatch(llvm::Value* subject, llvm::Value* caseValue, int line);
    void visitTryCatchStatement(const TryCatchStatement* statement);
    // Before a jump out of try blocks (return, break, continue): the handlers
    // of the blocks opened at loop depth `loopDepth` or deeper are left.
    void leaveTriesFrom(std::size_t loopDepth);
    // Slots written inside a try block may be read after an error jumped
    // back to it: their loads and stores stay in memory.
    std::set<llvm::AllocaInst*> triedSlots;
    void keepTriedSlotsInMemory();
    void visitWaitStatement(const WaitStatement* statement);
    void visitCompoundAssignmentStatement(const CompoundAssignmentStatement* statement);
    void visitIncrementStatement(const IncrementStatement* statement);
    // The slot of a variable a statement changes in place, after the
    // constant and declaration checks.
    llvm::AllocaInst* mutableSlot(const std::string& name, int line);

    // --- lists and maps: element access, loops, list builtins and methods ---
    // What an expression is known, at compile time, to hold.
    enum class HeldKind { Unknown, List, Map, Text, Structure, Date };
    HeldKind heldKindOf(const Expression* expression) const;
    // A list or map operand as an address; "ஸெவோ-303" at `line` for a value
    // known to be a text, a structure, a date, a decimal or a boolean.
    llvm::Value* collectionAddress(llvm::Value* value, const Expression* expression, int line);
    // The run-time kind of a list or map operand: its pair's kind, the
    // compile-time kind, or the block's tag for an address of unknown kind.
    llvm::Value* collectionKindOf(llvm::Value* value, const Expression* expression);
    // The address of a list or map operand of kind `wanted` (kList or kMap);
    // otherwise the run-time error, by the try protocol.
    llvm::Value* requireBlock(llvm::Value* value, const Expression* expression, int64_t wanted, int line);
    // Continues only when `kind` is a list or a map.
    void requireCollection(llvm::Value* kind);
    llvm::Value* indexWord(llvm::Value* index);
    // The element storage a list or map header points to now; any append
    // may replace it, so it is read again after one.
    llvm::Value* elementStorage(llvm::Value* block);
    // A list's elements in either of its forms (value_kinds.h), as pairs to
    // the caller; map values are pairs. load/store leave the position unchecked.
    llvm::Value* loadListElement(llvm::Value* list, llvm::Value* index);
    void storeListElement(llvm::Value* list, llvm::Value* index, llvm::Value* value);
    // A list of one kind holds bare payloads of `kind` whenever it holds
    // anything: machine values in and out, no test of its form.
    VarType provenElementKind(const Expression* container) const;
    llvm::Value* loadPayloadElement(llvm::Value* list, llvm::Value* index, VarType kind);
    void storePayloadElement(llvm::Value* list, llvm::Value* index, llvm::Value* value, VarType kind);
    // A position outside the list is the run-time error 305.
    void checkListPosition(llvm::Value* list, llvm::Value* index);
    llvm::Value* readListElement(llvm::Value* list, llvm::Value* index);
    void writeListElement(llvm::Value* list, llvm::Value* index, llvm::Value* value);
    llvm::Value* readMapValue(llvm::Value* map, llvm::Value* key);
    void writeMapValue(llvm::Value* map, llvm::Value* key, llvm::Value* value);
    // A key as a text, or null when it is none.
    llvm::Value* keyText(llvm::Value* key);
    llvm::Value* visitIndexExpression(const IndexExpression* index);
    // container[key], the container already evaluated.
    llvm::Value* readIndexed(const Expression* container, llvm::Value* containerValue, llvm::Value* key, int line);
    // While it lives, a part of an element or member store's target that is
    // no name or literal is bound to the hidden name by which a compound
    // word's reread refers to it (parser/expression_copy.h): the part is
    // worked out once.
    class TargetPart {
      public:
        TargetPart(LLVMGenerator& generator, const char* name, const Expression* part, llvm::Value* value);
        ~TargetPart();
        TargetPart(const TargetPart&) = delete;
        TargetPart& operator=(const TargetPart&) = delete;

      private:
        LLVMGenerator& generator;
        std::string name;
        bool bound = false;
        llvm::AllocaInst* earlierSlot = nullptr;
        std::optional<VarType> earlierKind;
    };
    // While it lives, map look-ups share one answer when `value`, the value
    // stored to container[key], reads that same element and nothing that
    // could change the map (map_update.cpp): the store then finds the pair
    // its value's read found.
    class RememberedPair {
      public:
        RememberedPair(LLVMGenerator& generator, const Expression* container, const Expression* key,
                       const Expression* value);
        ~RememberedPair();
        RememberedPair(const RememberedPair&) = delete;
        RememberedPair& operator=(const RememberedPair&) = delete;

      private:
        LLVMGenerator& generator;
        llvm::AllocaInst* earlier;
    };
    llvm::AllocaInst* rememberedPair = nullptr;
    // The position of key `text`'s pair in `map`, or -1.
    llvm::Value* findMapPair(llvm::Value* map, llvm::Value* text);
    // container[key] = value.
    void storeIndexed(const Expression* container, llvm::Value* containerValue, llvm::Value* key,
                      llvm::Value* value, int line);
    // The collection form of the for statement.
    void lowerCollectionLoop(const ForStatement* statement);
    void emitListHelpers();
    llvm::Value* listArgument(const CallExpression& call, std::size_t index);
    llvm::Value* lowerSetIndex(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerDeleteAt(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerLength(const CallExpression& call, const std::string& calledName);
    // The count of a list or map, the length of a text, else 0 (or, when
    // `strict`, the run-time error 303).
    llvm::Value* lengthOf(llvm::Value* value, const Expression* expression, int line, bool strict);
    llvm::Value* textLength(llvm::Value* text);
    // The last element of a list as a pair, removed.
    llvm::Value* popElement(llvm::Value* list);
    llvm::Value* lowerListRead(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListWrite(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListReverse(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListSort(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListConcat(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListPop(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListAppend(const CallExpression& call, const std::string& calledName);
    llvm::Value* lowerListSet(const CallExpression& call, const std::string& calledName);

    // --- colour literals and realtime-database expressions ----------------------
    llvm::Value* visitColorExpression(const ColorExpression* colour);
    llvm::Value* visitRTDBInsertExpression(const RTDBInsertExpression* insert);
    llvm::Value* visitRTDBUpdateExpression(const RTDBUpdateExpression* update);
    llvm::Value* visitRTDBDeleteExpression(const RTDBDeleteExpression* remove);

    // --- optimisation -----------------------------------------------------------
    void optimizeModule();
    // The module as it is run or emitted: a native one bound to the collector
    // and optimised, or only cut when it runs straight through; a web one as
    // lowered. False, said, when there is none.
    bool finishModule();
    // The level the code generator compiles the finished module at: a program
    // that runs straight through takes the fast path.
    llvm::CodeGenOptLevel machineLevel = llvm::CodeGenOptLevel::Default;

    // === web road: runtime interface, application frame, widgets ===========
    // Declarations of the web runtime, made in every build.
    void setupWebUIRuntime();
    // The web runtime function `name` with its one signature, declared on
    // first use; `name` must be a row of the runtime table.
    llvm::FunctionCallee webRuntime(const std::string& name);
    // Static sizes of widget subtrees; 0 means none (codegen/widgets/).
    float calculateWidgetWidth(const Statement* statement);
    float calculateWidgetHeight(const Statement* statement);
    // A web application or header met as a statement, not as the program's
    // own application: lowered into the current function.
    void visitWebAppNode(const WebAppNode* node);
    void visitHeaderNode(const HeaderNode* node);
    // A widget met as a statement: drawn at (x, y), 0.0 where absent.
    void visitWidgetNode(const WidgetNode* node, llvm::Value* x = nullptr, llvm::Value* y = nullptr);
    // Emits the per-frame drawing of a widget subtree; a null width or
    // height stands for the screen's. `shareGiven`: the parent already gave
    // a child with a percentage width its share, so the child must not take
    // the percentage of it again.
    void renderWidgetNode(const WidgetNode* node, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                          llvm::Value* height, bool shareGiven = false);
    // One widget being drawn: its node, its rectangle (float values) and its
    // number in lowering order.
    struct WidgetFrame {
        const WidgetNode& node;
        llvm::Value* x;
        llvm::Value* y;
        llvm::Value* width;
        llvm::Value* height;
        int number;
        bool widthGiven;  // false: the screen's width (a scrolling root column)
        bool shareGiven;  // the width is already the child's percentage of its parent's
        // The width a widget with a percentage width takes of the width it is given.
        llvm::Value* percentWidth(llvm::IRBuilder<>& builder, float percent) const;
    };
    using WidgetRenderer = void (LLVMGenerator::*)(const WidgetFrame& frame);
    WidgetRenderer widgetRendererFor(const WidgetNode& node);
    void renderTextWidget(const WidgetFrame& frame);
    // A live text (widgets::hasLiveText) as its parent lays it out: its value,
    // worked out once per frame, and its size within `maxWidth` (its widest
    // line, at most that, and the height of its lines). The first call emits
    // the measuring, so a parent asks before it places any child; the text
    // widget then draws the same value.
    struct LiveText {
        llvm::Value* text;
        llvm::Value* width;
        llvm::Value* height;
    };
    bool isLiveText(const WidgetNode& node) const;
    std::optional<LiveText> liveTextOf(const WidgetNode& node, llvm::Value* maxWidth);
    // The same size for a live text or a padding around one (no text then).
    std::optional<LiveText> liveSizeOf(const WidgetNode& node, llvm::Value* maxWidth);
    std::map<const WidgetNode*, LiveText> liveTexts;
    void renderFlexWrapper(const WidgetFrame& frame);
    void renderBoxWidget(const WidgetFrame& frame);
    void renderBoxChildren(const WidgetNode& node, llvm::Value* x, llvm::Value* y, llvm::Value* w, llvm::Value* h,
                           const widgets::AlignmentPair& pair);
    void renderPaddingWidget(const WidgetFrame& frame);
    void renderStackWidget(const WidgetFrame& frame);
    void renderTextButton(const WidgetFrame& frame);
    void renderButtonWidget(const WidgetFrame& frame);
    void renderColumnWidget(const WidgetFrame& frame);
    void renderRowWidget(const WidgetFrame& frame);
    // A column child's x and width across the column, the height it is given
    // and its own height estimate (0 without one).
    struct ColumnSlot {
        llvm::Value* x;
        llvm::Value* width;
        llvm::Value* height;
        float measured;
        llvm::Value* extent;      // the height it takes in the column: its estimate, or a live text's own
        bool shareGiven = false;  // the width is the child's percentage of the column's
    };
    ColumnSlot columnSlot(const WidgetNode& child, const WidgetFrame& frame, const widgets::AlignmentPair& pair);
    // A scrollable column's offset: the page's for the page's own column,
    // else its own region's, which the end call closes.
    llvm::Value* beginColumnScroll(const WidgetFrame& frame, llvm::Value* content);
    void endColumnScroll(const WidgetFrame& frame, llvm::Value* content);
    // Lowers a statement child and draws a dialog child over the whole column;
    // returns the child only when it takes a place in the column.
    const WidgetNode* columnChildToPlace(const Statement* entry, const WidgetFrame& frame);
    // The column's static height with its live texts measured in the frame.
    llvm::Value* columnContentHeight(const WidgetFrame& frame, float staticTotal);
    // A row child's width: its share of the row for a percentage width, else
    // its static width (0 without one).
    struct RowWidth {
        llvm::Value* width;
        bool shareGiven;
    };
    RowWidth rowChildWidth(const WidgetNode& child, const WidgetFrame& frame);
    // The height (and y) of a row child.
    llvm::Value* rowChildHeight(const WidgetNode& child, const WidgetFrame& frame, const widgets::AlignmentPair& pair,
                                llvm::Value*& childY);
    // Columns and rows whose children are shown by named state.
    void renderNamedColumn(const WidgetFrame& frame, const widgets::LineSettings& settings, bool scrollable);
    void renderNamedRow(const WidgetFrame& frame, const widgets::LineSettings& settings);
    // max(value, 0) as a compare and a select.
    llvm::Value* atLeastZero(llvm::Value* value);
    void renderWrapWidget(const WidgetFrame& frame);
    void renderListWidget(const WidgetFrame& frame);
    void renderGridWidget(const WidgetFrame& frame);
    llvm::Value* tallestLiveCell(const WidgetNode& node, llvm::Value* cellWidth, llvm::Value* tallest);
    void renderImageWidget(const WidgetFrame& frame);
    void renderAvatarWidget(const WidgetFrame& frame);
    void renderDialogWidget(const WidgetFrame& frame);
    void renderTextFieldWidget(const WidgetFrame& frame);
    void renderDropdownWidget(const WidgetFrame& frame);
    void renderScrollViewWidget(const WidgetFrame& frame);
    // One box of the runtime's box drawer with constant style.
    void emitDrawBox(llvm::Value* x, llvm::Value* y, llvm::Value* width, llvm::Value* height, float radius,
                     const std::string& background, const std::string& border, float borderWidth);
    // A widget child drawn in a rectangle; any other child lowered in place.
    void renderChildOrStatement(const Statement* child, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                                llvm::Value* height);
    // Children in order: widgets drawn in `x, y, width, height`, any other
    // statement lowered in place.
    void renderChildrenIn(const WidgetNode& node, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                          llvm::Value* height);
    // Children in order: each widget handed to `place` with its static
    // size, a size it lacks taken from the fallback; any other statement
    // lowered in place.
    // A child of a list, a wrap or a drop-down with its size in this frame;
    // a statement among the children has no widget and is run in its place.
    struct MeasuredChild {
        const WidgetNode* widget;
        const Statement* statement;
        llvm::Value* width;
        llvm::Value* height;
        bool live;
        float staticWidth;  // the tree's own estimates, 0 when it gives none
        float staticHeight;
    };
    // Live texts are measured within `maxWidth`; a null one leaves them to the estimate.
    std::vector<MeasuredChild> measureChildren(const WidgetNode& node, float fallbackWidth, float fallbackHeight,
                                               llvm::Value* maxWidth);
    void placeMeasuredChildren(const std::vector<MeasuredChild>& children,
                               llvm::function_ref<void(const MeasuredChild&)> place);
    void emitDrawText(llvm::Value* x, llvm::Value* y, llvm::Value* text, llvm::Value* colour, float size,
                      const std::string& align, const std::string& weight, llvm::Value* width);
    // A property expression as a pointer to a NUL-terminated text; numbers
    // become their decimal text, never an address.
    llvm::Value* emitStringValue(const Expression* expression, const std::string& fallback);
    // The press code of a pressable widget, run once per click on the
    // rectangle; `prefix` names its blocks ("box", "btn", ...).
    // A button passes the state of its own hit test.
    // Whether the widget reacts to presses: a handler, press actions, a link or a scroll target.
    bool isPressable(const WidgetNode& node, bool pressKeyOnly = false);
    void emitPressHandling(const WidgetNode& node, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                           llvm::Value* height, const std::string& prefix, bool pressKeyOnly = false,
                           llvm::Value* state = nullptr);
    llvm::Value* asFloat(llvm::Value* value);
    // === end of the web road ==================================================

private:
    // A node kind whose lowering is not written yet: a coded error, never a crash.
    [[noreturn]] void notWrittenYet(int line);
    void buildNativeMain();
    void buildWebShape(const WebAppNode& app);
    void buildFrameFunction(const WebAppNode& app);
    void buildWebMain(const WebAppNode& app);
    // The logic section's variables as main leaves them, kept in globals so
    // that every frame reads them under their own names.
    struct LogicVariable {
        std::string name;
        llvm::GlobalVariable* global;
        VarType kind;
    };
    std::vector<LogicVariable> logicVariables;
    void keepLogicVariables(llvm::Function* main);
    void bindLogicVariables(llvm::Function* frame);
    llvm::Value* buildArgumentList(llvm::Function* main);
    void verifyModule();
};
