#pragma once

// The lexer's output: the tokens and the text their views point into, held
// together so that no token outlives the bytes it shows. Copies share the
// text; the tokens themselves are 24 bytes each.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexer/token.h"

// One source text, and the few token texts that are not cut from it (the
// widths of indentation levels), in nodes that never move.
struct SourceText {
    std::string text;
    std::map<int64_t, std::string> widthTexts;
};

class TokenList {
public:
    TokenList() = default;
    // Tokens made by hand, their texts in fixed storage.
    TokenList(std::vector<Token> tokens) : items(std::move(tokens)) {}
    TokenList(std::initializer_list<Token> tokens) : items(tokens) {}
    TokenList(std::shared_ptr<const SourceText> text, std::vector<Token> tokens)
        : text(std::move(text)), items(std::move(tokens)) {}

    std::size_t size() const noexcept { return items.size(); }
    bool empty() const noexcept { return items.empty(); }
    const Token& operator[](std::size_t at) const noexcept { return items[at]; }
    const Token& front() const noexcept { return items.front(); }
    const Token& back() const noexcept { return items.back(); }
    std::vector<Token>::const_iterator begin() const noexcept { return items.begin(); }
    std::vector<Token>::const_iterator end() const noexcept { return items.end(); }
    std::vector<Token>::iterator begin() noexcept { return items.begin(); }
    std::vector<Token>::iterator end() noexcept { return items.end(); }
    void push_back(const Token& token) { items.push_back(token); }

    // The source the tokens were read from; empty for tokens made by hand.
    std::string_view sourceText() const noexcept { return text ? std::string_view(text->text) : std::string_view(); }
    const std::string& sourceString() const noexcept {
        static const std::string none;
        return text ? text->text : none;
    }

private:
    std::shared_ptr<const SourceText> text;
    std::vector<Token> items;
};
