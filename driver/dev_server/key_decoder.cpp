#include "driver/dev_server/key_decoder.h"

namespace {
constexpr unsigned char kEscape = 0x1B;
}

void KeyDecoder::feed(const std::string& bytes) {
    for (char byte : bytes) take(static_cast<unsigned char>(byte));
}

char KeyDecoder::next() {
    if (keys_.empty()) return '\0';
    char key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::take(unsigned char byte) {
    switch (state_) {
        case State::Plain:
            if (byte == kEscape) state_ = State::Escape;
            // Bytes of a character beyond ASCII are never a key of serve mode.
            else if (byte != 0 && byte < 0x80) keys_.push_back(static_cast<char>(byte));
            return;
        case State::Escape:
            if (byte == '[') state_ = State::ControlSequence;
            else if (byte == 'O') state_ = State::SingleShift;
            else state_ = byte == kEscape ? State::Escape : State::Plain;  // Alt+key
            return;
        case State::ControlSequence:
            // Parameters and intermediates run up to a final byte from @ to ~.
            if (byte >= 0x40 && byte <= 0x7E) state_ = State::Plain;
            return;
        case State::SingleShift:
            state_ = State::Plain;
            return;
    }
}
