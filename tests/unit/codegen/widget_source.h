#pragma once

// One widget read from source text by the widget parser, for tests of what
// the code generator makes of widgets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lexer/lexer.h"
#include "parser/parser.h"

struct WidgetSource {
    std::unique_ptr<Parser> parser;
    StatementPtr node;
    const WidgetNode& widget() const { return dynamic_cast<const WidgetNode&>(*node); }
};

inline WidgetSource widgetFrom(const std::string& source) {
    Lexer lexer(source, "சோதனை.ஸெல்வோ");
    auto parser = std::make_unique<Parser>(lexer.tokenize(), source, "சோதனை.ஸெல்வோ");
    StatementPtr node = parser->parseWidget();
    return WidgetSource{std::move(parser), std::move(node)};
}

#include <llvm/IR/Verifier.h>

#include "codegen/llvm_generator.h"

// A whole program read from source and generated as a web build; the
// generator's module is what the tests inspect.
struct GeneratedSource {
    std::unique_ptr<Parser> parser;
    Program program;
    std::unique_ptr<LLVMGenerator> generator;
    llvm::Module& module() { return *generator->module; }
};

inline std::unique_ptr<GeneratedSource> generateWeb(const std::string& source) {
    auto result = std::make_unique<GeneratedSource>();
    Lexer lexer(source, "சோதனை.ஸெல்வோ");
    result->parser = std::make_unique<Parser>(lexer.tokenize(), source, "சோதனை.ஸெல்வோ");
    result->program = result->parser->parse();
    const Parser& parser = *result->parser;
    result->generator = std::make_unique<LLVMGenerator>(result->program, parser.functionParams,
                                                        parser.structDefinitions, parser.abstractStructDefinitions,
                                                        source, "சோதனை.ஸெல்வோ", kWebTarget);
    result->generator->generate();
    return result;
}

// A web application whose body is `body` (one widget, written at the body's
// indentation) and whose logic section holds `logic` lines.
inline std::string webProgram(const std::string& body, const std::string& logic = "",
                              const std::string& header = "") {
    std::string text = "வலைதளம்(\n";
    text += "    தலைமை(" + header + ")\n";
    text += "    குமரி(\n        " + body + "\n    )\n";
    text += "    வரையறை(\n" + logic + "    )\n)\n";
    return text;
}

// Draws the widget of `source` into a function of its own, in a rectangle
// of constant size, so that the placement arithmetic folds to constants.
struct DrawnAlone {
    std::unique_ptr<GeneratedSource> generated;
    WidgetSource widget;
    llvm::Function* function;
};

inline DrawnAlone drawAlone(WidgetSource widget, float width, float height) {
    DrawnAlone drawn{generateWeb(webProgram("உரை(\"அ\")")), std::move(widget), nullptr};
    LLVMGenerator& generator = *drawn.generated->generator;
    drawn.function = llvm::Function::Create(llvm::FunctionType::get(generator.builder.getVoidTy(), false),
                                            llvm::Function::ExternalLinkage, "alone", drawn.generated->module());
    generator.builder.SetInsertPoint(llvm::BasicBlock::Create(generator.context, "entry", drawn.function));
    generator.currentFunction = drawn.function;
    auto constant = [&](float value) { return llvm::ConstantFP::get(generator.builder.getFloatTy(), value); };
    generator.renderWidgetNode(&drawn.widget.widget(), constant(0), constant(0), constant(width), constant(height));
    generator.builder.CreateRetVoid();
    EXPECT_FALSE(llvm::verifyFunction(*drawn.function, &llvm::errs()));
    return drawn;
}

inline DrawnAlone drawAlone(const std::string& source, float width, float height) {
    return drawAlone(widgetFrom(source), width, height);
}
