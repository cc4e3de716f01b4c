/*
 * Defines the interface through which all text is read, compared, searched, cut and rebuilt,
 * together with the small argument types that carry lists of texts and sets of characters. Methods
 * work in code points whatever the storage encoding, so two strings with different bytes can hold
 * the same text. A caller gets a position from an index or a search, passes it on to later calls,
 * and gets new text as a counted reference, because no method changes the string it is called on.
 * Many operations come in parallel forms for wide, narrow and IString arguments, for positions and
 * indexes, and with or without case.
 */
#pragma once
#include "core/object/IComparable.h"
#include "core/object/P.h"
#include "core/text/ICharEncoding.h"
#include "core/text/StringPosition.h"
#include <cstdint>

namespace tavo {

// Declared early because StringList needs the name before the class is defined, and the class in
// turn takes StringList arguments. A pointer to an incomplete type is enough here.
class IString;

/// How a string holds the bytes it is built over.
enum class StringStorageMode : std::int32_t {
    copy = 0,   ///< own buffer, always terminated
    // The caller gives up the buffer and must not free it afterwards. Memory from malloc or a
    // local array must not be passed this way, since delete[] on it is undefined behaviour.
    adopt = 1,  ///< takes over a buffer from new[] and frees it with delete[]
    // The String constructors for const text use this mode, which suits literals because they live
    // as long as the program.
    borrow = 2, ///< reads the caller's bytes, which must outlive the string and all its slices
};

/// A list of texts. A count of -1 ends the list at the first null item; the first operation that
/// reads the list stores the count it found back into it.
template <class Item>
struct TStringList {
    // The list neither copies nor owns the array or what its items point to. Both must stay alive
    // for as long as the list is used.
    const Item* items = nullptr;
    // Mutable because operations take the list by const reference and still store the count. The
    // list {L"ab", L"cd", nullptr} starts at -1 and holds 2 after its first use; if the array
    // changes later, the count stays 2. That first use is a write, so threads sharing one list
    // need the count set beforehand.
    mutable std::int32_t count = -1;

    // Not explicit, so a plain array of pointers converts at the call. An array without a closing
    // null item needs its count passed as n, or the scan runs off its end.
    TStringList(const Item* first, std::int32_t n = -1) : items(first), count(n) {}
};

/// A set of characters, read as text (wide sets as UTF-16, narrow as Latin-1, 32-bit as UTF-32).
/// A count of -1 ends the set at the first 0; it is stored back as for TStringList.
template <class Char>
struct TCharSet {
    // With a count of -1 the character U+0000 cannot be a member, because it ends the set.
    // Including it takes an explicit count.
    const Char* chars = nullptr;
    mutable std::int32_t count = -1;

    // The implicit conversion makes a literal a set wherever only sets and lists are accepted. On
    // "a;b,;" findFirstOf(L",;") stops at index 1, the first of either character, while
    // find(L",;") looks for the pair and stops at index 3.
    TCharSet(const Char* first, std::int32_t n = -1) : chars(first), count(n) {}
};

using WideList = TStringList<const wchar_t*>;
using NarrowList = TStringList<const char*>;
using StringList = TStringList<IString*>;
using WideSet = TCharSet<wchar_t>;
using NarrowSet = TCharSet<char>;
using CodePointSet = TCharSet<CodePoint>;

/// An immutable sequence of code points stored in one encoding. Lengths, indexes and counts are
/// in code points. Wide arguments are UTF-16; narrow arguments are Latin-1 (except collate);
/// index forms turn the index into a position first (-1 gives npos). Not found is npos, and -1
/// for the index written through `which`.
class IString : public virtual IComparable, public virtual IBase {
public:
    using Pos = StringPosition;
    using PString = P<IString>;

