/*
 * Declares an immutable string class behind IString, its slice variant and the functions that
 * create both. The public methods form families of overloads: the text may be wide, narrow or an
 * IString, and the place a character index or a Pos that also holds the byte offset. The private
 * workers take a TextSpan, a CodePoint, or a list or set plus flags such as ignoreCase, so a few
 * of them face many public forms. The constructors set the fields they all read. A slice adds a
 * counted link to its parent, to which its bytes belong.
 */
#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/text/CStringDecoder.h"
#include "core/text/IString.h"
#include <cstdint>
#include <vector>

namespace tavo {

/// The one implementation of IString: bytes together with the codec that reads them. The members
/// never change after construction; every edit returns a new string, a slice sharing these bytes,
/// or this string itself when nothing changes. Positions given to an operation are clamped to the
/// string (npos, out of range and reversed ranges never reach outside the bytes).
class CString : public CObject, public virtual IString {
public:
    /// byteLength -1: zero-terminated, measured by the codec; charCount -1: counted. Copy mode
    /// always owns and terminates; adopt takes over a buffer from new[]; borrow keeps the pointer.
    CString(const void* data, std::int32_t byteLength, std::int32_t charCount, bool terminated,
            const P<ICharEncoding>& encoding, StringStorageMode mode);
    /// Latin-1 text: one character per byte; byteLength -1 measures up to the NUL and terminates.
    CString(const char* data, std::int32_t byteLength, StringStorageMode mode);
    /// A deep, owned and terminated copy.
    CString(const CString& other);
    /// The source's code points in the target encoding; those it cannot hold are left out.
    CString(const IString& source, const P<ICharEncoding>& target);
    // Gives the buffer back only when ownsData_ is set. Being virtual, it also runs the slice
    // destructor when a slice is released through a pointer to CString.
    ~CString() override;
    // Assignment would replace bytes that slices and callers of data() still point into, so a
    // string can be built but not overwritten.
    CString& operator=(const CString&) = delete;

    using IString::Pos;
    using IString::PString;

