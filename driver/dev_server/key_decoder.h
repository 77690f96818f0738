#pragma once

// Turns the bytes a terminal sends into single keys. Escape sequences (arrows
// and function keys: ESC [ ... final byte, ESC O x; Alt+key: ESC x) are
// swallowed whole, or Right arrow would read as "C" and F3 as "R".

#include <deque>
#include <string>

class KeyDecoder {
public:
    // Takes the bytes read in one pass.
    void feed(const std::string& bytes);
    // A pass that read nothing: an escape still open is a lone ESC key press,
    // so the next key is not taken for part of it.
    void idle() { state_ = State::Plain; }
    // The next whole key, or '\0' when none is waiting.
    char next();

private:
    enum class State { Plain, Escape, ControlSequence, SingleShift };
    void take(unsigned char byte);

    State state_ = State::Plain;
    std::deque<char> keys_;
};