    // Positions and characters
    virtual Pos positionOf(std::int32_t index) const = 0;
    // In a variable-width encoding the place of a character does not follow from its index alone:
    // in UTF-8 "aéb" index 2 lies at byte 3. A loop therefore does better to keep a position and
    // move it than to pass a growing index to each call.
    virtual Pos advance(Pos at, std::int32_t n) const = 0;
    // Some multi-byte code pages cannot be read backwards reliably, because a trail byte may also
    // be a valid lead byte. Check this before building a loop on previousChar.
    virtual bool canStepBackwards() const = 0;
    /// The character at the cursor, which moves on; 0 at or past the end.
    virtual CodePoint nextChar(Pos& at) const = 0;
    // Like nextChar, it takes the cursor by non-const reference, so the position must be a named
    // variable and not the direct result of another call. In nextChar a result of 0 can also be a
    // real U+0000 in the text, so 0 alone does not prove that the end was reached.
    virtual CodePoint previousChar(Pos& at) const = 0;
    // The caller must already know that the index lies between 0 and length() - 1.
    virtual CodePoint charAtUnchecked(std::int32_t index) const = 0;
    // Use a position only with the string it was taken from. Index 2 of "aéb" is at byte 3 in
    // UTF-8 but at byte 4 in UTF-16, so a position does not carry over between encodings.
    virtual CodePoint charAtUnchecked(Pos at) const = 0;
    virtual CodePoint charAt(std::int32_t index) const = 0;
    virtual CodePoint charAt(Pos at) const = 0;
    // Equality goes by characters and not by bytes, so an implementation has to hash code points
    // if equal strings are to share a hash. "é" is one byte in Latin-1 and two in UTF-8.
    virtual std::int32_t hashCode() const = 0;

