#pragma once
#include "core/object/P.h"
#include "core/text/IString.h"
#include "core/text/StringPosition.h"
#include <cstdint>

namespace tavo {

/// The value type for all text: one counted reference to a shared immutable IString, never null.
/// A missing value is a null string (isNull), the default an empty UTF-8 string.
/// Constructors from const pointers borrow the text (literals must outlive the string and its
/// substrings); those from non-const buffers copy it. A narrow text given to a constructor is read
/// in the ANSI code page, a narrow text given to any other operation is read as Latin-1.
class String {
public:
    struct Null {
        explicit constexpr Null() = default;
    };
    /// The tag that makes a null string: String(String::null).
    static constexpr Null null{};

    String();
    String(Null);
    String(const String& other) = default;
    String(const P<IString>& string);
    String(P<IString>&& string);
    String(IString* string);
    String(const char* text);
    String(const wchar_t* text);
    String(char* text);
    String(wchar_t* text);
    String(const unsigned int* codePoints);
    ~String() = default;

    String& operator=(const String& other) = default;

    IString* operator->() const { return string_.get(); }
    IString& operator*() const { return *string_; }
    operator const IString&() const { return *string_; }
    const P<IString>& ptr() const { return string_; }

    /// The bytes as wide or narrow characters: meaningful for a UTF-16 or a single-byte string.
    const wchar_t* wideData() const { return static_cast<const wchar_t*>(string_->data()); }
    const char* narrowData() const { return static_cast<const char*>(string_->data()); }

    String append(const String& text) const { return String(string_->append(*text.string_)); }
    String appendWide(const wchar_t* text) const { return String(string_->append(text)); }
    String appendNarrow(const char* text) const { return String(string_->append(text)); }
    String prependWide(const wchar_t* text) const { return String(string_->prepend(text)); }
    String prependNarrow(const char* text) const { return String(string_->prepend(text)); }
    String substring(const StringPosition& from, const StringPosition& to) const {
        return String(string_->substring(from, to));
    }
    /// Characters from `from` up to `to`, excluded; -1 = to the end.
    String substring(int from, int to) const { return String(string_->substring(from, to)); }
    String replaceRange(StringPosition at, int count, const String& with) const {
        return String(string_->replaceRange(at, count, *with.string_));
    }
    String replaceRange(StringPosition at, int count, const wchar_t* with) const {
        return String(string_->replaceRange(at, count, with));
    }
    String replace(const String& what, const String& with) const {
        return String(string_->replaceAll(*what.string_, *with.string_));
    }
    /// Both texts Latin-1.
    String replace(const char* what, const char* with) const { return String(string_->replaceAll(what, with)); }
    String replace(const wchar_t* what, const wchar_t* with) const { return String(string_->replaceAll(what, with)); }
    String toTerminated() const { return String(string_->toTerminated()); }
    String toLower() const { return String(string_->toLowerCase()); }
    String trim(CodePoint c) const { return String(string_->trim(c)); }
    String trim(const WideSet& set) const { return String(string_->trim(set)); }
    String trimEndIgnoreCase(const WideSet& set) const { return String(string_->trimEndIgnoreCase(set)); }

    String operator+(const String& text) const { return append(text); }
    String operator+(const wchar_t* text) const { return appendWide(text); }
    /// The text is Latin-1.
    String operator+(const char* text) const { return appendNarrow(text); }
    String& operator+=(const String& text) { return *this = append(text); }
    String& operator+=(const wchar_t* text) { return *this = appendWide(text); }
    String& operator+=(const char* text) { return *this = appendNarrow(text); }

    bool operator==(const String& other) const { return string_->equals(*other.string_, 0, -1); }
    bool operator!=(const String& other) const { return !(*this == other); }
    /// Code-point order, for ordered containers.
    bool operator<(const String& other) const { return string_->compare(*other.string_, 0, -1) < 0; }

private:
    P<IString> string_;
};

/// The narrow text is Latin-1.
inline String operator+(const char* text, const String& string) {
    return string.prependNarrow(text);
}
inline String operator+(const wchar_t* text, const String& string) {
    return string.prependWide(text);
}

} // namespace tavo
