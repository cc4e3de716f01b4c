#include "core/text/CString.h"
#include "core/text/CUnicodeTables.h"
#include "core/text/CharEncodings.h"
#include "core/text/StringConversions.h"
#include "core/text/TextArguments.h"
#include <cstring>
#include <cwchar>

namespace tavo {

namespace {

bool sameChar(CodePoint a, CodePoint b, bool ignoreCase) {
    return a == b || (ignoreCase && foldCase(a) == foldCase(b));
}

/// Index of the first member equal to c, -1 when none is.
std::int32_t memberIndex(const CString::CharSet& set, CodePoint c, bool ignoreCase) {
    for (std::size_t i = 0; i < set.size(); ++i)
        if (sameChar(set[i], c, ignoreCase))
            return static_cast<std::int32_t>(i);
    return -1;
}

bool isEmptyText(const TextSpan& text) {
    CodePoint c;
    return !CStringDecoder(text).next(c);
}

} // namespace

// Argument readers --------------------------------------------------------------------------------

const ICharEncoding& wideReader() {
    static const CUTF16CharEncoding codec;
    return codec;
}

const ICharEncoding& narrowReader() {
    static const CLatin1CharEncoding codec;
    return codec;
}

const ICharEncoding& codePointReader() {
    static const CUTF32CharEncoding codec;
    return codec;
}

TextSpan textOf(const wchar_t* text) {
    return {text, text ? 2 * static_cast<std::int32_t>(std::wcslen(text)) : 0, &wideReader(), -1};
}

TextSpan textOf(const char* text) {
    const std::int32_t length = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
    return {text, length, &narrowReader(), length};
}

TextSpan textOf(const IString& text) {
    return {text.data(), text.byteLength(), text.getEncoding().get(), text.length()};
}

TextSpan textOf(const IString* text) {
    return text ? textOf(*text) : TextSpan{nullptr, 0, &narrowReader(), 0};
}

std::int32_t lengthOf(TextSpan& text) {
    if (text.length < 0)
        text.length = text.data ? text.encoding->countChars(text.data, text.byteLength, 0) : 0;
    return text.length;
}

// Comparison --------------------------------------------------------------------------------------

std::int32_t CString::hashCode() const {
    constexpr std::uint32_t keptBits = 0x0FFFFFFF;
    constexpr std::uint32_t positive = 0x7FFFFFFF;
    std::uint32_t h = 0;
    CodePoint c;
    for (CStringDecoder walk(span()); walk.next(c);)
        h = ((h & keptBits) << 3) ^ (((h >> 2) ^ c) & positive);
    return static_cast<std::int32_t>(h);
}

std::int32_t CString::compareFrom(const TextSpan& text, Pos at, std::int32_t count, bool prefix,
                                  bool ignoreCase) const {
    CStringDecoder mine(span(), clamp(at));
    CStringDecoder theirs(text);
    CodePoint a;
    CodePoint b;
    for (std::int32_t i = 0; count < 0 || i < count; ++i) {
        if (!theirs.next(b))
            return prefix || !mine.next(a) ? 0 : 1;
        if (!mine.next(a))
            return -1;
        if (a == b)
            continue;
        if (ignoreCase) {
            a = foldCase(a);
            b = foldCase(b);
            if (a == b)
                continue;
        }
        return a < b ? -1 : 1;
    }
    return 0;
}

bool CString::equalsFrom(const TextSpan& text, Pos at, std::int32_t count, bool ignoreCase) const {
    at = clamp(at);
    const std::int32_t rest = at.isNpos() ? 0 : charCount_ - at.charIndex;
    if (count < 0 && text.length >= 0 && rest < text.length)
        return false;
    return compareFrom(text, at, count, false, ignoreCase) == 0;
}

bool CString::endsWithText(const TextSpan& text, bool ignoreCase) const {
    TextSpan needle = text;
    const std::int32_t n = lengthOf(needle);
    if (charCount_ < n)
        return false;
    return compareFrom(needle, positionOf(charCount_ - n), n, false, ignoreCase) == 0;
}

std::int32_t CString::collateWith(const IString& text, bool ignoreCase) const {
    String mine(self());
    String theirs(const_cast<IString*>(&text));
    if (ignoreCase) {
        mine = mine.toLower();
        theirs = theirs.toLower();
    }
    return std::wcscoll(toWChar(mine).wideData(), toWChar(theirs).wideData());
}

// Forward search ----------------------------------------------------------------------------------

CString::Match CString::findFrom(const TextSpan& needle, Pos from, bool ignoreCase) const {
    from = clamp(from);
    if (needle.length >= 0 && (from.isNpos() ? 0 : charCount_ - from.charIndex) < needle.length)
        return {};
    CStringDecoder hay(span(), from);
    CStringDecoder wanted(needle);
    CodePoint first;
    if (!wanted.next(first))
        return from.isNpos() ? Match{} : Match{from, from};
    const Pos second = wanted.following();
    CodePoint h;
    CodePoint w;
    while (hay.next(h)) {
        if (!sameChar(h, first, ignoreCase))
            continue;
        const Pos start = hay.position();
        const Pos resume = hay.following();
        bool matched = true;
        while (matched && wanted.next(w)) {
            if (!hay.next(h))
                return {};
            matched = sameChar(h, w, ignoreCase);
        }
        if (matched)
            return {start, hay.following()};
        wanted.rewind(second);
        hay.rewind(resume);
    }
    return {};
}

CString::Match CString::findFirstOfSetFrom(const CharSet& set, Pos from, bool ignoreCase, bool outside) const {
    CStringDecoder walk(span(), clamp(from));
    CodePoint c;
    while (walk.next(c)) {
        const std::int32_t which = memberIndex(set, c, ignoreCase);
        if ((which >= 0) != outside)
            return {walk.position(), walk.following(), which};
    }
    return {};
}

CString::Match CString::findFirstOfSet(const CharSet& set, Pos from, bool ignoreCase) const {
    return findFirstOfSetFrom(set, from, ignoreCase, false);
}

CString::Match CString::findCharFrom(CodePoint c, Pos from, bool ignoreCase) const {
    CStringDecoder walk(span(), clamp(from));
    CodePoint h;
    while (walk.next(h))
        if (sameChar(h, c, ignoreCase))
            return {walk.position(), walk.following()};
    return {};
}

CString::Match CString::findFirstOfList(const TextList& list, Pos from, bool ignoreCase, bool skipEmpty) const {
    from = clamp(from);
    if (from.isNpos())
        return {};
    // One walk tries every item at each position in turn, so a search costs what the distance to the
    // earliest match costs, however far the other items' next matches lie.
    struct Candidate {
        CStringDecoder rest;
        CodePoint first;
        Pos second;
        std::int32_t index;
        bool alive;
    };
    std::vector<Candidate> candidates;
    std::int32_t firstEmpty = -1;
    for (std::size_t i = 0; i < list.size() && firstEmpty < 0; ++i) {
        CStringDecoder needle(list[i]);
        CodePoint first;
        if (needle.next(first))
            candidates.push_back({needle, first, needle.following(), static_cast<std::int32_t>(i), true});
        else if (!skipEmpty)
            firstEmpty = static_cast<std::int32_t>(i); // matches at once: no item listed after it can win
    }
    CStringDecoder hay(span(), from);
    std::size_t alive = candidates.size();
    CodePoint here;
    while (alive > 0 && hay.next(here)) {
        const Pos start = hay.position();
        const Pos resume = hay.following();
        for (Candidate& candidate : candidates) {
            if (!candidate.alive || !sameChar(here, candidate.first, ignoreCase))
                continue;
            bool matched = true;
            bool hayEnded = false;
            CodePoint w;
            CodePoint h;
            while (matched && candidate.rest.next(w)) {
                hayEnded = !hay.next(h);
                matched = !hayEnded && sameChar(h, w, ignoreCase);
            }
            if (matched)
                return {start, hay.following(), candidate.index};
            candidate.rest.rewind(candidate.second);
            hay.rewind(resume);
            if (hayEnded) { // this item cannot fit into the rest of the text at any later position either
                candidate.alive = false;
                --alive;
            }
        }
        if (firstEmpty >= 0)
            return {start, start, firstEmpty};
    }
    if (firstEmpty >= 0)
        return {from, from, firstEmpty};
    return {};
}

CString::Match CString::findPattern(const TextSpan& text, Pos from, bool ignoreCase, bool skipEmpty) const {
    if (skipEmpty && isEmptyText(text))
        return {};
    return findFrom(text, from, ignoreCase);
}

CString::Match CString::findPattern(CodePoint c, Pos from, bool ignoreCase, bool) const {
    return findCharFrom(c, from, ignoreCase);
}

CString::Match CString::findPattern(const TextList& list, Pos from, bool ignoreCase, bool skipEmpty) const {
    return findFirstOfList(list, from, ignoreCase, skipEmpty);
}

CString::Match CString::findPattern(const CharSet& set, Pos from, bool ignoreCase, bool) const {
    return findFirstOfSet(set, from, ignoreCase);
}

// Backward search ---------------------------------------------------------------------------------

IString::Pos CString::findLastFrom(const TextSpan& needle, Pos limit, bool ignoreCase) const {
    TextSpan wanted = needle;
    const std::int32_t n = lengthOf(wanted);
    limit = clamp(limit);
    const std::int32_t last = !limit.isNpos() && limit.charIndex < charCount_ - n ? limit.charIndex : charCount_ - n;
    if (last < 0)
        return Pos::npos;
    if (last == charCount_)
        return endPosition();
    Pos found = Pos::npos;
    for (Match match = findFrom(wanted, {0, 0}, ignoreCase); match.found();
         match = findFrom(wanted, advance(match.start, 1), ignoreCase)) {
        if (match.start.charIndex > last)
            break;
        found = match.start;
        if (match.start.charIndex == last)
            break;
    }
    return found;
}

CString::Match CString::findLastOfSet(const CharSet& set, Pos limit, bool ignoreCase, bool outside) const {
    limit = clamp(limit);
    const bool toEnd = limit.isNpos() || limit.charIndex >= charCount_;
    if (!canStepBackwards()) {
        Match last;
        CStringDecoder walk(span());
        CodePoint c;
        while (walk.next(c) && (toEnd || walk.position().charIndex <= limit.charIndex)) {
            const std::int32_t which = memberIndex(set, c, ignoreCase);
            if ((which >= 0) != outside)
                last = {walk.position(), walk.following(), which};
        }
        return last;
    }
    Pos after = endPosition();
    if (!toEnd) {
        after = limit;
        nextChar(after);
    }
    CStringDecoder walk(span(), after, false);
    CodePoint c;
    while (walk.next(c)) {
        const std::int32_t which = memberIndex(set, c, ignoreCase);
        if ((which >= 0) != outside) {
            const Pos at = walk.position();
            return {at, advance(at, 1), which};
        }
    }
    return {};
}

IString::Pos CString::findLastOfList(const TextList& list, Pos limit, std::int32_t* which, bool ignoreCase) const {
    Pos best = Pos::npos;
    std::int32_t bestItem = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Pos found = findLastFrom(list[i], limit, ignoreCase);
        if (!found.isNpos() && (best.isNpos() || found.charIndex > best.charIndex)) {
            best = found;
            bestItem = static_cast<std::int32_t>(i);
        }
    }
    if (which)
        *which = bestItem;
    return best;
}