    // Comparison: -1, 0, 1 for this string's characters from `at` against the text
    virtual std::int32_t compare(const wchar_t* text, Pos at, std::int32_t count = -1) const = 0;
    // Only the index forms give `at` a default. If the position forms had one too, a call with
    // just the text would be ambiguous. An overrider should repeat the same defaults, since C++
    // takes them from the static type of the call and not from the object.
    virtual std::int32_t compare(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    // Latin-1 makes each byte one character. UTF-8 bytes passed here are not decoded: the two
    // bytes of "é" are compared as two separate characters.
    virtual std::int32_t compare(const char* text, Pos at, std::int32_t count = -1) const = 0;
    virtual std::int32_t compare(const char* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual std::int32_t compare(const IString& text, Pos at, std::int32_t count = -1) const = 0;
    // String's operator< calls this form with 0 and -1, so ordered containers depend on it being a
    // consistent order. By code point U+FF01 comes before U+1F600, although the first UTF-16 unit
    // of the latter, 0xD83D, is the smaller number. Comparing raw units would therefore give
    // another order.
    virtual std::int32_t compare(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    // This order differs from that of compare, so data sorted with one must not be searched with
    // the other. "B" against "a" gives -1 in compare, as 66 is below 97, but 1 when case is
    // ignored.
    virtual std::int32_t compareIgnoreCase(const wchar_t* text, Pos at, std::int32_t count = -1) const = 0;
    virtual std::int32_t compareIgnoreCase(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual std::int32_t compareIgnoreCase(const char* text, Pos at, std::int32_t count = -1) const = 0;
    virtual std::int32_t compareIgnoreCase(const char* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual std::int32_t compareIgnoreCase(const IString& text, Pos at, std::int32_t count = -1) const = 0;
    virtual std::int32_t compareIgnoreCase(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    /// The C runtime's wcscoll of the wide texts; a narrow argument is read in the ANSI code page.
    virtual std::int32_t collate(const wchar_t* text) const = 0;
    // The same bytes can mean different text here and in compare. Byte 0x80 is the euro sign in
    // code page 1252, but U+0080 when read as Latin-1.
    virtual std::int32_t collate(const char* text) const = 0;
    // wcscoll follows the collation locale in force, so the result can change after setlocale; do
    // not keep a lasting sorted structure on it. It also reads zero-terminated text, so characters
    // after an embedded U+0000 do not take part.
    virtual std::int32_t collate(const IString& text) const = 0;
    virtual std::int32_t collateIgnoreCase(const wchar_t* text) const = 0;
    virtual std::int32_t collateIgnoreCase(const char* text) const = 0;
    virtual std::int32_t collateIgnoreCase(const IString& text) const = 0;
    // Compares everything from `at`, unlike startsWith. For "abc", equals(L"ab") is false and
    // startsWith(L"ab") is true, while equals(L"bc", 1) is true.
    virtual bool equals(const wchar_t* text, Pos at, std::int32_t count = -1) const = 0;
    virtual bool equals(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual bool equals(const char* text, Pos at, std::int32_t count = -1) const = 0;
    virtual bool equals(const char* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual bool equals(const IString& text, Pos at, std::int32_t count = -1) const = 0;
    // String's operator== calls this form with 0 and -1 to compare two whole texts, which may be
    // stored in different encodings.
    virtual bool equals(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(const wchar_t* text, Pos at, std::int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(const char* text, Pos at, std::int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(const char* text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(const IString& text, Pos at, std::int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const = 0;
    virtual bool startsWith(const wchar_t* text, Pos at) const = 0;
    // A start other than 0 tests for a text at a known place without cutting a slice first: on
    // "key=value", startsWith(L"value", 4) is true.
    virtual bool startsWith(const wchar_t* text, std::int32_t at = 0) const = 0;
    virtual bool startsWith(const char* text, Pos at) const = 0;
    virtual bool startsWith(const char* text, std::int32_t at = 0) const = 0;
    virtual bool startsWith(const IString& text, Pos at) const = 0;
    virtual bool startsWith(const IString& text, std::int32_t at = 0) const = 0;
    virtual bool startsWithIgnoreCase(const wchar_t* text, Pos at) const = 0;
    virtual bool startsWithIgnoreCase(const wchar_t* text, std::int32_t at = 0) const = 0;
    virtual bool startsWithIgnoreCase(const char* text, Pos at) const = 0;
    virtual bool startsWithIgnoreCase(const char* text, std::int32_t at = 0) const = 0;
    virtual bool startsWithIgnoreCase(const IString& text, Pos at) const = 0;
    virtual bool startsWithIgnoreCase(const IString& text, std::int32_t at = 0) const = 0;
    // The match is on characters, so looking at the last bytes is not enough. In Shift-JIS the
    // second byte of some characters is 0x5C, the code of the backslash, yet a text ending in such
    // a character does not end with a backslash.
    virtual bool endsWith(const wchar_t* text) const = 0;
    virtual bool endsWith(const char* text) const = 0;
    virtual bool endsWith(const IString& text) const = 0;
    virtual bool endsWithIgnoreCase(const wchar_t* text) const = 0;
    virtual bool endsWithIgnoreCase(const char* text) const = 0;
    virtual bool endsWithIgnoreCase(const IString& text) const = 0;

    // Search: first match at or after `from`
    virtual Pos find(CodePoint c, Pos from) const = 0;
    // `from` is inclusive, so passing a match back in finds the same match again. To go on,
    // advance past it: in "banana" the search for 'a' gives index 1, and searching from 2 gives 3.
    virtual Pos find(CodePoint c, std::int32_t from = 0) const = 0;
    virtual Pos find(const wchar_t* what, Pos from) const = 0;
    virtual Pos find(const wchar_t* what, std::int32_t from = 0) const = 0;
    virtual Pos find(const char* what, Pos from) const = 0;
    virtual Pos find(const char* what, std::int32_t from = 0) const = 0;
    virtual Pos find(const IString& what, Pos from) const = 0;
    virtual Pos find(const IString& what, std::int32_t from = 0) const = 0;
    virtual Pos findIgnoreCase(CodePoint c, Pos from) const = 0;
    virtual Pos findIgnoreCase(CodePoint c, std::int32_t from = 0) const = 0;
    virtual Pos findIgnoreCase(const wchar_t* what, Pos from) const = 0;
    virtual Pos findIgnoreCase(const wchar_t* what, std::int32_t from = 0) const = 0;
    virtual Pos findIgnoreCase(const char* what, Pos from) const = 0;
    virtual Pos findIgnoreCase(const char* what, std::int32_t from = 0) const = 0;
    virtual Pos findIgnoreCase(const IString& what, Pos from) const = 0;
    virtual Pos findIgnoreCase(const IString& what, std::int32_t from = 0) const = 0;
    virtual Pos findFirstOf(const WideList& what, Pos from, std::int32_t* which = nullptr) const = 0;
    // The place in the text decides, not the order of the list. On "x=1;y" the list {L";", L"="}
    // matches at index 1 and `which` receives 1, the index of the equals sign in the list. As
    // `which` comes last, a caller who wants it has to pass `from` as well.
    virtual Pos findFirstOf(const WideList& what, std::int32_t from = 0, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const NarrowList& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const NarrowList& what, std::int32_t from = 0, std::int32_t* which = nullptr) const = 0;
    // The list holds plain pointers and no counted references, so the caller must keep the strings
    // alive during the call.
    virtual Pos findFirstOf(const StringList& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const StringList& what, std::int32_t from = 0, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const WideSet& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const WideSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const NarrowSet& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const NarrowSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const = 0;
    // Each element is one whole character. In a wide set a character above U+FFFF takes two
    // elements, a surrogate pair, which are read together as one member.
    virtual Pos findFirstOf(const CodePointSet& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOf(const CodePointSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const WideList& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const WideList& what, std::int32_t from = 0,
                                      std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const NarrowList& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const NarrowList& what, std::int32_t from = 0,
                                      std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const StringList& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const StringList& what, std::int32_t from = 0,
                                      std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const WideSet& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const WideSet& what, std::int32_t from = 0,
                                      std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const NarrowSet& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const NarrowSet& what, std::int32_t from = 0,
                                      std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const CodePointSet& what, Pos from, std::int32_t* which = nullptr) const = 0;
    virtual Pos findFirstOfIgnoreCase(const CodePointSet& what, std::int32_t from = 0,
                                      std::int32_t* which = nullptr) const = 0;

    // Backward search: last match starting at or before `limit` (npos / -1 = no limit)
    virtual Pos findLast(const wchar_t* what, Pos limit) const = 0;
    // The limit bounds where a match starts, not where it ends. In "abcabc" a search for "abc"
    // with limit 3 gives index 3, though the match runs on to index 5; limit 2 gives 0.
    virtual Pos findLast(const wchar_t* what, std::int32_t limit = -1) const = 0;
    virtual Pos findLast(const char* what, Pos limit) const = 0;
    virtual Pos findLast(const char* what, std::int32_t limit = -1) const = 0;
    virtual Pos findLast(const IString& what, Pos limit) const = 0;
    virtual Pos findLast(const IString& what, std::int32_t limit = -1) const = 0;
    virtual Pos findLast(CodePoint c, Pos limit) const = 0;
    // When stepping backwards by index, the next limit is the last match minus one. After a match
    // at index 0 that would be -1, which means no limit and starts again from the end, so the loop
    // has to stop at 0 itself.
    virtual Pos findLast(CodePoint c, std::int32_t limit = -1) const = 0;
    virtual Pos findLastIgnoreCase(const wchar_t* what, Pos limit) const = 0;
    virtual Pos findLastIgnoreCase(const wchar_t* what, std::int32_t limit = -1) const = 0;
    virtual Pos findLastIgnoreCase(const char* what, Pos limit) const = 0;
    virtual Pos findLastIgnoreCase(const char* what, std::int32_t limit = -1) const = 0;
    virtual Pos findLastIgnoreCase(const IString& what, Pos limit) const = 0;
    virtual Pos findLastIgnoreCase(const IString& what, std::int32_t limit = -1) const = 0;
    virtual Pos findLastIgnoreCase(CodePoint c, Pos limit) const = 0;
    virtual Pos findLastIgnoreCase(CodePoint c, std::int32_t limit = -1) const = 0;
    virtual Pos findLastOf(const WideList& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    // The match that starts latest wins, whatever its place in the list. On "x=1;y" the list
    // {L";", L"="} gives index 3 and sets `which` to 0.
    virtual Pos findLastOf(const WideList& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const NarrowList& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const NarrowList& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const StringList& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const StringList& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const WideSet& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const WideSet& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const NarrowSet& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const NarrowSet& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const CodePointSet& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOf(const CodePointSet& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const WideList& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const WideList& what, std::int32_t limit = -1,
                                     std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const NarrowList& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const NarrowList& what, std::int32_t limit = -1,
                                     std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const StringList& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const StringList& what, std::int32_t limit = -1,
                                     std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const WideSet& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const WideSet& what, std::int32_t limit = -1,
                                     std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const NarrowSet& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const NarrowSet& what, std::int32_t limit = -1,
                                     std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const CodePointSet& what, Pos limit, std::int32_t* which = nullptr) const = 0;
    virtual Pos findLastOfIgnoreCase(const CodePointSet& what, std::int32_t limit = -1,
                                     std::int32_t* which = nullptr) const = 0;

    // Substrings and splices
    /// A slice up to, not including, `to` (npos / -1 = the end). Reversed ranges give an empty slice.
    virtual PString substring(Pos from, Pos to) const = 0;
    // `to` is an end and not a length: "hello" from 1 to 3 gives "el", and from 3 to 1 gives an
    // empty slice. Since -1 or npos means the end, passing a failed search result as `to` yields
    // all the rest of the text and not an empty string; test for npos first if that matters.
    virtual PString substring(std::int32_t from, std::int32_t to = -1) const = 0;
    // The joined text exists only in the returned string, so a call whose result is dropped has no
    // effect. String's operator+= works by assigning the result back to itself.
    virtual PString append(const wchar_t* text) const = 0;
    virtual PString append(const char* text) const = 0;
    virtual PString append(const IString& text) const = 0;
    virtual PString prepend(const wchar_t* text) const = 0;
    virtual PString prepend(const char* text) const = 0;
    virtual PString prepend(const IString& text) const = 0;
    /// count characters from `at` replaced by the text: 0 inserts, -1 replaces to the end.
    virtual PString replaceRange(Pos at, std::int32_t count, const wchar_t* text) const = 0;
    // The second number is a count here, whereas substring takes an end. On "hello", start 1 and
    // count 3 with "X" give "hXo", and count 0 gives "hXello".
    virtual PString replaceRange(std::int32_t at, std::int32_t count, const wchar_t* text) const = 0;
    virtual PString replaceRange(Pos at, std::int32_t count, const char* text) const = 0;
    virtual PString replaceRange(std::int32_t at, std::int32_t count, const char* text) const = 0;
    virtual PString replaceRange(Pos at, std::int32_t count, const IString& text) const = 0;
    virtual PString replaceRange(std::int32_t at, std::int32_t count, const IString& text) const = 0;

    // Tokens: the text from the cursor up to the separator; the cursor moves past it (npos at the end)
    virtual PString nextToken(Pos& cursor, const wchar_t* separator) const = 0;
    // The cursor is both input and output: start it at positionOf(0) and repeat until it is npos.
    // Splitting "a;b" at ";" returns "a" and leaves the cursor on 'b'; the next call returns "b"
    // and sets the cursor to npos.
    virtual PString nextToken(Pos& cursor, const char* separator) const = 0;
    virtual PString nextToken(Pos& cursor, const IString& separator) const = 0;
    virtual PString nextToken(Pos& cursor, CodePoint separator) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const wchar_t* separator) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const char* separator) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const IString& separator) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, CodePoint separator) const = 0;
    // `which` tells the separator that ended the token, or -1 when the text ran out first. "a=b;c"
    // with {L"=", L";"} gives "a" with 0, "b" with 1 and "c" with -1.
    virtual PString nextToken(Pos& cursor, const WideList& separators, std::int32_t* which = nullptr) const = 0;
    virtual PString nextToken(Pos& cursor, const NarrowList& separators, std::int32_t* which = nullptr) const = 0;
    virtual PString nextToken(Pos& cursor, const StringList& separators, std::int32_t* which = nullptr) const = 0;
    // The set type has to be written out here, because a bare literal prefers the overload taking
    // one whole separator. nextToken(cursor, L", ") splits only at a comma followed by a space,
    // while WideSet(L", ") splits at either character.
    virtual PString nextToken(Pos& cursor, const WideSet& separators, std::int32_t* which = nullptr) const = 0;
    virtual PString nextToken(Pos& cursor, const NarrowSet& separators, std::int32_t* which = nullptr) const = 0;
    virtual PString nextToken(Pos& cursor, const CodePointSet& separators, std::int32_t* which = nullptr) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const WideList& separators,
                                        std::int32_t* which = nullptr) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const NarrowList& separators,
                                        std::int32_t* which = nullptr) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const StringList& separators,
                                        std::int32_t* which = nullptr) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const WideSet& separators,
                                        std::int32_t* which = nullptr) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const NarrowSet& separators,
                                        std::int32_t* which = nullptr) const = 0;
    virtual PString nextTokenIgnoreCase(Pos& cursor, const CodePointSet& separators,
                                        std::int32_t* which = nullptr) const = 0;

    // Counting non-overlapping occurrences; an empty text or item matches nothing
    virtual std::int32_t count(const wchar_t* what) const = 0;
    // Characters used by one match cannot be part of the next: "aaaa" contains "aa" twice, not
    // three times.
    virtual std::int32_t count(const char* what) const = 0;
    virtual std::int32_t count(const IString& what) const = 0;
    virtual std::int32_t count(CodePoint what) const = 0;
    virtual std::int32_t countIgnoreCase(const wchar_t* what) const = 0;
    virtual std::int32_t countIgnoreCase(const char* what) const = 0;
    virtual std::int32_t countIgnoreCase(const IString& what) const = 0;
    virtual std::int32_t countIgnoreCase(CodePoint what) const = 0;
    // Matches of different items do not overlap either: "abc" with the list {L"ab", L"bc"} counts
    // 1, because both items need the 'b'.
    virtual std::int32_t countAnyOf(const WideList& what) const = 0;
    virtual std::int32_t countAnyOf(const NarrowList& what) const = 0;
    virtual std::int32_t countAnyOf(const StringList& what) const = 0;
    virtual std::int32_t countAnyOf(const WideSet& what) const = 0;
    virtual std::int32_t countAnyOf(const NarrowSet& what) const = 0;
    virtual std::int32_t countAnyOf(const CodePointSet& what) const = 0;
    virtual std::int32_t countAnyOfIgnoreCase(const WideList& what) const = 0;
    virtual std::int32_t countAnyOfIgnoreCase(const NarrowList& what) const = 0;
    virtual std::int32_t countAnyOfIgnoreCase(const StringList& what) const = 0;
    virtual std::int32_t countAnyOfIgnoreCase(const WideSet& what) const = 0;
    virtual std::int32_t countAnyOfIgnoreCase(const NarrowSet& what) const = 0;
    virtual std::int32_t countAnyOfIgnoreCase(const CodePointSet& what) const = 0;

    // Trimming leading and/or trailing characters
    virtual PString trim(CodePoint c) const = 0;
    virtual PString trimIgnoreCase(CodePoint c) const = 0;
    // Trimming stops at the first character that does not match, so inner ones stay. For "--a-b--"
    // and '-', trim gives "a-b", trimStart "a-b--" and trimEnd "--a-b".
    virtual PString trimStart(CodePoint c) const = 0;
    virtual PString trimStartIgnoreCase(CodePoint c) const = 0;
    virtual PString trimEnd(CodePoint c) const = 0;
    virtual PString trimEndIgnoreCase(CodePoint c) const = 0;
    virtual PString trim(const WideSet& set) const = 0;
    virtual PString trim(const NarrowSet& set) const = 0;
    virtual PString trim(const CodePointSet& set) const = 0;
    virtual PString trimIgnoreCase(const WideSet& set) const = 0;
    virtual PString trimIgnoreCase(const NarrowSet& set) const = 0;
    virtual PString trimIgnoreCase(const CodePointSet& set) const = 0;
    virtual PString trimStart(const WideSet& set) const = 0;
    virtual PString trimStart(const NarrowSet& set) const = 0;
    virtual PString trimStart(const CodePointSet& set) const = 0;
    virtual PString trimStartIgnoreCase(const WideSet& set) const = 0;
    virtual PString trimStartIgnoreCase(const NarrowSet& set) const = 0;
    virtual PString trimStartIgnoreCase(const CodePointSet& set) const = 0;
    // The argument is a set of characters and not a suffix. trimEnd(L".txt") on "test.txt" removes
    // every trailing '.', 't' and 'x' and leaves "tes". To remove a suffix, test with endsWith and
    // cut with substring.
    virtual PString trimEnd(const WideSet& set) const = 0;
    virtual PString trimEnd(const NarrowSet& set) const = 0;
    virtual PString trimEnd(const CodePointSet& set) const = 0;
    virtual PString trimEndIgnoreCase(const WideSet& set) const = 0;
    virtual PString trimEndIgnoreCase(const NarrowSet& set) const = 0;
    virtual PString trimEndIgnoreCase(const CodePointSet& set) const = 0;

    // Replacement; this string itself when nothing matched
    virtual PString replaceAll(const wchar_t* what, const wchar_t* with) const = 0;
    virtual PString replaceAll(const char* what, const char* with) const = 0;
    virtual PString replaceAll(const IString& what, const IString& with) const = 0;
    // The number of characters stays the same, but the number of bytes may not: in UTF-8,
    // replacing 'e' with 'é' adds one byte for each match.
    virtual PString replaceAll(CodePoint what, CodePoint with) const = 0;
    virtual PString replaceAllIgnoreCase(const wchar_t* what, const wchar_t* with) const = 0;
    virtual PString replaceAllIgnoreCase(const char* what, const char* with) const = 0;
    virtual PString replaceAllIgnoreCase(const IString& what, const IString& with) const = 0;
    virtual PString replaceAllIgnoreCase(CodePoint what, CodePoint with) const = 0;
    // One replacement serves all items of the list; items are not paired with replacements of
    // their own.
    virtual PString replaceAny(const WideList& what, const wchar_t* with) const = 0;
    virtual PString replaceAny(const NarrowList& what, const char* with) const = 0;
    virtual PString replaceAny(const StringList& what, const IString& with) const = 0;
    // Each matching character is replaced by the whole text, so the length can change: "a;b,c"
    // with the set L";," and the text ", " becomes "a, b, c".
    virtual PString replaceAnyChar(const WideSet& what, const IString& with) const = 0;
    virtual PString replaceAnyChar(const NarrowSet& what, const IString& with) const = 0;
    virtual PString replaceAnyChar(const CodePointSet& what, const IString& with) const = 0;
    virtual PString replaceAnyChar(const WideSet& what, CodePoint with) const = 0;
    virtual PString replaceAnyChar(const NarrowSet& what, CodePoint with) const = 0;
    virtual PString replaceAnyChar(const CodePointSet& what, CodePoint with) const = 0;
    virtual PString replaceAnyIgnoreCase(const WideList& what, const wchar_t* with) const = 0;
    virtual PString replaceAnyIgnoreCase(const NarrowList& what, const char* with) const = 0;
    virtual PString replaceAnyIgnoreCase(const StringList& what, const IString& with) const = 0;
    virtual PString replaceAnyCharIgnoreCase(const WideSet& what, const IString& with) const = 0;
    virtual PString replaceAnyCharIgnoreCase(const NarrowSet& what, const IString& with) const = 0;
    virtual PString replaceAnyCharIgnoreCase(const CodePointSet& what, const IString& with) const = 0;
    virtual PString replaceAnyCharIgnoreCase(const WideSet& what, CodePoint with) const = 0;
    virtual PString replaceAnyCharIgnoreCase(const NarrowSet& what, CodePoint with) const = 0;
    virtual PString replaceAnyCharIgnoreCase(const CodePointSet& what, CodePoint with) const = 0;

    // Simple one-to-one case mappings; this string itself when nothing changes
    virtual PString toLowerCase() const = 0;
    virtual PString toUpperCase() const = 0;

    // Reporting
    virtual bool isNull() const = 0;
    // The encoding decides how the bytes from data() must be read, so check it before casting that
    // pointer to a character type.
    virtual std::uint32_t encodingId() const = 0;
    virtual bool hasEncoding(std::uint32_t id) const = 0;
    virtual P<ICharEncoding> getEncoding() const = 0;
    // Not a buffer size: an emoji such as U+1F600 counts as 1 here but takes four bytes in both
    // UTF-8 and UTF-16. Use byteLength to copy or write the bytes.
    virtual std::int32_t length() const = 0;
    // Empty and null are different states: a default String is empty, while one built from a null
    // pointer is a null string.
    virtual bool isEmpty() const = 0;
    /// An encoded U+0000 follows the text in the same buffer.
    virtual bool isTerminated() const = 0;
    // Needed before data() goes to a function that expects zero-terminated text. A slice "ab" cut
    // from "abc" may be followed by 'c' in the shared buffer. Hold the returned reference for as
    // long as the pointer is in use.
    virtual PString toTerminated() const = 0;
    // Untyped because the unit size depends on the encoding. The pointer is good only while the
    // string lives and, for borrowed text, while the caller's bytes do.
    virtual const void* data() const = 0;
    virtual std::int32_t byteLength() const = 0;
};

} // namespace tavo
