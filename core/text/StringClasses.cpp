#include "core/text/StringClasses.h"
#include "core/text/CharEncodings.h"
#include "core/text/TextServices.h"

namespace tavo {

namespace {

template <class Codec>
P<ICharEncoding> shared(P<Codec>& (*accessor)()) {
    return P<ICharEncoding>(accessor());
}

template <class T, class... Args>
P<IString> make(Args&&... args) {
    P<IString> made;
    made.adopt(new T(std::forward<Args>(args)...));
    return made;
}

} // namespace

CLatin1String::CLatin1String(const char* data, std::int32_t byteLength, StringStorageMode mode)
    : CString(data, byteLength, mode) {}

CLatin1String::CLatin1String(const IString& source) : CString(source, shared(getLatin1CharEncoding)) {}

CUTF8String::CUTF8String(const void* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode)
    : CString(data, byteLength, charCount, byteLength < 0, shared(getUTF8CharEncoding), mode) {}

CUTF8String::CUTF8String(const IString& source) : CString(source, shared(getUTF8CharEncoding)) {}

CUTF16String::CUTF16String(const void* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode)
    : CString(data, byteLength, charCount, byteLength < 0, shared(getUTF16CharEncoding), mode) {}

CWCharString::CWCharString(const wchar_t* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode)
    : CString(data, byteLength, charCount, byteLength < 0, shared(getUTF16CharEncoding), mode) {}

CWCharString::CWCharString(const IString& source) : CString(source, shared(getUTF16CharEncoding)) {}

CUTF32String::CUTF32String(const unsigned int* data, std::int32_t count, StringStorageMode mode)
    : CString(data, count < 0 ? -1 : 4 * count, count, count < 0, shared(getUTF32CharEncoding), mode) {}

CCPString::CCPString(const char* data, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode)
    : CString(data, byteLength, charCount, byteLength < 0, shared(getCPCharEncoding), mode) {}

CCPString::CCPString(const IString& source) : CString(source, shared(getCPCharEncoding)) {}

P<IString> makeCPStringCopy(const char* text) {
    return make<CCPString>(text, -1, -1, StringStorageMode::copy);
}
P<IString> makeWCharStringCopy(const wchar_t* text) {
    return make<CWCharString>(text, -1, -1, StringStorageMode::copy);
}
P<IString> makeUTF32StringCopy(const unsigned int* codePoints) {
    return make<CUTF32String>(codePoints, -1, StringStorageMode::copy);
}
P<IString> makeCPString(const char* text, std::int32_t byteLength) {
    return make<CCPString>(text, byteLength, -1, StringStorageMode::copy);
}
P<IString> makeLatin1String(const char* text, std::int32_t byteLength) {
    return make<CLatin1String>(text, byteLength, StringStorageMode::copy);
}
P<IString> makeUTF8String(const char* text, std::int32_t byteLength) {
    return make<CUTF8String>(text, byteLength, -1, StringStorageMode::copy);
}
P<IString> makeUTF16String(const void* bytes, std::int32_t byteLength) {
    return make<CUTF16String>(bytes, byteLength, -1, StringStorageMode::copy);
}
P<IString> makeUTF32String(const unsigned int* codePoints, std::int32_t count) {
    return make<CUTF32String>(codePoints, count, StringStorageMode::copy);
}
P<IString> makeWCharString(const wchar_t* text, std::int32_t byteLength) {
    return make<CWCharString>(text, byteLength, -1, StringStorageMode::copy);
}
P<IString> makeCPString(const IString& source) {
    return make<CCPString>(source);
}
P<IString> makeLatin1String(const IString& source) {
    return make<CLatin1String>(source);
}
P<IString> makeUTF8String(const IString& source) {
    return make<CUTF8String>(source);
}
P<IString> makeWCharString(const IString& source) {
    return make<CWCharString>(source);
}
P<IString> makeCPStringEx(const char* text, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode) {
    return make<CCPString>(text, byteLength, charCount, mode);
}
P<IString> makeUTF8StringEx(const char* text, std::int32_t byteLength, std::int32_t charCount, StringStorageMode mode) {
    return make<CUTF8String>(text, byteLength, charCount, mode);
}
P<IString> makeWCharString(const wchar_t* text, std::int32_t byteLength, std::int32_t charCount,
                           StringStorageMode mode) {
    return make<CWCharString>(text, byteLength, charCount, mode);
}

} // namespace tavo
