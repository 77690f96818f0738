#pragma once

// The keyed style blocks: a block word, then key: value pairs whose values
// are filed under "style_" and the key. They differ only in their words and
// in which token kinds may be keys, which also depends on the widget kind
// the block stands in.

enum class StyleBlock {
    Search,  // தேடல்_பாணி, தேடுபொறி_பாணி
    Alert,   // எச்சரிக்கை_பாணி
    Badge,   // வில்லை_பாணி, பேட்ஜ்_பாணி
    Card,    // அட்டை_பாணி
};

// A generic widget reads every block with its general key kinds; the widget
// kind a block belongs to (the input family for the search style, the alert,
// the card) reads it with its own.
enum class StyleContext { Generic, OwnWidget };