// The argument forms ------------------------------------------------------------------------------

namespace {
IString::Pos reportSet(const CString::Match& match, std::int32_t* which) {
    if (which)
        *which = match.which;
    return match.start;
}
} // namespace

std::int32_t CString::compare(const wchar_t* t, Pos at, std::int32_t n) const {
    return compareFrom(textOf(t), at, n, false, false);
}
std::int32_t CString::compare(const wchar_t* t, std::int32_t at, std::int32_t n) const {
    return compare(t, positionOf(at), n);
}
std::int32_t CString::compare(const char* t, Pos at, std::int32_t n) const {
    return compareFrom(textOf(t), at, n, false, false);
}
std::int32_t CString::compare(const char* t, std::int32_t at, std::int32_t n) const {
    return compare(t, positionOf(at), n);
}
std::int32_t CString::compare(const IString& t, Pos at, std::int32_t n) const {
    return compareFrom(textOf(t), at, n, false, false);
}
std::int32_t CString::compare(const IString& t, std::int32_t at, std::int32_t n) const {
    return compare(t, positionOf(at), n);
}
std::int32_t CString::compareIgnoreCase(const wchar_t* t, Pos at, std::int32_t n) const {
    return compareFrom(textOf(t), at, n, false, true);
}
std::int32_t CString::compareIgnoreCase(const wchar_t* t, std::int32_t at, std::int32_t n) const {
    return compareIgnoreCase(t, positionOf(at), n);
}
std::int32_t CString::compareIgnoreCase(const char* t, Pos at, std::int32_t n) const {
    return compareFrom(textOf(t), at, n, false, true);
}
std::int32_t CString::compareIgnoreCase(const char* t, std::int32_t at, std::int32_t n) const {
    return compareIgnoreCase(t, positionOf(at), n);
}
std::int32_t CString::compareIgnoreCase(const IString& t, Pos at, std::int32_t n) const {
    return compareFrom(textOf(t), at, n, false, true);
}
std::int32_t CString::compareIgnoreCase(const IString& t, std::int32_t at, std::int32_t n) const {
    return compareIgnoreCase(t, positionOf(at), n);
}

