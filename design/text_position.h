#pragma once

namespace ostrevo::design {

// Where a reader stands in a text, as its messages name a place: the line
// and the column from 1, the column in bytes.
struct TextPosition {
    int line = 1;
    int column = 1;

    // Past one byte of the text.
    void pass(char ch) {
        if (ch == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
};

} // namespace ostrevo::design