    // Turns a character index into a position with its byte offset. In the UTF-8 text "aéb" index
    // 2 becomes {2, 3}, because é takes two bytes. The index equal to length() is the end
    // position, and indexes outside 0 to length() give npos. A position fits only the string it
    // came from, since the same text in another encoding has other offsets.
    Pos positionOf(std::int32_t index) const override;
    Pos advance(Pos at, std::int32_t n) const override;
    // Ask this before previousChar, which raises an error in an encoding that cannot be read
    // backwards.
    bool canStepBackwards() const override;
    // Returns the character at the position and moves past it. A result of 0 is ambiguous, as
    // U+0000 may be part of the text; the position tells the cases apart, since it moves for a
    // real character and stays when there is none.
    CodePoint nextChar(Pos& at) const override;
    // Returns the character that ends at the position and moves to its start, so a backward walk
    // begins at the end position. Where a two-byte character ends at {3, 5}, the position becomes
    // {2, 3}.
    CodePoint previousChar(Pos& at) const override;
    CodePoint charAtUnchecked(std::int32_t index) const override;
    // Looks at the byte offset alone and ignores the character index, so the caller must know that
    // the two belong together. Bytes that do not decode give 0.
    CodePoint charAtUnchecked(Pos at) const override;
    // Each call converts the index again, starting at the first byte. A loop over the text can do
    // less work with nextChar, which carries the byte offset along.
    CodePoint charAt(std::int32_t index) const override;
    CodePoint charAt(Pos at) const override;
    std::int32_t hashCode() const override;
    // In the overload families with a default place, the form with a Pos gives none. If both forms
    // had one, a call with the text alone would be ambiguous; as it is, compare(text) takes the
    // index form and starts at 0.
    std::int32_t compare(const wchar_t* text, Pos at, std::int32_t count = -1) const override;
    // Default arguments come from the declared type a call is made through, not from the override
    // that runs. A call through IString therefore uses the defaults written there, and the values
    // here must match them for both calls to mean the same.
    std::int32_t compare(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    std::int32_t compare(const char* text, Pos at, std::int32_t count = -1) const override;
    std::int32_t compare(const char* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    std::int32_t compare(const IString& text, Pos at, std::int32_t count = -1) const override;
    std::int32_t compare(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const override;
    std::int32_t compareIgnoreCase(const wchar_t* text, Pos at, std::int32_t count = -1) const override;
    std::int32_t compareIgnoreCase(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    std::int32_t compareIgnoreCase(const char* text, Pos at, std::int32_t count = -1) const override;
    std::int32_t compareIgnoreCase(const char* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    std::int32_t compareIgnoreCase(const IString& text, Pos at, std::int32_t count = -1) const override;
    std::int32_t compareIgnoreCase(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const override;
    std::int32_t collate(const wchar_t* text) const override;
    std::int32_t collate(const char* text) const override;
    std::int32_t collate(const IString& text) const override;
    std::int32_t collateIgnoreCase(const wchar_t* text) const override;
    std::int32_t collateIgnoreCase(const char* text) const override;
    std::int32_t collateIgnoreCase(const IString& text) const override;
    bool equals(const wchar_t* text, Pos at, std::int32_t count = -1) const override;
    bool equals(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    bool equals(const char* text, Pos at, std::int32_t count = -1) const override;
    bool equals(const char* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    bool equals(const IString& text, Pos at, std::int32_t count = -1) const override;
    bool equals(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const override;
    bool equalsIgnoreCase(const wchar_t* text, Pos at, std::int32_t count = -1) const override;
    bool equalsIgnoreCase(const wchar_t* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    bool equalsIgnoreCase(const char* text, Pos at, std::int32_t count = -1) const override;
    bool equalsIgnoreCase(const char* text, std::int32_t at = 0, std::int32_t count = -1) const override;
    bool equalsIgnoreCase(const IString& text, Pos at, std::int32_t count = -1) const override;
    bool equalsIgnoreCase(const IString& text, std::int32_t at = 0, std::int32_t count = -1) const override;
    bool startsWith(const wchar_t* text, Pos at) const override;
    bool startsWith(const wchar_t* text, std::int32_t at = 0) const override;
    bool startsWith(const char* text, Pos at) const override;
    bool startsWith(const char* text, std::int32_t at = 0) const override;
    bool startsWith(const IString& text, Pos at) const override;
    bool startsWith(const IString& text, std::int32_t at = 0) const override;
    bool startsWithIgnoreCase(const wchar_t* text, Pos at) const override;
    bool startsWithIgnoreCase(const wchar_t* text, std::int32_t at = 0) const override;
    bool startsWithIgnoreCase(const char* text, Pos at) const override;
    bool startsWithIgnoreCase(const char* text, std::int32_t at = 0) const override;
    bool startsWithIgnoreCase(const IString& text, Pos at) const override;
    bool startsWithIgnoreCase(const IString& text, std::int32_t at = 0) const override;
    bool endsWith(const wchar_t* text) const override;
    bool endsWith(const char* text) const override;
    bool endsWith(const IString& text) const override;
    bool endsWithIgnoreCase(const wchar_t* text) const override;
    bool endsWithIgnoreCase(const char* text) const override;
    bool endsWithIgnoreCase(const IString& text) const override;
    // A search answers with a Pos, which can be passed on as the next starting place without
    // converting an index again. Test it with isNpos() before using its index or offset.
    Pos find(CodePoint c, Pos from) const override;
    Pos find(CodePoint c, std::int32_t from = 0) const override;
    Pos find(const wchar_t* what, Pos from) const override;
    Pos find(const wchar_t* what, std::int32_t from = 0) const override;
    Pos find(const char* what, Pos from) const override;
    Pos find(const char* what, std::int32_t from = 0) const override;
    Pos find(const IString& what, Pos from) const override;
    Pos find(const IString& what, std::int32_t from = 0) const override;
    Pos findIgnoreCase(CodePoint c, Pos from) const override;
    Pos findIgnoreCase(CodePoint c, std::int32_t from = 0) const override;
    Pos findIgnoreCase(const wchar_t* what, Pos from) const override;
    Pos findIgnoreCase(const wchar_t* what, std::int32_t from = 0) const override;
    Pos findIgnoreCase(const char* what, Pos from) const override;
    Pos findIgnoreCase(const char* what, std::int32_t from = 0) const override;
    Pos findIgnoreCase(const IString& what, Pos from) const override;
    Pos findIgnoreCase(const IString& what, std::int32_t from = 0) const override;
    // Lists hold whole texts and sets hold single characters, as TextList and CharSet below show.
    // which may stay null when the caller does not need to know the entry that was hit.
    Pos findFirstOf(const WideList& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const WideList& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const NarrowList& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const NarrowList& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const StringList& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const StringList& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const WideSet& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const WideSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const NarrowSet& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const NarrowSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const CodePointSet& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOf(const CodePointSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const WideList& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const WideList& what, std::int32_t from = 0,
                              std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const NarrowList& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const NarrowList& what, std::int32_t from = 0,
                              std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const StringList& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const StringList& what, std::int32_t from = 0,
                              std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const WideSet& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const WideSet& what, std::int32_t from = 0, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const NarrowSet& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const NarrowSet& what, std::int32_t from = 0,
                              std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const CodePointSet& what, Pos from, std::int32_t* which = nullptr) const override;
    Pos findFirstOfIgnoreCase(const CodePointSet& what, std::int32_t from = 0,
                              std::int32_t* which = nullptr) const override;
    // Backward searches default to limit -1 where forward ones default to 0. No valid index is
    // negative, so the default cannot be mistaken for a real place in the text.
    Pos findLast(const wchar_t* what, Pos limit) const override;
    Pos findLast(const wchar_t* what, std::int32_t limit = -1) const override;
    Pos findLast(const char* what, Pos limit) const override;
    Pos findLast(const char* what, std::int32_t limit = -1) const override;
    Pos findLast(const IString& what, Pos limit) const override;
    Pos findLast(const IString& what, std::int32_t limit = -1) const override;
    Pos findLast(CodePoint c, Pos limit) const override;
    Pos findLast(CodePoint c, std::int32_t limit = -1) const override;
    Pos findLastIgnoreCase(const wchar_t* what, Pos limit) const override;
    Pos findLastIgnoreCase(const wchar_t* what, std::int32_t limit = -1) const override;
    Pos findLastIgnoreCase(const char* what, Pos limit) const override;
    Pos findLastIgnoreCase(const char* what, std::int32_t limit = -1) const override;
    Pos findLastIgnoreCase(const IString& what, Pos limit) const override;
    Pos findLastIgnoreCase(const IString& what, std::int32_t limit = -1) const override;
    Pos findLastIgnoreCase(CodePoint c, Pos limit) const override;
    Pos findLastIgnoreCase(CodePoint c, std::int32_t limit = -1) const override;
    Pos findLastOf(const WideList& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const WideList& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const NarrowList& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const NarrowList& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const StringList& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const StringList& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const WideSet& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const WideSet& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const NarrowSet& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const NarrowSet& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const CodePointSet& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOf(const CodePointSet& what, std::int32_t limit = -1, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const WideList& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const WideList& what, std::int32_t limit = -1,
                             std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const NarrowList& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const NarrowList& what, std::int32_t limit = -1,
                             std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const StringList& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const StringList& what, std::int32_t limit = -1,
                             std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const WideSet& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const WideSet& what, std::int32_t limit = -1,
                             std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const NarrowSet& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const NarrowSet& what, std::int32_t limit = -1,
                             std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const CodePointSet& what, Pos limit, std::int32_t* which = nullptr) const override;
    Pos findLastOfIgnoreCase(const CodePointSet& what, std::int32_t limit = -1,
                             std::int32_t* which = nullptr) const override;
    // A slice counts its positions from its own first character. What was {4, 4} in the parent is
    // {0, 0} in a slice that starts there, so positions must not be carried from one to the other.
    PString substring(Pos from, Pos to) const override;
    PString substring(std::int32_t from, std::int32_t to = -1) const override;
    // The editing methods are const and leave this string as it was, so a result that is dropped
    // is an edit that is lost.
    PString append(const wchar_t* text) const override;
    PString append(const char* text) const override;
    PString append(const IString& text) const override;
    PString prepend(const wchar_t* text) const override;
    PString prepend(const char* text) const override;
    PString prepend(const IString& text) const override;
    PString replaceRange(Pos at, std::int32_t count, const wchar_t* text) const override;
    PString replaceRange(std::int32_t at, std::int32_t count, const wchar_t* text) const override;
    PString replaceRange(Pos at, std::int32_t count, const char* text) const override;
    PString replaceRange(std::int32_t at, std::int32_t count, const char* text) const override;
    PString replaceRange(Pos at, std::int32_t count, const IString& text) const override;
    PString replaceRange(std::int32_t at, std::int32_t count, const IString& text) const override;
    // The state of a scan is the cursor, which belongs to the caller. The string itself stores
    // none, so several scans can run over one string at the same time, each with its own cursor.
    PString nextToken(Pos& cursor, const wchar_t* separator) const override;
    PString nextToken(Pos& cursor, const char* separator) const override;
    PString nextToken(Pos& cursor, const IString& separator) const override;
    PString nextToken(Pos& cursor, CodePoint separator) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const wchar_t* separator) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const char* separator) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const IString& separator) const override;
    PString nextTokenIgnoreCase(Pos& cursor, CodePoint separator) const override;
    PString nextToken(Pos& cursor, const WideList& separators, std::int32_t* which = nullptr) const override;
    PString nextToken(Pos& cursor, const NarrowList& separators, std::int32_t* which = nullptr) const override;
    PString nextToken(Pos& cursor, const StringList& separators, std::int32_t* which = nullptr) const override;
    PString nextToken(Pos& cursor, const WideSet& separators, std::int32_t* which = nullptr) const override;
    PString nextToken(Pos& cursor, const NarrowSet& separators, std::int32_t* which = nullptr) const override;
    PString nextToken(Pos& cursor, const CodePointSet& separators, std::int32_t* which = nullptr) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const WideList& separators, std::int32_t* which = nullptr) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const NarrowList& separators,
                                std::int32_t* which = nullptr) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const StringList& separators,
                                std::int32_t* which = nullptr) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const WideSet& separators, std::int32_t* which = nullptr) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const NarrowSet& separators, std::int32_t* which = nullptr) const override;
    PString nextTokenIgnoreCase(Pos& cursor, const CodePointSet& separators,
                                std::int32_t* which = nullptr) const override;
    std::int32_t count(const wchar_t* what) const override;
    std::int32_t count(const char* what) const override;
    std::int32_t count(const IString& what) const override;
    std::int32_t count(CodePoint what) const override;
    std::int32_t countIgnoreCase(const wchar_t* what) const override;
    std::int32_t countIgnoreCase(const char* what) const override;
    std::int32_t countIgnoreCase(const IString& what) const override;
    std::int32_t countIgnoreCase(CodePoint what) const override;
    std::int32_t countAnyOf(const WideList& what) const override;
    std::int32_t countAnyOf(const NarrowList& what) const override;
    std::int32_t countAnyOf(const StringList& what) const override;
    std::int32_t countAnyOf(const WideSet& what) const override;
    std::int32_t countAnyOf(const NarrowSet& what) const override;
    std::int32_t countAnyOf(const CodePointSet& what) const override;
    std::int32_t countAnyOfIgnoreCase(const WideList& what) const override;
    std::int32_t countAnyOfIgnoreCase(const NarrowList& what) const override;
    std::int32_t countAnyOfIgnoreCase(const StringList& what) const override;
    std::int32_t countAnyOfIgnoreCase(const WideSet& what) const override;
    std::int32_t countAnyOfIgnoreCase(const NarrowSet& what) const override;
    std::int32_t countAnyOfIgnoreCase(const CodePointSet& what) const override;
    // The private trimSet takes the start and the end as two separate flags, so one worker can
    // cover trim, trimStart and trimEnd, with a single character given as a set of one.
    PString trim(CodePoint c) const override;
    PString trimIgnoreCase(CodePoint c) const override;
    PString trimStart(CodePoint c) const override;
    PString trimStartIgnoreCase(CodePoint c) const override;
    PString trimEnd(CodePoint c) const override;
    PString trimEndIgnoreCase(CodePoint c) const override;
    PString trim(const WideSet& set) const override;
    PString trim(const NarrowSet& set) const override;
    PString trim(const CodePointSet& set) const override;
    PString trimIgnoreCase(const WideSet& set) const override;
    PString trimIgnoreCase(const NarrowSet& set) const override;
    PString trimIgnoreCase(const CodePointSet& set) const override;
    PString trimStart(const WideSet& set) const override;
    PString trimStart(const NarrowSet& set) const override;
    PString trimStart(const CodePointSet& set) const override;
    PString trimStartIgnoreCase(const WideSet& set) const override;
    PString trimStartIgnoreCase(const NarrowSet& set) const override;
    PString trimStartIgnoreCase(const CodePointSet& set) const override;
    PString trimEnd(const WideSet& set) const override;
    PString trimEnd(const NarrowSet& set) const override;
    PString trimEnd(const CodePointSet& set) const override;
    PString trimEndIgnoreCase(const WideSet& set) const override;
    PString trimEndIgnoreCase(const NarrowSet& set) const override;
    PString trimEndIgnoreCase(const CodePointSet& set) const override;
    // Pattern and replacement share one text type per overload. A wide pattern with a narrow
    // replacement matches none of these, so a mixed call has to wrap both in strings.
    PString replaceAll(const wchar_t* what, const wchar_t* with) const override;
    PString replaceAll(const char* what, const char* with) const override;
    PString replaceAll(const IString& what, const IString& with) const override;
    PString replaceAll(CodePoint what, CodePoint with) const override;
    PString replaceAllIgnoreCase(const wchar_t* what, const wchar_t* with) const override;
    PString replaceAllIgnoreCase(const char* what, const char* with) const override;
    PString replaceAllIgnoreCase(const IString& what, const IString& with) const override;
    PString replaceAllIgnoreCase(CodePoint what, CodePoint with) const override;
    PString replaceAny(const WideList& what, const wchar_t* with) const override;
    PString replaceAny(const NarrowList& what, const char* with) const override;
    PString replaceAny(const StringList& what, const IString& with) const override;
    PString replaceAnyChar(const WideSet& what, const IString& with) const override;
    PString replaceAnyChar(const NarrowSet& what, const IString& with) const override;
    PString replaceAnyChar(const CodePointSet& what, const IString& with) const override;
    PString replaceAnyChar(const WideSet& what, CodePoint with) const override;
    PString replaceAnyChar(const NarrowSet& what, CodePoint with) const override;
    PString replaceAnyChar(const CodePointSet& what, CodePoint with) const override;
    PString replaceAnyIgnoreCase(const WideList& what, const wchar_t* with) const override;
    PString replaceAnyIgnoreCase(const NarrowList& what, const char* with) const override;
    PString replaceAnyIgnoreCase(const StringList& what, const IString& with) const override;
    PString replaceAnyCharIgnoreCase(const WideSet& what, const IString& with) const override;
    PString replaceAnyCharIgnoreCase(const NarrowSet& what, const IString& with) const override;
    PString replaceAnyCharIgnoreCase(const CodePointSet& what, const IString& with) const override;
    PString replaceAnyCharIgnoreCase(const WideSet& what, CodePoint with) const override;
    PString replaceAnyCharIgnoreCase(const NarrowSet& what, CodePoint with) const override;
    PString replaceAnyCharIgnoreCase(const CodePointSet& what, CodePoint with) const override;
    PString toLowerCase() const override;
    PString toUpperCase() const override;
    bool isNull() const override;
    std::uint32_t encodingId() const override;
    bool hasEncoding(std::uint32_t id) const override;
    P<ICharEncoding> getEncoding() const override;
    // Counts characters, while byteLength() counts bytes without the terminator: "aéb" in UTF-8
    // has length 3 and byteLength 4.
    std::int32_t length() const override;
    bool isEmpty() const override;
    // When this is false, nothing is known about the bytes behind the text, so data() must then be
    // used together with byteLength().
    bool isTerminated() const override;
    // Returns this string when it is terminated already and a terminated copy otherwise, as for a
    // slice. Keep the returned pointer as long as its data() is in use, because it may be the one
    // holder of the copy.
    PString toTerminated() const override;
    // The pointer is valid as long as this string lives and, for a borrowed buffer, as long as its
    // owner keeps it. It is null for a string that borrowed or adopted null.
    const void* data() const override;
    std::int32_t byteLength() const override;

    /// Another string orders by code points; null orders first; other objects by their type.
    std::int32_t compareTo(const IBase* other) const override;

    /// This string transcoded to UTF-8.
    P<CString> toUTF8Copy() const;

    /// The earliest match of a search: where it starts and ends, and which list item or set member.
    struct Match {
        // The defaults mean that nothing was found. found() looks at start alone, so an empty
        // match, where start equals end, still counts as found.
        Pos start = Pos::npos;
        Pos end = Pos::npos;
        std::int32_t which = -1;
        bool found() const { return !start.isNpos(); }
    };
    using TextList = std::vector<TextSpan>;
    using CharSet = std::vector<CodePoint>;

    /// This string's bytes and length as the workers read them.
    TextSpan span() const { return {data_, byteLength_, encoding_.get(), charCount_}; }

private:
    // The place behind the last character, {3, 4} for "aéb" in UTF-8. It is a valid position with
    // no character at it.
    Pos endPosition() const { return {charCount_, byteLength_}; }
    /// npos stays npos; a position outside the string becomes its end.
    Pos clamp(Pos p) const;
    PString self() const;

    // Comparison and search
    std::int32_t compareFrom(const TextSpan& text, Pos at, std::int32_t count, bool prefix, bool ignoreCase) const;
    // The workers get their text as a TextSpan, which points at the codec without holding it.
    // Whatever the span was made from has to live until the worker returns.
    bool equalsFrom(const TextSpan& text, Pos at, std::int32_t count, bool ignoreCase) const;
    bool endsWithText(const TextSpan& text, bool ignoreCase) const;
    std::int32_t collateWith(const IString& text, bool ignoreCase) const;
    // The match carries its own end because the needle's byte length cannot give it: the needle
    // may be in another encoding, and é takes one byte in Latin-1 but two in UTF-8.
    Match findFrom(const TextSpan& needle, Pos from, bool ignoreCase) const;
    Match findCharFrom(CodePoint c, Pos from, bool ignoreCase) const;
    Match findFirstOfList(const TextList& list, Pos from, bool ignoreCase, bool skipEmpty) const;
    Match findFirstOfSet(const CharSet& set, Pos from, bool ignoreCase) const;
    Pos findLastFrom(const TextSpan& needle, Pos limit, bool ignoreCase) const;
    /// The last character at or before the limit that is in the set (or, with `outside`, not in it).
    Match findLastOfSet(const CharSet& set, Pos limit, bool ignoreCase, bool outside = false) const;
    // With outside set, the search is for the first character that is not in the set. In "  ab "
    // with a set holding the space, that is index 2, and findLastOfSet with outside gives index 3;
    // together they mark the text without its padding.
    Match findFirstOfSetFrom(const CharSet& set, Pos from, bool ignoreCase, bool outside) const;
    Pos findLastOfList(const TextList& list, Pos limit, std::int32_t* which, bool ignoreCase) const;

    // One name for each kind of pattern lets a template call findPattern without knowing what
    // Pattern is. An empty text matches without taking up characters, so a loop that goes on from
    // the end of each match would stand still on it; skipEmpty is there for such callers.
    Match findPattern(const TextSpan& text, Pos from, bool ignoreCase, bool skipEmpty) const;
    Match findPattern(CodePoint c, Pos from, bool ignoreCase, bool skipEmpty) const;
    Match findPattern(const TextList& list, Pos from, bool ignoreCase, bool skipEmpty) const;
    Match findPattern(const CharSet& set, Pos from, bool ignoreCase, bool skipEmpty) const;

    // Editing
    PString splice(Pos at, std::int32_t count, const TextSpan& text) const;
    template <class Pattern>
    PString nextTokenBy(Pos& cursor, const Pattern& separator, bool ignoreCase, std::int32_t* which) const;
    template <class Pattern>
    std::int32_t countMatches(const Pattern& what, bool ignoreCase) const;
    PString trimSet(const CharSet& set, bool atStart, bool atEnd, bool ignoreCase) const;
    template <class Pattern, class Replacement>
    PString replaceMatches(const Pattern& what, const Replacement& with, bool ignoreCase) const;
    PString mapCase(bool upper) const;
    /// Bytes and characters the text takes in this string's encoding; false when a code point
    /// cannot be held (in UTF-8, which has no fallback, such code points are left out instead).
    bool measureInEncoding(const TextSpan& text, std::int32_t& bytes, std::int32_t& chars) const;
    // Measuring before writing lets the buffer be allocated once at its final size. bytes and
    // chars are separate results because one character may take several bytes.
    bool measureInEncoding(CodePoint c, std::int32_t& bytes, std::int32_t& chars) const;
    /// Writes what measureInEncoding measured; returns the offset after it.
    std::int32_t encodeDecoderInto(const TextSpan& text, void* buffer, std::int32_t size, std::int32_t pos) const;
    std::int32_t encodeDecoderInto(CodePoint c, void* buffer, std::int32_t size, std::int32_t pos) const;
    PString newString(const void* buffer, std::int32_t bytes, std::int32_t chars) const;

    // The text in the form encoding_ reads. It is declared first and therefore initialised first,
    // so its initialiser must not use the other fields of this object. It may be null when null
    // was borrowed or adopted; byteLength_ is then 0.
    const void* data_;
    // Size of the text without its terminator, which therefore lies at this offset when
    // terminated_ is true.
    std::int32_t byteLength_;
    // Set to true for the buffers this class writes itself. For borrowed and adopted ones it is
    // what the caller stated, so the caller must be sure that a terminator follows the text.
    bool terminated_;
    // Decides whether the destructor frees data_. It is true for copied, transcoded and adopted
    // buffers and false for borrowed ones. Two strings must not both have it set for the same
    // buffer, or it would be freed twice.
    bool ownsData_;
    // Used without a null test, so a constructor needs a real codec. The counted pointer keeps the
    // codec alive for spans of this string, which refer to it by plain pointer.
    P<ICharEncoding> encoding_;
    // Stored so that length() and the bounds tests need no decoding. A count passed to a
    // constructor is taken as it is and has to fit the bytes; one that is too small would hide the
    // end of the text from charAt.
    std::int32_t charCount_;
};

/// A string over a range of another string's bytes, holding that string alive. Never terminated.
class CStringSlice : public CString {
public:
    // The range is not compared with the parent, so the caller must pass bytes that the parent
    // owns or keeps alive. A charCount of -1 has the characters counted.
    CStringSlice(const void* data, std::int32_t byteLength, std::int32_t charCount, const P<ICharEncoding>& encoding,
                 const P<IString>& parent);
    /// Releases the parent first. Slices of slices form chains; a chain is let go link by link, not by
    /// one destructor calling the next, so no length of chain can exhaust the stack.
    ~CStringSlice() override;
    const P<IString>& parent() const { return parent_; }

private:
    // Holds the whole parent, not just the range in use: a slice of 10 bytes keeps a parent of a
    // million bytes in memory. makeCStringCopy gives a string that is free of it. The parent may
    // itself be a slice, which is how chains arise.
    P<IString> parent_;
};

// In adopt mode the new string takes charge of freeing data, so the caller must not free it or
// hand it to a second string.
P<CString> makeCString(const void* data, std::int32_t byteLength, std::int32_t charCount, bool terminated,
                       const P<ICharEncoding>& encoding, StringStorageMode mode);
// A slice given here comes back as a plain string with its own bytes, because makeP builds a
// CString and not the type of the source.
P<CString> makeCStringCopy(const CString& source);
P<CString> makeTranscodedCString(const IString& source, const P<ICharEncoding>& target);
P<CString> makeLatin1CString(const char* data, std::int32_t byteLength, StringStorageMode mode);
// The result is typed as CString but is a CStringSlice, which the slice destructor finds out by
// dynamic_cast when it follows a chain.
P<CString> makeCStringSlice(const void* data, std::int32_t byteLength, std::int32_t charCount,
                            const P<ICharEncoding>& encoding, const P<IString>& parent);

} // namespace tavo