std::int32_t CString::collate(const wchar_t* t) const {
    return std::wcscoll(toWChar(String(self())).wideData(), t ? t : L"");
}
std::int32_t CString::collate(const char* t) const {
    return collateWith(*String(t), false);
}
std::int32_t CString::collate(const IString& t) const {
    return collateWith(t, false);
}
std::int32_t CString::collateIgnoreCase(const wchar_t* t) const {
    return collateWith(*String(t), true);
}
std::int32_t CString::collateIgnoreCase(const char* t) const {
    return collateWith(*String(t), true);
}
std::int32_t CString::collateIgnoreCase(const IString& t) const {
    return collateWith(t, true);
}

bool CString::equals(const wchar_t* t, Pos at, std::int32_t n) const {
    return equalsFrom(textOf(t), at, n, false);
}
bool CString::equals(const wchar_t* t, std::int32_t at, std::int32_t n) const {
    return equals(t, positionOf(at), n);
}
bool CString::equals(const char* t, Pos at, std::int32_t n) const {
    return equalsFrom(textOf(t), at, n, false);
}
bool CString::equals(const char* t, std::int32_t at, std::int32_t n) const {
    return equals(t, positionOf(at), n);
}
bool CString::equals(const IString& t, Pos at, std::int32_t n) const {
    return equalsFrom(textOf(t), at, n, false);
}
bool CString::equals(const IString& t, std::int32_t at, std::int32_t n) const {
    return equals(t, positionOf(at), n);
}
bool CString::equalsIgnoreCase(const wchar_t* t, Pos at, std::int32_t n) const {
    return equalsFrom(textOf(t), at, n, true);
}
bool CString::equalsIgnoreCase(const wchar_t* t, std::int32_t at, std::int32_t n) const {
    return equalsIgnoreCase(t, positionOf(at), n);
}
bool CString::equalsIgnoreCase(const char* t, Pos at, std::int32_t n) const {
    return equalsFrom(textOf(t), at, n, true);
}
bool CString::equalsIgnoreCase(const char* t, std::int32_t at, std::int32_t n) const {
    return equalsIgnoreCase(t, positionOf(at), n);
}
bool CString::equalsIgnoreCase(const IString& t, Pos at, std::int32_t n) const {
    return equalsFrom(textOf(t), at, n, true);
}
bool CString::equalsIgnoreCase(const IString& t, std::int32_t at, std::int32_t n) const {
    return equalsIgnoreCase(t, positionOf(at), n);
}

