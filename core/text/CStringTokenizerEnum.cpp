#include "core/text/CStringTokenizerEnum.h"
#include "core/text/StringConversions.h"
#include <cwchar>

namespace tavo {

namespace {

std::vector<wchar_t> wideCopy(const String& text) {
    const String terminated = toWChar(text);
    const wchar_t* wide = terminated.wideData();
    std::vector<wchar_t> copy(wide, wide + std::wcslen(wide));
    copy.push_back(0);
    return copy;
}

bool isLineBreak(wchar_t c) {
    return c == L'\n' || c == L'\r';
}

} // namespace

CStringTokenizerEnum::CStringTokenizerEnum(const String& text, wchar_t delimiter)
    : source_(text), delimiter_(delimiter), text_(wideCopy(text)) {}

String CStringTokenizerEnum::next() {
    std::size_t end = cursor_;
    while (text_[end] != 0 && text_[end] != delimiter_)
        ++end;
    const std::size_t start = cursor_;
    cursor_ = text_[end] == delimiter_ && delimiter_ != 0 ? end + 1 : end;
    if (end == start)
        return String(String::null);
    return fromWChar(text_.data() + start, static_cast<int>(end - start));
}

CStringLineTokenizerEnum::CStringLineTokenizerEnum(const String& text) : text_(wideCopy(text)) {}

String CStringLineTokenizerEnum::next() {
    std::size_t end = cursor_;
    while (text_[end] != 0 && !isLineBreak(text_[end]))
        ++end;
    const std::size_t start = cursor_;
    for (cursor_ = end; isLineBreak(text_[cursor_]);)
        ++cursor_;
    if (end == start)
        return String(String::null);
    return fromWChar(text_.data() + start, static_cast<int>(end - start));
}

} // namespace tavo
