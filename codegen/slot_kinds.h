#pragma once

// Which variables of one body are given values of more than one kind, or of
// a kind the tree does not tell: their slots hold values that carry their
// kind (value_model.h). Every other variable keeps the machine type of its
// one kind, so arithmetic on it needs no run-time test.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "parser/ast.h"

// The kind a call of a user function gives, asked with the kinds of its
// arguments; Auto when it is not known. While a recursive function's result
// is still being worked out it may answer Reserved: nothing known yet.
using CallKinds = std::function<VarType(const CallExpression&, const std::vector<VarType>&)>;

// A list variable whose elements are numbers of one kind for the body's
// whole run: every value it is given is a list literal made in the body,
// every element stored or appended has that kind (elements read from such
// lists count as their kind), and it reaches nothing else (no other name,
// container, field or result, and no call but of a user function that keeps
// it so: ListProof), so no other code can store into it.
// A non-empty one then always holds bare payloads of that kind (the
// literals that make them are built so), and its elements read and write
// without a test of the list's form.
struct BodyKinds {
    std::set<std::string> valueSlots;  // names whose slots carry their kind
    std::set<VarType> returned;        // kinds the body's return statements give
    bool mayEndWithoutReturn = true;
    std::map<std::string, VarType> listElements;  // such lists and their elements' kind
    std::map<const ListLiteral*, VarType> listLiterals;    // the literals that make them
};

// A parameter given a list of one kind, as a parameter kind of a function
// version: a kind past those the parser makes. elementKindOf gives Auto for
// every other kind.
VarType listOfKind(VarType element);
VarType elementKindOf(VarType parameter);

// What the proof of a body's lists of one kind needs beside its statements.
// A list may be passed to a user function whose version for the arguments'
// kinds keeps it of its kind and lets it reach nothing else: `keeps` tells,
// for the argument at `position` (a list argument's kind is listOfKind).
struct ListProof {
    std::set<std::string> parameters;           // every name the body receives
    std::map<std::string, VarType> givenLists;  // parameters given lists of one kind
    std::function<bool(const CallExpression&, const std::vector<VarType>&, std::size_t)> keeps;
};

// `given` holds kinds known on entry (a function's parameters); `calls`
// tells the kinds of calls of user functions. With `lists` the lists of one
// kind are worked out too.
BodyKinds scanBodyKinds(const StatementList& body, const std::map<std::string, StructDefinitionStatement*>& structures,
                        const std::map<std::string, VarType>& given = {}, const CallKinds* calls = nullptr,
                        const ListProof* lists = nullptr);

std::set<std::string> namesNeedingValueSlots(const StatementList& body,
                                             const std::map<std::string, StructDefinitionStatement*>& structures);
