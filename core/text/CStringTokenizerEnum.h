#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include <vector>

namespace tavo {

/// Splits a text at one delimiter. Works on a private UTF-16 copy (up to any embedded U+0000);
/// each token is a new wide string, an empty token is the null string, and a trailing delimiter
/// yields no token after it.
class CStringTokenizerEnum : public CObject {
public:
    CStringTokenizerEnum(const String& text, wchar_t delimiter);
    bool hasNext() const { return text_[cursor_] != 0; }
    String next();

private:
    String source_;
    wchar_t delimiter_;
    std::vector<wchar_t> text_;
    std::size_t cursor_ = 0;
};

/// Splits a text into lines. Any run of CR and LF separates two lines, so blank lines vanish; only
/// a text that starts with a line break yields a null string first.
class CStringLineTokenizerEnum : public CObject {
public:
    explicit CStringLineTokenizerEnum(const String& text);
    bool hasNext() const { return text_[cursor_] != 0; }
    String next();
    /// Back to the first line.
    void rewind() { cursor_ = 0; }

private:
    std::vector<wchar_t> text_;
    std::size_t cursor_ = 0;
};

} // namespace tavo
