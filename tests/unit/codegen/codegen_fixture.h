/*
 * Builds syntax trees by hand, turns them into a generator and runs the result in a forked child.
 * Small functions make expression and statement nodes, which TestProgram::add collects in order
 * and TestProgram::generator passes on with the parser tables. run generates and executes such a
 * program inside inChild, so a crash or an exit in the program ends only the child. The parent
 * waits for the child and then reads its output back from temporary files.
 */
#pragma once

// Test support for the code generator: small builders of syntax trees (so
// that the generator can be tested without the parser), and a runner that
// generates and runs a program in a child process, collecting its standard
// output, standard error and exit status.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codegen/llvm_generator.h"

namespace cg {

inline NodeToken word(const std::string& text, TokenType type = TokenType::OPERATOR) { return NodeToken{type, text, 1}; }

// Sets the line while the node still has its concrete type, then returns it as a plain Expression.
// The line comes first because the remaining arguments go unchanged to T's constructor.
template <typename T, typename... Args>
std::unique_ptr<Expression> expr(int line, Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    node->line = line;
    return node;
}

inline ExpressionPtr num(const std::string& text, int line = 1) { return expr<NumberLiteral>(line, text); }
inline ExpressionPtr dec(const std::string& text) { return expr<DoubleLiteral>(1, text); }
inline ExpressionPtr str(const std::string& text) { return expr<StringLiteral>(1, text); }
inline ExpressionPtr chr(const std::string& text) { return expr<CharLiteral>(1, text); }
inline ExpressionPtr boolean(const std::string& text) { return expr<BooleanLiteral>(1, text); }
inline ExpressionPtr var(const std::string& name, int line = 1) { return expr<VariableAccess>(line, name); }
inline ExpressionPtr group(ExpressionPtr inner) { return expr<GroupingExpression>(1, std::move(inner)); }

inline ExpressionPtr bin(ExpressionPtr left, const std::string& op, ExpressionPtr right) {
    return expr<BinaryExpression>(1, std::move(left), word(op), std::move(right));
}

// The token is typed ASSIGN whatever text op holds, unlike the OPERATOR tokens that bin makes.
inline ExpressionPtr assign(const std::string& name, ExpressionPtr value, const std::string& op = "=",
                            int line = 1) {
    return expr<AssignmentExpression>(line, name, word(op, TokenType::ASSIGN), std::move(value));
}

// The template below needs at least one expression, so this overload is what lets print() and
// list() be called with nothing.
inline ExpressionList items() { return {}; }
template <typename... Rest>
ExpressionList items(ExpressionPtr first, Rest... rest) {
    ExpressionList list;
    list.push_back(std::move(first));
    (list.push_back(std::move(rest)), ...);
    return list;
}

template <typename... Elements>
ExpressionPtr list(Elements... elements) {
    auto node = std::make_unique<ListLiteral>();
    node->elements = items(std::move(elements)...);
    return node;
}

// Keys are copied and values moved, so the entries vector is spent afterwards; it is taken by
// value for that reason.
inline ExpressionPtr map(std::vector<std::pair<std::string, ExpressionPtr>> entries) {
    MapEntries moved;
    for (auto& entry : entries) moved.emplace_back(entry.first, std::move(entry.second));
    return std::make_unique<MapLiteral>(std::move(moved));
}

template <typename... Items>
StatementPtr print(Items... parts) {
    return std::make_unique<PrintStatement>(items(std::move(parts)...));
}

inline StatementPtr statement(ExpressionPtr expression) {
    return std::make_unique<ExpressionStatement>(std::move(expression));
}

inline StatementPtr declare(const std::string& name, ExpressionPtr initializer) {
    return std::make_unique<VarDeclaration>(name, std::move(initializer), VarType::Auto);
}

// Node is deduced from the pointer passed in, so a freshly made concrete statement can be given a
// line and converted in one call.
template <typename Node>
StatementPtr at(int line, std::unique_ptr<Node> node) {
    node->line = line;
    return node;
}

// A program and the parser tables the generator is built from.
struct TestProgram {
    Program program;
    std::map<std::string, std::vector<Param>> functionParams;
    // Raw pointers: the two definition maps own nothing, so the definitions must be kept alive
    // elsewhere while the generator is in use.
    std::map<std::string, StructDefinitionStatement*> structs;
    std::map<std::string, AbstractStructDefinitionStatement*> abstracts;
    // Three lines of text that back line numbers 1 to 3. It is not the source of the tree, which
    // is generated from program alone.
    std::string source = "முதல் வரி\nஇரண்டாம் வரி\nமூன்றாம் வரி\n";

    TestProgram& add(StatementPtr statement) {
        program.statements.push_back(std::move(statement));
        return *this;
    }

    std::unique_ptr<LLVMGenerator> generator(const Target& target = kNativeTarget) const {
        return std::make_unique<LLVMGenerator>(program, functionParams, structs, abstracts, source,
                                               "சோதனை.ஸெல்வோ", target);
    }
};

struct RunResult {
    // The exit status, or 128 plus the signal number if a signal ended the child: an abort, signal
    // 6, reads as 134.
    int status = -1;
    std::string out;
    std::string err;
};

// Takes over fd and closes it. Reading stops at the end of the file or at an error, and the text
// so far is returned; zero bytes are kept because the length is passed to append.
inline std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Runs `body` in a child whose stdout and stderr go to files; the child's
// exit status is `body`'s result unless it ends itself first.
template <typename Body>
RunResult inChild(Body&& body) {
    // Text still buffered here would be copied into the child by fork and flushed a second time,
    // into the captured output.
    std::fflush(nullptr);
    // Files rather than pipes: the child can write any amount while the parent only waits, with no
    // full pipe to block it.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        int status = body();
        // _exit does not flush stdio, so buffered output would be lost without this. It also skips
        // the exit handlers and static destructors the child inherited from the test process.
        std::fflush(nullptr);
        _exit(status);
    }
    int wait = 0;
    waitpid(pid, &wait, 0);
    RunResult result;
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    // Parent and child share one file offset, which stands at the end of the child's output, so
    // reading has to start over from 0.
    std::rewind(out);
    std::rewind(err);
    // drain closes what it is given, so it gets a duplicate and the stream keeps its own
    // descriptor for fclose.
    result.out = drain(dup(fileno(out)));
    result.err = drain(dup(fileno(err)));
    std::fclose(out);
    std::fclose(err);
    return result;
}

// Generates and runs the program in memory with the given arguments.
inline RunResult run(const TestProgram& test, std::vector<std::string> args = {"சோதனை.ஸெல்வோ"}) {
    return inChild([&] {
        auto generator = test.generator();
        generator->generate();
        std::vector<char*> argv;
        // argv points into the strings of args, which must stay unchanged while the program runs.
        // The closing null is not counted in the argument count.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int status = 0;
        // 99 stands for a false result from executeJIT, so that it shows up as a status in the
        // parent.
        if (!generator->executeJIT(static_cast<int>(args.size()), argv.data(), &status)) return 99;
        return status;
    });
}

}  // namespace cg
