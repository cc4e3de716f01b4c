#pragma once
#include "core/text/CStringDecoder.h"
#include "core/text/IString.h"
#include <vector>

// How the string operations read their arguments: wide texts as UTF-16, narrow texts as Latin-1,
// strings through their own codec, lists and sets with their counts resolved.

namespace tavo {

const ICharEncoding& wideReader();
const ICharEncoding& narrowReader();
const ICharEncoding& codePointReader();

TextSpan textOf(const wchar_t* text);
TextSpan textOf(const char* text);
TextSpan textOf(const IString& text);
TextSpan textOf(const IString* text);

/// The number of characters, counted when the span does not know it.
std::int32_t lengthOf(TextSpan& text);

template <class Item>
std::vector<TextSpan> textsOf(const TStringList<Item>& list) {
    if (list.count < 0) {
        std::int32_t n = 0;
        while (list.items && list.items[n])
            ++n;
        list.count = n;
    }
    std::vector<TextSpan> texts;
    texts.reserve(static_cast<std::size_t>(list.count));
    for (std::int32_t i = 0; i < list.count; ++i)
        texts.push_back(textOf(list.items[i]));
    return texts;
}

template <class Char>
std::vector<CodePoint> membersOf(const TCharSet<Char>& set) {
    if (set.count < 0) {
        std::int32_t n = 0;
        while (set.chars && set.chars[n])
            ++n;
        set.count = n;
    }
    const ICharEncoding& reader = sizeof(Char) == 1   ? narrowReader()
                                  : sizeof(Char) == 2 ? wideReader()
                                                      : codePointReader();
    const TextSpan text{set.chars, set.chars ? set.count * static_cast<std::int32_t>(sizeof(Char)) : 0, &reader, -1};
    std::vector<CodePoint> members;
    CodePoint c;
    for (CStringDecoder walk(text); walk.next(c);)
        members.push_back(c);
    return members;
}

/// A list's texts or a set's members, under the one name that templates over either form call.
template <class Item>
std::vector<TextSpan> patternOf(const TStringList<Item>& list) {
    return textsOf(list);
}
template <class Char>
std::vector<CodePoint> patternOf(const TCharSet<Char>& set) {
    return membersOf(set);
}

} // namespace tavo
