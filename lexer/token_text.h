#pragma once

// The text of a token: owned, fixed once made, and copied without touching
// the heap when it fits inline. A Tamil letter takes three bytes, so a
// std::string holds only five letters inline; this holds ten, which covers
// nearly every word of a program, and tokens are copied into the tree often.

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class TokenText {
public:
    static constexpr std::size_t npos = std::string::npos;

    TokenText() noexcept { setInline(0); }
    TokenText(const char* text) : TokenText(std::string_view(text)) {}
    TokenText(const std::string& text) : TokenText(std::string_view(text)) {}
    TokenText(std::string_view text) { assign(text); }
    TokenText(const TokenText& other) {
        if (other.isInline())
            std::memcpy(bytes, other.bytes, sizeof bytes);
        else
            assign(other.view());
    }
    TokenText(TokenText&& other) noexcept {
        std::memcpy(bytes, other.bytes, sizeof bytes);
        other.setInline(0);
    }
    TokenText& operator=(const TokenText& other) {
        if (this != &other) {
            TokenText copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TokenText& operator=(TokenText&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(bytes, other.bytes, sizeof bytes);
            other.setInline(0);
        }
        return *this;
    }
    ~TokenText() { release(); }

    const char* data() const noexcept { return isInline() ? bytes : heapBytes(); }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept { return isInline() ? static_cast<unsigned char>(bytes[tagAt]) : heapSize(); }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    char operator[](std::size_t at) const noexcept { return data()[at]; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }
    std::size_t find(std::string_view text, std::size_t from = 0) const noexcept { return view().find(text, from); }
    std::size_t rfind(char c, std::size_t from = npos) const noexcept { return view().rfind(c, from); }
    std::string substr(std::size_t from, std::size_t count = npos) const { return std::string(view().substr(from, count)); }
    int compare(std::string_view text) const noexcept { return view().compare(text); }
    bool starts_with(std::string_view text) const noexcept { return view().starts_with(text); }
    bool ends_with(std::string_view text) const noexcept { return view().ends_with(text); }

    // Found only through an argument of this type, so that comparisons of
    // other text types never see them.
    friend bool operator==(const TokenText& a, const TokenText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const TokenText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const TokenText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const TokenText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator<(const TokenText& a, const TokenText& b) noexcept { return a.view() < b.view(); }
    friend std::string operator+(const std::string& a, const TokenText& b) { return a + std::string(b.view()); }
    friend std::string operator+(std::string&& a, const TokenText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const TokenText& b) { return a + std::string(b.view()); }
    friend std::string operator+(const TokenText& a, const std::string& b) { return std::string(a.view()) + b; }
    friend std::string operator+(const TokenText& a, const char* b) { return std::string(a.view()) + b; }
    friend std::ostream& operator<<(std::ostream& out, const TokenText& text) { return out << text.view(); }

private:
    // Inline: the bytes, a NUL, and the size in the last byte. On the heap:
    // pointer and size at the front and heapTag in the last byte.
    static constexpr std::size_t tagAt = 31;
    static constexpr std::size_t inlineCapacity = tagAt - 1;
    static constexpr unsigned char heapTag = 0xFF;
    alignas(8) char bytes[32];

    bool isInline() const noexcept { return static_cast<unsigned char>(bytes[tagAt]) != heapTag; }
    char* heapBytes() const noexcept {
        char* pointer;
        std::memcpy(&pointer, bytes, sizeof pointer);
        return pointer;
    }
    std::size_t heapSize() const noexcept {
        std::size_t size;
        std::memcpy(&size, bytes + sizeof(char*), sizeof size);
        return size;
    }
    void setInline(std::size_t size) noexcept {
        bytes[size] = '\0';
        bytes[tagAt] = static_cast<char>(size);
    }
    void assign(std::string_view text) {
        if (text.size() <= inlineCapacity) {
            copyShort(text.data(), text.size());
            setInline(text.size());
            return;
        }
        char* pointer = new char[text.size() + 1];
        std::memcpy(pointer, text.data(), text.size());
        pointer[text.size()] = '\0';
        const std::size_t size = text.size();
        std::memcpy(bytes, &pointer, sizeof pointer);
        std::memcpy(bytes + sizeof pointer, &size, sizeof size);
        bytes[tagAt] = static_cast<char>(heapTag);
    }
    // At most inlineCapacity bytes, as two overlapping fixed-size copies
    // that read nothing outside the text: no call for a word's few bytes.
    void copyShort(const char* from, std::size_t size) noexcept {
        if (size >= 16) {
            std::memcpy(bytes, from, 16);
            std::memcpy(bytes + size - 16, from + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(bytes, from, 8);
            std::memcpy(bytes + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(bytes, from, 4);
            std::memcpy(bytes + size - 4, from + size - 4, 4);
        } else {
            for (std::size_t at = 0; at < size; ++at) bytes[at] = from[at];
        }
    }
    void release() noexcept {
        if (!isInline()) delete[] heapBytes();
    }
};

// The text of a token as the lexer hands it on: a view of bytes that live
// elsewhere, in the source or in fixed text. Reads like TokenText; it is
// made from a view or a literal only, never from a std::string, whose bytes
// could go before the view does.
class TokenView : public std::string_view {
public:
    constexpr TokenView() noexcept = default;
    constexpr TokenView(std::string_view text) noexcept : std::string_view(text) {}
    constexpr TokenView(const char* text) noexcept : std::string_view(text) {}
    TokenView(const std::string&) = delete;

    std::string_view view() const noexcept { return *this; }
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }
    std::string substr(std::size_t from, std::size_t count = npos) const {
        return std::string(view().substr(from, count));
    }

    friend std::string operator+(const std::string& a, const TokenView& b) { return a + std::string(b.view()); }
    friend std::string operator+(std::string&& a, const TokenView& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const TokenView& b) { return a + std::string(b.view()); }
    friend std::string operator+(const TokenView& a, const std::string& b) { return std::string(a.view()) + b; }
    friend std::string operator+(const TokenView& a, const char* b) { return std::string(a.view()) + b; }
};
