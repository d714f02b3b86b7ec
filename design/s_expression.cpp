/*
 * Splits text into tokens on demand, copying their characters out and tracking the position as it
 * goes. Malformed input is not rejected here: an unclosed string is only flagged, for the caller
 * to judge.
 */
#include "design/s_expression.h"

namespace ostrevo::design {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsDelimiter(char ch) {
    return IsBlank(ch) || ch == '(' || ch == ')' || ch == '"';
}

} // namespace

SExpressionToken SExpressionTokens::next() {
    using Kind = SExpressionToken::Kind;
    skipBlanks();
    SExpressionToken token;
    token.line = at_.line;
    token.column = at_.column;
    // The token still has its default kind, End, and further calls return the same.
    if (pos_ == text_.size()) {
        return token;
    }
    const char ch = text_[pos_];
    if (ch == '(' || ch == ')') {
        token.kind = ch == '(' ? Kind::Open : Kind::Close;
        token.text = std::string(1, ch);
        advance();
        return token;
    }
    if (ch == '"') {
        token.kind = Kind::String;
        token.closed = false;
        advance();
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            advance();
            if (c == '"') {
                token.closed = true;
                break;
            }
            // The escaped character is taken literally, so \n gives the letter n. A backslash
            // ending the text is kept.
            if (c == '\\' && pos_ < text_.size()) {
                c = text_[pos_];
                advance();
            }
            token.text += c;
        }
        return token;
    }
    token.kind = Kind::Atom;
    while (pos_ < text_.size() && !IsDelimiter(text_[pos_])) {
        token.text += text_[pos_];
        advance();
    }
    return token;
}

void SExpressionTokens::advance() {
    // Position and index move together here only.
    at_.pass(text_[pos_]);
    ++pos_;
}

void SExpressionTokens::skipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) {
        advance();
    }
}

} // namespace ostrevo::design
