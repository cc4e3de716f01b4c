#pragma once
#include "core/text/CString.h"
#include <utility>

namespace tavo {

// The string classes: CString bound to one of the five encodings. A byte length of -1 means
// zero-terminated; a character count of -1 means counted. Adopted and borrowed texts count as
// terminated exactly when their length was measured.

class CLatin1String : public CString {
public:
    CLatin1String(const char* data, std::int32_t byteLength, StringStorageMode mode);
    explicit CLatin1String(const IString& source);
};

class CUTF8String : public CString {
public:
    CUTF8String(const void* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode);
    explicit CUTF8String(const IString& source);
};

/// UTF-16 over raw bytes.
class CUTF16String : public CString {
public:
    CUTF16String(const void* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode);
};

/// UTF-16 over wchar_t text.
class CWCharString : public CString {
public:
    CWCharString(const wchar_t* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode);
    explicit CWCharString(const IString& source);
};

class CUTF32String : public CString {
public:
    /// `count` code points, -1 up to the first 0.
    CUTF32String(const unsigned int* data, std::int32_t count, StringStorageMode mode);
};

/// The ANSI code page.
class CCPString : public CString {
public:
    CCPString(const char* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode);
    explicit CCPString(const IString& source);
};

/// The null string of a class: empty, owned, terminated, and the only kind that answers isNull.
template <class Char, class Base>
class TNullString : public Base {
public:
    template <class... Args>
    explicit TNullString(Args&&... args) : Base(std::forward<Args>(args)...) {}
    bool isNull() const override { return true; }
};

P<IString> makeCPStringCopy(const char* text);
P<IString> makeWCharStringCopy(const wchar_t* text);
P<IString> makeUTF32StringCopy(const unsigned int* codePoints);
P<IString> makeCPString(const char* text, std::int32_t byteLength);
P<IString> makeLatin1String(const char* text, std::int32_t byteLength);
P<IString> makeUTF8String(const char* text, std::int32_t byteLength);
P<IString> makeUTF16String(const void* bytes, std::int32_t byteLength);
P<IString> makeUTF32String(const unsigned int* codePoints, std::int32_t count);
P<IString> makeWCharString(const wchar_t* text, std::int32_t byteLength);
P<IString> makeCPString(const IString& source);
P<IString> makeLatin1String(const IString& source);
P<IString> makeUTF8String(const IString& source);
P<IString> makeWCharString(const IString& source);
P<IString> makeCPStringEx(const char* text, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode);
P<IString> makeUTF8StringEx(const char* text, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode);
P<IString> makeWCharString(const wchar_t* text, std::int32_t byteLength, std::int32_t charCount,
                           StringStorageMode mode);

} // namespace tavo
