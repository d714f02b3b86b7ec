#pragma once

// The tokens of an S-expression as KiCad writes its files (the regulator
// list, the schematic): "(", ")", quoted strings with backslash escapes,
// and bare atoms, separated by blanks. Each token knows where it starts, so
// that a reader can say where a file is not what it expected.
#include "design/text_position.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrevo::design {

struct SExpressionToken {
    enum class Kind { Open, Close, String, Atom, End };

    Kind kind = Kind::End;
    std::string text;   // a string's contents unescaped, an atom as written
    int line = 1;       // from 1
    int column = 1;     // from 1, in bytes
    bool closed = true; // a string found its closing quote
};

// The tokens of a text, one at a time; after the last, End tokens at the
// text's end.
class SExpressionTokens {
public:
    explicit SExpressionTokens(std::string_view text)
        : text_(text) {}

    SExpressionToken next();

private:
    void advance();
    void skipBlanks();

    std::string_view text_;
    std::size_t pos_ = 0;
    TextPosition at_;
};

} // namespace ostrevo::design
