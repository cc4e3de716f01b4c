/*
 * Builds new strings from an existing one by cutting, splicing, trimming, replacing or mapping
 * case, and also reads tokens and counts matches. The overloads at the end convert their arguments
 * and choose flags; the work is done by a few shared methods and templates. Those that write text
 * measure it first, allocate exactly that size plus a terminator, encode into the buffer and pass
 * it to newString(). If this string's encoding cannot hold a character to be written, the
 * operation is run again on a UTF-8 copy. The source string's own bytes are left as they are.
 */
#include "core/text/CString.h"
#include "core/text/CUnicodeTables.h"
#include "core/text/TextArguments.h"
#include <cstring>
#include <limits>
#include <new>

namespace tavo {

namespace {

// Lets mapCase() tell, without asking the codec, that a mapped character does not fit Latin-1.
constexpr CodePoint latin1Last = 0xFF;
/// Empty text for any encoding: four zero bytes.
constexpr std::uint8_t noText[4] = {};

// The size includes the terminator. Callers get it from resultLength() plus the encoded size of
// character 0, so it stays within 32 bits, and the finished buffer goes to newString().
std::uint8_t* allocate(std::int32_t size) {
    return static_cast<std::uint8_t*>(::operator new[](static_cast<std::size_t>(size)));
}

/// A byte length worked out in 64 bits. Lengths are 32-bit counts and the terminator (up to four bytes)
/// follows, so a longer result cannot be allocated: that fails as any allocation does.
std::int32_t resultLength(std::int64_t bytes) {
    // 2147483647 - 4 = 2147483643, so adding a terminator of up to four bytes to an accepted
    // length cannot overflow.
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max() - sizeof(noText);
    if (bytes > largest)
        throw std::bad_alloc();
    return static_cast<std::int32_t>(bytes);
}

// The test matters for empty pieces: memcpy must not be given a null pointer, even for zero bytes.
void copyBytes(std::uint8_t* to, const void* from, std::int32_t count) {
    if (count > 0)
        std::memcpy(to, from, static_cast<std::size_t>(count));
}

} // namespace

// Last step of the methods that fill a buffer of their own. The buffer is handed over in adopt
// mode, so callers neither free it nor touch it afterwards. bytes leaves out the terminator, which
// has to be written already.
IString::PString CString::newString(const void* buffer, std::int32_t bytes, std::int32_t chars) const {
    return makeCString(buffer, bytes, chars, true, encoding_, StringStorageMode::adopt);
}

// Measuring and writing inserted text -------------------------------------------------------------

bool CString::measureInEncoding(CodePoint c, std::int32_t& bytes, std::int32_t& chars) const {
    // Adds to bytes and chars without resetting them, so the caller has to start them at 0. A size
    // of 0 means that the encoding has no form for c. That is reported as false, except in UTF-8,
    // where c is left out of both counts and the answer is still true: there is no wider encoding
    // to move to, and this keeps the retry on a UTF-8 copy from repeating itself.
    const std::int32_t size = encoding_->getEncodedSize(c);
    if (size > 0) {
        bytes = resultLength(std::int64_t{bytes} + size);
        ++chars;
    }
    return size > 0 || encodingId() == EncodingId::utf8;
}

// Unlike the overload for one code point, this one resets both counts. On false they cover just
// the part before the character that did not fit and are of no use. A span with null data yields
// no code points and so measures 0 and 0.
bool CString::measureInEncoding(const TextSpan& text, std::int32_t& bytes, std::int32_t& chars) const {
    bytes = 0;
    chars = 0;
    CodePoint c;
    for (CStringDecoder walk(text); walk.next(c);)
        if (!measureInEncoding(c, bytes, chars))
            return false;
    return true;
}

// This pair has the same shape as the measuring pair, so that replaceMatches() can take a single
// character or a text as its replacement. Both return the offset just after what was written,
// ready to be the next pos.
std::int32_t CString::encodeDecoderInto(CodePoint c, void* buffer, std::int32_t size, std::int32_t pos) const {
    return encoding_->encode(c, buffer, size, pos);
}

// Decodes from the text's own encoding and encodes into this string's, so the two may differ. It
// has to visit the same code points as the measuring walk, since the buffer was sized from that.
std::int32_t CString::encodeDecoderInto(const TextSpan& text, void* buffer, std::int32_t size, std::int32_t pos) const {
    CodePoint c;
    for (CStringDecoder walk(text); walk.next(c);)
        pos = encoding_->encode(c, buffer, size, pos);
    return pos;
}

// Substrings and splices --------------------------------------------------------------------------

IString::PString CString::substring(Pos from, Pos to) const {
    // npos stands for the end of the text for either bound; other positions are clamped first.
    to = to.isNpos() ? endPosition() : clamp(to);
    from = from.isNpos() ? endPosition() : clamp(from);
    // Bounds in the wrong order give an empty string at from. Index and offset are both compared,
    // because a negative difference in either would give the slice a negative length.
    if (from.charIndex > to.charIndex || from.byteOffset > to.byteOffset)
        to = from;
    // No bytes are copied here: the slice gets a pointer into data_ along with self(), the string
    // those bytes belong to.
    return makeCStringSlice(static_cast<const std::uint8_t*>(data_) + from.byteOffset, to.byteOffset - from.byteOffset,
                            to.charIndex - from.charIndex, encoding_, self());
}

// Takes character indexes and has positionOf() find their byte offsets, which the other overload
// needs.
IString::PString CString::substring(std::int32_t from, std::int32_t to) const {
    return substring(positionOf(from), positionOf(to));
}

// Replaces count characters at a position with text; append, prepend and replaceRange all come
// down to this. With count 0 it purely inserts, and with an empty text it purely deletes.
IString::PString CString::splice(Pos at, std::int32_t count, const TextSpan& text) const {
    at = at.isNpos() ? endPosition() : clamp(at);
    const std::int32_t rest = charCount_ - at.charIndex;
    // A negative count means everything up to the end, and a count that is too large is cut down
    // to the same.
    if (count < 0 || count > rest)
        count = rest;
    std::int32_t textBytes = 0;
    std::int32_t textChars = 0;
    // The copy has other byte offsets but the same character indexes, so the position is looked up
    // again in the copy by at.charIndex. count is in characters and can be passed on as it is.
    if (!measureInEncoding(text, textBytes, textChars)) {
        const P<CString> copy = toUTF8Copy();
        return copy->splice(copy->positionOf(at.charIndex), count, text);
    }
    // Replacing 3 characters at index 1 of "hello" by "XY" in a one-byte encoding puts end at 4.
    // That gives bytes = 1 + 2 + (5 - 4) = 4 and chars = 5 + 2 - (4 - 1) = 4, the result being
    // "hXYo".
    const Pos end = advance(at, count);
    const std::int32_t bytes = resultLength(std::int64_t{at.byteOffset} + textBytes + (byteLength_ - end.byteOffset));
    const std::int32_t chars = charCount_ + textChars - (end.charIndex - at.charIndex);
    const std::int32_t total = bytes + encoding_->getEncodedSize(0);
    std::uint8_t* buffer = allocate(total);
    const auto* source = static_cast<const std::uint8_t*>(data_);
    copyBytes(buffer, source, at.byteOffset);
    // The limit passed is bytes, not total, which keeps the inserted text out of the room for the
    // terminator. The returned offset is where the rest of the source goes.
    const std::int32_t tail = encodeDecoderInto(text, buffer, bytes, at.byteOffset);
    copyBytes(buffer + tail, source + end.byteOffset, byteLength_ - end.byteOffset);
    // The terminator is written as character 0 in the string's own encoding, so its width matches
    // that encoding's code units.
    encoding_->encode(0, buffer, total, bytes);
    return newString(buffer, bytes, chars);
}

// Tokens and counting -----------------------------------------------------------------------------

template <class Pattern>
IString::PString CString::nextTokenBy(Pos& cursor, const Pattern& separator, bool ignoreCase,
                                      std::int32_t* which) const {
    // An npos cursor says that the last token has been given out. The result is then nullptr,
    // which a caller can tell apart from an empty token between two neighbouring separators.
    if (cursor.isNpos()) {
        if (which)
            *which = -1;
        return nullptr;
    }
    // Callers start with a cursor at {0, 0} and pass the same variable back until they get
    // nullptr. For "a,b" split at a comma, the first call gives "a" and sets the cursor to 2. If
    // the next search comes back with npos for start and end, substring() reads that as the end of
    // the text and gives "b", and the cursor stays npos for the call after.
    const Pos from = clamp(cursor);
    const Match match = findPattern(separator, from, ignoreCase, false);
    PString token = substring(from, match.start);
    cursor = match.end;
    // which can be null, for callers with a single separator and nothing to tell apart.
    if (which)
        *which = match.which;
    return token;
}

// Counts matches that do not overlap, because the search resumes at the end of the last one: "aa"
// is found twice in "aaaa" and once in "aaa". An empty match ends the loop, as resuming at its end
// would find the same place again without end.
template <class Pattern>
std::int32_t CString::countMatches(const Pattern& what, bool ignoreCase) const {
    std::int32_t count = 0;
    for (Match match = findPattern(what, {0, 0}, ignoreCase, true); match.found() && match.end != match.start;
         match = findPattern(what, match.end, ignoreCase, true))
        ++count;
    return count;
}

// Trimming ----------------------------------------------------------------------------------------

IString::PString CString::trimSet(const CharSet& set, bool atStart, bool atEnd, bool ignoreCase) const {
    // The defaults span the whole text, so a side that is not trimmed keeps its bound: {0, 0} at
    // the front and npos, which substring() reads as the end, at the back.
    Pos start{0, 0};
    Pos end = Pos::npos;
    bool everythingGoes = charCount_ == 0;
    if (atStart && !everythingGoes) {
        // Looks for the first character that stays. If there is none, the text consists of set
        // members throughout and the search from the other side is skipped.
        const Match first = findFirstOfSetFrom(set, start, ignoreCase, true);
        everythingGoes = !first.found();
        start = first.start;
    }
    if (atEnd && !everythingGoes) {
        // Same from the back, where the end of the match is taken so that the last kept character
        // is included. Trimming spaces from "  ab " gives start 2 and end 4, hence "ab".
        const Match last = findLastOfSet(set, Pos::npos, ignoreCase, true);
        everythingGoes = !last.found();
        end = last.end;
    }
    // Keeps this string's encoding, so text appended to the empty result is not narrowed.
    if (everythingGoes)
        return makeCString(noText, 0, 0, false, encoding_, StringStorageMode::borrow);
    return substring(start, end);
}

// Replacement -------------------------------------------------------------------------------------

template <class Pattern, class Replacement>
IString::PString CString::replaceMatches(const Pattern& what, const Replacement& with, bool ignoreCase) const {
    // Works in two passes over the same matches: the first adds up sizes, the second writes. Both
    // start from first() and step with after(), so they see the same sequence, which the exact
    // buffer size relies on.
    std::int32_t matches = 0;
    std::int32_t matchedChars = 0;
    std::int32_t matchedBytes = 0;
    auto first = [&] { return findPattern(what, {0, 0}, ignoreCase, true); };
    // Resumes behind the match in the source, so replacement text is not searched again: replacing
    // "a" by "aa" in "aba" gives "aabaa".
    auto after = [&](const Match& match) { return findPattern(what, match.end, ignoreCase, true); };
    for (Match match = first(); match.found(); match = after(match)) {
        ++matches;
        // Lengths are taken from the match rather than from the pattern, since the entries of a
        // list can differ in length.
        matchedChars += match.end.charIndex - match.start.charIndex;
        matchedBytes += match.end.byteOffset - match.start.byteOffset;
    }
    // Tested before the replacement is measured, so a string without a match keeps its encoding
    // even if the replacement would not fit it.
    if (matches == 0)
        return self();
    std::int32_t withBytes = 0;
    std::int32_t withChars = 0;
    // The whole search is repeated on the UTF-8 copy, because the byte offsets found so far do not
    // apply there. withBytes and withChars have to start at 0, as the overload for a single code
    // point adds to them.
    if (!measureInEncoding(with, withBytes, withChars))
        return toUTF8Copy()->replaceMatches(what, with, ignoreCase);
    // Many matches of a long replacement can exceed any 32-bit length.
    const std::int32_t bytes =
        resultLength(std::int64_t{byteLength_} + std::int64_t{matches} * withBytes - matchedBytes);
    // Computed in 64 bits because the sum can pass the 32-bit range before matchedChars is taken
    // off.
    const auto chars =
        static_cast<std::int32_t>(std::int64_t{charCount_} + std::int64_t{matches} * withChars - matchedChars);
    const std::int32_t total = bytes + encoding_->getEncodedSize(0);
    std::uint8_t* buffer = allocate(total);
    const auto* source = static_cast<const std::uint8_t*>(data_);
    std::int32_t written = 0;
    std::int32_t copied = 0;
    // written is the offset in the result, copied the offset in the source up to which everything
    // is dealt with. For "a-b-c" with "-" replaced by "--", bytes is 5 + 2 * 2 - 2 = 7. The first
    // match leaves written at 3 and copied at 2, the second 6 and 4, and the last byte "c" then
    // fills the result up to 7.
    for (Match match = first(); match.found(); match = after(match)) {
        copyBytes(buffer + written, source + copied, match.start.byteOffset - copied);
        written += match.start.byteOffset - copied;
        written = encodeDecoderInto(with, buffer, bytes, written);
        copied = match.end.byteOffset;
    }
    // The rest after the last match; nothing is copied if that match reached the end.
    copyBytes(buffer + written, source + copied, byteLength_ - copied);
    encoding_->encode(0, buffer, total, bytes);
    return newString(buffer, bytes, chars);
}

// Case mapping ------------------------------------------------------------------------------------

IString::PString CString::mapCase(bool upper) const {
    // Maps one code point to one code point. The first walk measures and finds out whether
    // anything changes, the second encodes. Measuring is needed even so, because the two cases of
    // a letter can differ in size: in UTF-8, U+0250 takes two bytes and its upper case U+2C6F
    // three.
    if (charCount_ == 0)
        return self();
    const CUnicodeTables& tables = unicodeTables();
    const bool latin1 = encodingId() == EncodingId::latin1;
    // Used by both walks, so that what is measured is also what is written. As Latin-1 falls back
    // to c here, such a string stays Latin-1 and does not take the way over UTF-8 below.
    auto mapped = [&](CodePoint c) {
        const CodePoint m = upper ? tables.toUpper(c) : tables.toLower(c);
        // Latin-1 keeps a character whose other case it cannot hold (ÿ, µ upper-cased).
        return latin1 && m > latin1Last ? c : m;
    };
    bool changed = false;
    bool unholdable = false;
    std::int32_t bytes = 0;
    std::int32_t chars = 0;
    CodePoint c;
    for (CStringDecoder walk(span()); walk.next(c);) {
        const CodePoint m = mapped(c);
        changed = changed || m != c;
        const std::int32_t size = encoding_->getEncodedSize(m);
        // A size of 0 is the codec's sign that it cannot encode the mapped character.
        unholdable = unholdable || size == 0;
        bytes = resultLength(std::int64_t{bytes} + size);
        ++chars;
    }
    // Comes before the test for unholdable characters, so an unchanged string is not converted and
    // no buffer is allocated.
    if (!changed)
        return self();
    // The code page may lack the other case of a character: the mapping is then done in UTF-8.
    if (unholdable && encodingId() != EncodingId::utf8)
        return toUTF8Copy()->mapCase(upper);
    const std::int32_t total = bytes + encoding_->getEncodedSize(0);
    std::uint8_t* buffer = allocate(total);
    std::int32_t pos = 0;
    // Needs a fresh decoder, since the first one has run to the end.
    for (CStringDecoder walk(span()); walk.next(c);)
        pos = encoding_->encode(mapped(c), buffer, bytes, pos);
    encoding_->encode(0, buffer, total, bytes);
    return newString(buffer, bytes, chars);
}

IString::PString CString::toLowerCase() const {
    return mapCase(false);
}
IString::PString CString::toUpperCase() const {
    return mapCase(true);
}

// The argument forms ------------------------------------------------------------------------------

IString::PString CString::append(const wchar_t* text) const {
    // endPosition() with count 0 replaces nothing, so splice() inserts behind the last character.
    // Its result goes into a new buffer, which is why a string can be appended to itself.
    return splice(endPosition(), 0, textOf(text));
}
IString::PString CString::append(const char* text) const {
    return splice(endPosition(), 0, textOf(text));
}
IString::PString CString::append(const IString& text) const {
    return splice(endPosition(), 0, textOf(text));
}
// Inserts at {0, 0}; the existing text becomes the tail that splice() copies behind the new one.
IString::PString CString::prepend(const wchar_t* text) const {
    return splice(Pos{0, 0}, 0, textOf(text));
}
IString::PString CString::prepend(const char* text) const {
    return splice(Pos{0, 0}, 0, textOf(text));
}
IString::PString CString::prepend(const IString& text) const {
    return splice(Pos{0, 0}, 0, textOf(text));
}
IString::PString CString::replaceRange(Pos at, std::int32_t count, const wchar_t* text) const {
    return splice(at, count, textOf(text));
}
// The character index is turned into a position first. count is in characters here too, and -1
// replaces up to the end.
IString::PString CString::replaceRange(std::int32_t at, std::int32_t count, const wchar_t* text) const {
    return splice(positionOf(at), count, textOf(text));
}
IString::PString CString::replaceRange(Pos at, std::int32_t count, const char* text) const {
    return splice(at, count, textOf(text));
}
IString::PString CString::replaceRange(std::int32_t at, std::int32_t count, const char* text) const {
    return splice(positionOf(at), count, textOf(text));
}
IString::PString CString::replaceRange(Pos at, std::int32_t count, const IString& text) const {
    return splice(at, count, textOf(text));
}
IString::PString CString::replaceRange(std::int32_t at, std::int32_t count, const IString& text) const {
    return splice(positionOf(at), count, textOf(text));
}
// The forms with one separator pass nullptr for which, as there is no choice to report.
IString::PString CString::nextToken(Pos& cursor, const wchar_t* separator) const {
    return nextTokenBy(cursor, textOf(separator), false, nullptr);
}
IString::PString CString::nextToken(Pos& cursor, const char* separator) const {
    return nextTokenBy(cursor, textOf(separator), false, nullptr);
}
IString::PString CString::nextToken(Pos& cursor, const IString& separator) const {
    return nextTokenBy(cursor, textOf(separator), false, nullptr);
}
// A single code point is used as the pattern directly, with no text to convert or decode.
IString::PString CString::nextToken(Pos& cursor, CodePoint separator) const {
    return nextTokenBy(cursor, separator, false, nullptr);
}
// Differs from nextToken() in the flag handed to the search; cursor and end of text work the same
// way.
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const wchar_t* separator) const {
    return nextTokenBy(cursor, textOf(separator), true, nullptr);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const char* separator) const {
    return nextTokenBy(cursor, textOf(separator), true, nullptr);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const IString& separator) const {
    return nextTokenBy(cursor, textOf(separator), true, nullptr);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, CodePoint separator) const {
    return nextTokenBy(cursor, separator, true, nullptr);
}
// With several separators, which receives the value the search reports for the one that ended the
// token. It is set to -1 when the call returns nullptr because the cursor was already npos.
IString::PString CString::nextToken(Pos& cursor, const WideList& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), false, which);
}
IString::PString CString::nextToken(Pos& cursor, const NarrowList& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), false, which);
}
IString::PString CString::nextToken(Pos& cursor, const StringList& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), false, which);
}
// The set forms go through patternOf() like the lists, so both share the cursor rules of
// nextTokenBy().
IString::PString CString::nextToken(Pos& cursor, const WideSet& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), false, which);
}
IString::PString CString::nextToken(Pos& cursor, const NarrowSet& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), false, which);
}
IString::PString CString::nextToken(Pos& cursor, const CodePointSet& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), false, which);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const WideList& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), true, which);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const NarrowList& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), true, which);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const StringList& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), true, which);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const WideSet& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), true, which);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const NarrowSet& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), true, which);
}
IString::PString CString::nextTokenIgnoreCase(Pos& cursor, const CodePointSet& separators, std::int32_t* which) const {
    return nextTokenBy(cursor, patternOf(separators), true, which);
}
// An empty match stops countMatches(), so the result is 0 if the first match found is empty.
std::int32_t CString::count(const wchar_t* what) const {
    return countMatches(textOf(what), false);
}
std::int32_t CString::count(const char* what) const {
    return countMatches(textOf(what), false);
}
std::int32_t CString::count(const IString& what) const {
    return countMatches(textOf(what), false);
}
std::int32_t CString::count(CodePoint what) const {
    return countMatches(what, false);
}
std::int32_t CString::countIgnoreCase(const wchar_t* what) const {
    return countMatches(textOf(what), true);
}
std::int32_t CString::countIgnoreCase(const char* what) const {
    return countMatches(textOf(what), true);
}
std::int32_t CString::countIgnoreCase(const IString& what) const {
    return countMatches(textOf(what), true);
}
std::int32_t CString::countIgnoreCase(CodePoint what) const {
    return countMatches(what, true);
}
// One search covers the whole list and goes on behind the match found, so a stretch of text is
// counted once even if several entries fit it. Adding up count() over the entries could give more.
std::int32_t CString::countAnyOf(const WideList& what) const {
    return countMatches(patternOf(what), false);
}
std::int32_t CString::countAnyOf(const NarrowList& what) const {
    return countMatches(patternOf(what), false);
}
std::int32_t CString::countAnyOf(const StringList& what) const {
    return countMatches(patternOf(what), false);
}
std::int32_t CString::countAnyOf(const WideSet& what) const {
    return countMatches(patternOf(what), false);
}
std::int32_t CString::countAnyOf(const NarrowSet& what) const {
    return countMatches(patternOf(what), false);
}
std::int32_t CString::countAnyOf(const CodePointSet& what) const {
    return countMatches(patternOf(what), false);
}
std::int32_t CString::countAnyOfIgnoreCase(const WideList& what) const {
    return countMatches(patternOf(what), true);
}
std::int32_t CString::countAnyOfIgnoreCase(const NarrowList& what) const {
    return countMatches(patternOf(what), true);
}
std::int32_t CString::countAnyOfIgnoreCase(const StringList& what) const {
    return countMatches(patternOf(what), true);
}
std::int32_t CString::countAnyOfIgnoreCase(const WideSet& what) const {
    return countMatches(patternOf(what), true);
}
std::int32_t CString::countAnyOfIgnoreCase(const NarrowSet& what) const {
    return countMatches(patternOf(what), true);
}
std::int32_t CString::countAnyOfIgnoreCase(const CodePointSet& what) const {
    return countMatches(patternOf(what), true);
}
// {c} makes a set with one member. The flags are, in order, atStart, atEnd and ignoreCase.
IString::PString CString::trim(CodePoint c) const {
    return trimSet({c}, true, true, false);
}
IString::PString CString::trimIgnoreCase(CodePoint c) const {
    return trimSet({c}, true, true, true);
}
// Trims the front alone; the end bound stays npos, so trailing characters are kept even if they
// equal c.
IString::PString CString::trimStart(CodePoint c) const {
    return trimSet({c}, true, false, false);
}
IString::PString CString::trimStartIgnoreCase(CodePoint c) const {
    return trimSet({c}, true, false, true);
}
// Trims the back alone, with the start left at {0, 0}.
IString::PString CString::trimEnd(CodePoint c) const {
    return trimSet({c}, false, true, false);
}
IString::PString CString::trimEndIgnoreCase(CodePoint c) const {
    return trimSet({c}, false, true, true);
}
// The set's members are brought into the one CharSet form that trimSet() takes, whatever type the
// caller used.
IString::PString CString::trim(const WideSet& set) const {
    return trimSet(membersOf(set), true, true, false);
}
IString::PString CString::trim(const NarrowSet& set) const {
    return trimSet(membersOf(set), true, true, false);
}
IString::PString CString::trim(const CodePointSet& set) const {
    return trimSet(membersOf(set), true, true, false);
}
IString::PString CString::trimIgnoreCase(const WideSet& set) const {
    return trimSet(membersOf(set), true, true, true);
}
IString::PString CString::trimIgnoreCase(const NarrowSet& set) const {
    return trimSet(membersOf(set), true, true, true);
}
IString::PString CString::trimIgnoreCase(const CodePointSet& set) const {
    return trimSet(membersOf(set), true, true, true);
}
IString::PString CString::trimStart(const WideSet& set) const {
    return trimSet(membersOf(set), true, false, false);
}
IString::PString CString::trimStart(const NarrowSet& set) const {
    return trimSet(membersOf(set), true, false, false);
}
IString::PString CString::trimStart(const CodePointSet& set) const {
    return trimSet(membersOf(set), true, false, false);
}
// A text made up of members entirely becomes empty whichever side is trimmed, so trimStart and
// trimEnd agree in that case.
IString::PString CString::trimStartIgnoreCase(const WideSet& set) const {
    return trimSet(membersOf(set), true, false, true);
}
IString::PString CString::trimStartIgnoreCase(const NarrowSet& set) const {
    return trimSet(membersOf(set), true, false, true);
}
IString::PString CString::trimStartIgnoreCase(const CodePointSet& set) const {
    return trimSet(membersOf(set), true, false, true);
}
IString::PString CString::trimEnd(const WideSet& set) const {
    return trimSet(membersOf(set), false, true, false);
}
IString::PString CString::trimEnd(const NarrowSet& set) const {
    return trimSet(membersOf(set), false, true, false);
}
IString::PString CString::trimEnd(const CodePointSet& set) const {
    return trimSet(membersOf(set), false, true, false);
}
IString::PString CString::trimEndIgnoreCase(const WideSet& set) const {
    return trimSet(membersOf(set), false, true, true);
}
IString::PString CString::trimEndIgnoreCase(const NarrowSet& set) const {
    return trimSet(membersOf(set), false, true, true);
}
IString::PString CString::trimEndIgnoreCase(const CodePointSet& set) const {
    return trimSet(membersOf(set), false, true, true);
}
// Pattern and replacement each carry their own encoding in their span, so neither has to match
// this string's.
IString::PString CString::replaceAll(const wchar_t* what, const wchar_t* with) const {
    return replaceMatches(textOf(what), textOf(with), false);
}
IString::PString CString::replaceAll(const char* what, const char* with) const {
    return replaceMatches(textOf(what), textOf(with), false);
}
IString::PString CString::replaceAll(const IString& what, const IString& with) const {
    return replaceMatches(textOf(what), textOf(with), false);
}
// Both sides are single code points, yet the byte length can change: in UTF-8, replacing "e" by
// "é" adds one byte per match.
IString::PString CString::replaceAll(CodePoint what, CodePoint with) const {
    return replaceMatches(what, with, false);
}
IString::PString CString::replaceAllIgnoreCase(const wchar_t* what, const wchar_t* with) const {
    return replaceMatches(textOf(what), textOf(with), true);
}
IString::PString CString::replaceAllIgnoreCase(const char* what, const char* with) const {
    return replaceMatches(textOf(what), textOf(with), true);
}
IString::PString CString::replaceAllIgnoreCase(const IString& what, const IString& with) const {
    return replaceMatches(textOf(what), textOf(with), true);
}
IString::PString CString::replaceAllIgnoreCase(CodePoint what, CodePoint with) const {
    return replaceMatches(what, with, true);
}
// All entries are replaced in one pass, which differs from chained replaceAll() calls. Replacing
// "a" and "b" by "ab" in "ab" gives "abab", while doing "a" first and then "b" would also change
// the inserted text and give "aabab".
IString::PString CString::replaceAny(const WideList& what, const wchar_t* with) const {
    return replaceMatches(textsOf(what), textOf(with), false);
}
IString::PString CString::replaceAny(const NarrowList& what, const char* with) const {
    return replaceMatches(textsOf(what), textOf(with), false);
}
IString::PString CString::replaceAny(const StringList& what, const IString& with) const {
    return replaceMatches(textsOf(what), textOf(with), false);
}
// The set holds single characters, but the replacement can be of another length. An empty one
// removes the members: taking the digits out of "a1b2" gives 4 + 2 * 0 - 2 = 2 bytes, "ab".
IString::PString CString::replaceAnyChar(const WideSet& what, const IString& with) const {
    return replaceMatches(membersOf(what), textOf(with), false);
}
IString::PString CString::replaceAnyChar(const NarrowSet& what, const IString& with) const {
    return replaceMatches(membersOf(what), textOf(with), false);
}
IString::PString CString::replaceAnyChar(const CodePointSet& what, const IString& with) const {
    return replaceMatches(membersOf(what), textOf(with), false);
}
// Picks the code point overloads for measuring and writing, so no decoder is set up for the
// replacement.
IString::PString CString::replaceAnyChar(const WideSet& what, CodePoint with) const {
    return replaceMatches(membersOf(what), with, false);
}
IString::PString CString::replaceAnyChar(const NarrowSet& what, CodePoint with) const {
    return replaceMatches(membersOf(what), with, false);
}
IString::PString CString::replaceAnyChar(const CodePointSet& what, CodePoint with) const {
    return replaceMatches(membersOf(what), with, false);
}
// Ignoring case affects the search alone; the replacement is written just as given and does not
// take on the case of the text it replaces.
IString::PString CString::replaceAnyIgnoreCase(const WideList& what, const wchar_t* with) const {
    return replaceMatches(textsOf(what), textOf(with), true);
}
IString::PString CString::replaceAnyIgnoreCase(const NarrowList& what, const char* with) const {
    return replaceMatches(textsOf(what), textOf(with), true);
}
IString::PString CString::replaceAnyIgnoreCase(const StringList& what, const IString& with) const {
    return replaceMatches(textsOf(what), textOf(with), true);
}
IString::PString CString::replaceAnyCharIgnoreCase(const WideSet& what, const IString& with) const {
    return replaceMatches(membersOf(what), textOf(with), true);
}
IString::PString CString::replaceAnyCharIgnoreCase(const NarrowSet& what, const IString& with) const {
    return replaceMatches(membersOf(what), textOf(with), true);
}
IString::PString CString::replaceAnyCharIgnoreCase(const CodePointSet& what, const IString& with) const {
    return replaceMatches(membersOf(what), textOf(with), true);
}
// If the string's encoding cannot hold with, the result comes back in UTF-8, as for the other
// replacing forms.
IString::PString CString::replaceAnyCharIgnoreCase(const WideSet& what, CodePoint with) const {
    return replaceMatches(membersOf(what), with, true);
}
IString::PString CString::replaceAnyCharIgnoreCase(const NarrowSet& what, CodePoint with) const {
    return replaceMatches(membersOf(what), with, true);
}
IString::PString CString::replaceAnyCharIgnoreCase(const CodePointSet& what, CodePoint with) const {
    return replaceMatches(membersOf(what), with, true);
}

} // namespace tavo