bool CString::startsWith(const wchar_t* t, Pos at) const {
    return compareFrom(textOf(t), at, -1, true, false) == 0;
}
bool CString::startsWith(const wchar_t* t, std::int32_t at) const {
    return startsWith(t, positionOf(at));
}
bool CString::startsWith(const char* t, Pos at) const {
    return compareFrom(textOf(t), at, -1, true, false) == 0;
}
bool CString::startsWith(const char* t, std::int32_t at) const {
    return startsWith(t, positionOf(at));
}
bool CString::startsWith(const IString& t, Pos at) const {
    return compareFrom(textOf(t), at, -1, true, false) == 0;
}
bool CString::startsWith(const IString& t, std::int32_t at) const {
    return startsWith(t, positionOf(at));
}
bool CString::startsWithIgnoreCase(const wchar_t* t, Pos at) const {
    return compareFrom(textOf(t), at, -1, true, true) == 0;
}
bool CString::startsWithIgnoreCase(const wchar_t* t, std::int32_t at) const {
    return startsWithIgnoreCase(t, positionOf(at));
}
bool CString::startsWithIgnoreCase(const char* t, Pos at) const {
    return compareFrom(textOf(t), at, -1, true, true) == 0;
}
bool CString::startsWithIgnoreCase(const char* t, std::int32_t at) const {
    return startsWithIgnoreCase(t, positionOf(at));
}
bool CString::startsWithIgnoreCase(const IString& t, Pos at) const {
    return compareFrom(textOf(t), at, -1, true, true) == 0;
}
bool CString::startsWithIgnoreCase(const IString& t, std::int32_t at) const {
    return startsWithIgnoreCase(t, positionOf(at));
}

bool CString::endsWith(const wchar_t* t) const {
    return endsWithText(textOf(t), false);
}
bool CString::endsWith(const char* t) const {
    return endsWithText(textOf(t), false);
}
bool CString::endsWith(const IString& t) const {
    return endsWithText(textOf(t), false);
}
bool CString::endsWithIgnoreCase(const wchar_t* t) const {
    return endsWithText(textOf(t), true);
}
bool CString::endsWithIgnoreCase(const char* t) const {
    return endsWithText(textOf(t), true);
}
bool CString::endsWithIgnoreCase(const IString& t) const {
    return endsWithText(textOf(t), true);
}

IString::Pos CString::find(CodePoint c, Pos from) const {
    return findCharFrom(c, from, false).start;
}
IString::Pos CString::find(CodePoint c, std::int32_t from) const {
    return find(c, positionOf(from));
}
IString::Pos CString::find(const wchar_t* w, Pos from) const {
    return findFrom(textOf(w), from, false).start;
}
IString::Pos CString::find(const wchar_t* w, std::int32_t from) const {
    return find(w, positionOf(from));
}
IString::Pos CString::find(const char* w, Pos from) const {
    return findFrom(textOf(w), from, false).start;
}
IString::Pos CString::find(const char* w, std::int32_t from) const {
    return find(w, positionOf(from));
}
IString::Pos CString::find(const IString& w, Pos from) const {
    return findFrom(textOf(w), from, false).start;
}
IString::Pos CString::find(const IString& w, std::int32_t from) const {
    return find(w, positionOf(from));
}
IString::Pos CString::findIgnoreCase(CodePoint c, Pos from) const {
    return findCharFrom(c, from, true).start;
}
IString::Pos CString::findIgnoreCase(CodePoint c, std::int32_t from) const {
    return findIgnoreCase(c, positionOf(from));
}
IString::Pos CString::findIgnoreCase(const wchar_t* w, Pos from) const {
    return findFrom(textOf(w), from, true).start;
}
IString::Pos CString::findIgnoreCase(const wchar_t* w, std::int32_t from) const {
    return findIgnoreCase(w, positionOf(from));
}
IString::Pos CString::findIgnoreCase(const char* w, Pos from) const {
    return findFrom(textOf(w), from, true).start;
}
IString::Pos CString::findIgnoreCase(const char* w, std::int32_t from) const {
    return findIgnoreCase(w, positionOf(from));
}
IString::Pos CString::findIgnoreCase(const IString& w, Pos from) const {
    return findFrom(textOf(w), from, true).start;
}
IString::Pos CString::findIgnoreCase(const IString& w, std::int32_t from) const {
    return findIgnoreCase(w, positionOf(from));
}
IString::Pos CString::findFirstOf(const WideList& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, false, false), which);
}
IString::Pos CString::findFirstOf(const WideList& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOf(l, positionOf(from), which);
}
IString::Pos CString::findFirstOf(const NarrowList& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, false, false), which);
}
IString::Pos CString::findFirstOf(const NarrowList& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOf(l, positionOf(from), which);
}
IString::Pos CString::findFirstOf(const StringList& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, false, false), which);
}
IString::Pos CString::findFirstOf(const StringList& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOf(l, positionOf(from), which);
}
IString::Pos CString::findFirstOf(const WideSet& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, false, false), which);
}
IString::Pos CString::findFirstOf(const WideSet& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOf(l, positionOf(from), which);
}
IString::Pos CString::findFirstOf(const NarrowSet& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, false, false), which);
}
IString::Pos CString::findFirstOf(const NarrowSet& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOf(l, positionOf(from), which);
}
IString::Pos CString::findFirstOf(const CodePointSet& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, false, false), which);
}
IString::Pos CString::findFirstOf(const CodePointSet& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOf(l, positionOf(from), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const WideList& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, true, false), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const WideList& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOfIgnoreCase(l, positionOf(from), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const NarrowList& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, true, false), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const NarrowList& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOfIgnoreCase(l, positionOf(from), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const StringList& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, true, false), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const StringList& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOfIgnoreCase(l, positionOf(from), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const WideSet& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, true, false), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const WideSet& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOfIgnoreCase(l, positionOf(from), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const NarrowSet& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, true, false), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const NarrowSet& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOfIgnoreCase(l, positionOf(from), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const CodePointSet& l, Pos from, std::int32_t* which) const {
    return reportSet(findPattern(patternOf(l), from, true, false), which);
}
IString::Pos CString::findFirstOfIgnoreCase(const CodePointSet& l, std::int32_t from, std::int32_t* which) const {
    return findFirstOfIgnoreCase(l, positionOf(from), which);
}
IString::Pos CString::findLast(const wchar_t* w, Pos limit) const {
    return findLastFrom(textOf(w), limit, false);
}
IString::Pos CString::findLast(const wchar_t* w, std::int32_t limit) const {
    return findLast(w, positionOf(limit));
}
IString::Pos CString::findLast(const char* w, Pos limit) const {
    return findLastFrom(textOf(w), limit, false);
}
IString::Pos CString::findLast(const char* w, std::int32_t limit) const {
    return findLast(w, positionOf(limit));
}
IString::Pos CString::findLast(const IString& w, Pos limit) const {
    return findLastFrom(textOf(w), limit, false);
}
IString::Pos CString::findLast(const IString& w, std::int32_t limit) const {
    return findLast(w, positionOf(limit));
}
IString::Pos CString::findLast(CodePoint c, Pos limit) const {
    return findLastOfSet({c}, limit, false).start;
}
IString::Pos CString::findLast(CodePoint c, std::int32_t limit) const {
    return findLast(c, positionOf(limit));
}
IString::Pos CString::findLastIgnoreCase(const wchar_t* w, Pos limit) const {
    return findLastFrom(textOf(w), limit, true);
}
IString::Pos CString::findLastIgnoreCase(const wchar_t* w, std::int32_t limit) const {
    return findLastIgnoreCase(w, positionOf(limit));
}
IString::Pos CString::findLastIgnoreCase(const char* w, Pos limit) const {
    return findLastFrom(textOf(w), limit, true);
}
IString::Pos CString::findLastIgnoreCase(const char* w, std::int32_t limit) const {
    return findLastIgnoreCase(w, positionOf(limit));
}
IString::Pos CString::findLastIgnoreCase(const IString& w, Pos limit) const {
    return findLastFrom(textOf(w), limit, true);
}
IString::Pos CString::findLastIgnoreCase(const IString& w, std::int32_t limit) const {
    return findLastIgnoreCase(w, positionOf(limit));
}
IString::Pos CString::findLastIgnoreCase(CodePoint c, Pos limit) const {
    return findLastOfSet({c}, limit, true).start;
}
IString::Pos CString::findLastIgnoreCase(CodePoint c, std::int32_t limit) const {
    return findLastIgnoreCase(c, positionOf(limit));
}
IString::Pos CString::findLastOf(const WideList& l, Pos limit, std::int32_t* which) const {
    return findLastOfList(textsOf(l), limit, which, false);
}
IString::Pos CString::findLastOf(const WideList& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOf(l, positionOf(limit), which);
}
IString::Pos CString::findLastOf(const NarrowList& l, Pos limit, std::int32_t* which) const {
    return findLastOfList(textsOf(l), limit, which, false);
}
IString::Pos CString::findLastOf(const NarrowList& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOf(l, positionOf(limit), which);
}
IString::Pos CString::findLastOf(const StringList& l, Pos limit, std::int32_t* which) const {
    return findLastOfList(textsOf(l), limit, which, false);
}
IString::Pos CString::findLastOf(const StringList& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOf(l, positionOf(limit), which);
}
IString::Pos CString::findLastOf(const WideSet& l, Pos limit, std::int32_t* which) const {
    return reportSet(findLastOfSet(membersOf(l), limit, false), which);
}
IString::Pos CString::findLastOf(const WideSet& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOf(l, positionOf(limit), which);
}
IString::Pos CString::findLastOf(const NarrowSet& l, Pos limit, std::int32_t* which) const {
    return reportSet(findLastOfSet(membersOf(l), limit, false), which);
}
IString::Pos CString::findLastOf(const NarrowSet& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOf(l, positionOf(limit), which);
}
IString::Pos CString::findLastOf(const CodePointSet& l, Pos limit, std::int32_t* which) const {
    return reportSet(findLastOfSet(membersOf(l), limit, false), which);
}
IString::Pos CString::findLastOf(const CodePointSet& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOf(l, positionOf(limit), which);
}
IString::Pos CString::findLastOfIgnoreCase(const WideList& l, Pos limit, std::int32_t* which) const {
    return findLastOfList(textsOf(l), limit, which, true);
}
IString::Pos CString::findLastOfIgnoreCase(const WideList& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOfIgnoreCase(l, positionOf(limit), which);
}
IString::Pos CString::findLastOfIgnoreCase(const NarrowList& l, Pos limit, std::int32_t* which) const {
    return findLastOfList(textsOf(l), limit, which, true);
}
IString::Pos CString::findLastOfIgnoreCase(const NarrowList& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOfIgnoreCase(l, positionOf(limit), which);
}
IString::Pos CString::findLastOfIgnoreCase(const StringList& l, Pos limit, std::int32_t* which) const {
    return findLastOfList(textsOf(l), limit, which, true);
}
IString::Pos CString::findLastOfIgnoreCase(const StringList& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOfIgnoreCase(l, positionOf(limit), which);
}
IString::Pos CString::findLastOfIgnoreCase(const WideSet& l, Pos limit, std::int32_t* which) const {
    return reportSet(findLastOfSet(membersOf(l), limit, true), which);
}
IString::Pos CString::findLastOfIgnoreCase(const WideSet& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOfIgnoreCase(l, positionOf(limit), which);
}
IString::Pos CString::findLastOfIgnoreCase(const NarrowSet& l, Pos limit, std::int32_t* which) const {
    return reportSet(findLastOfSet(membersOf(l), limit, true), which);
}
IString::Pos CString::findLastOfIgnoreCase(const NarrowSet& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOfIgnoreCase(l, positionOf(limit), which);
}
IString::Pos CString::findLastOfIgnoreCase(const CodePointSet& l, Pos limit, std::int32_t* which) const {
    return reportSet(findLastOfSet(membersOf(l), limit, true), which);
}
IString::Pos CString::findLastOfIgnoreCase(const CodePointSet& l, std::int32_t limit, std::int32_t* which) const {
    return findLastOfIgnoreCase(l, positionOf(limit), which);
}

} // namespace tavo
