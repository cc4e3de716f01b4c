#include "core/text/TextServices.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/text/CharEncodings.h"
#include "core/text/StringClasses.h"

namespace tavo {

namespace {

template <class T, class Made>
P<T>& fill(P<T>& object, Made made) {
    object = made;
    return object;
}

template <class Char, class Base, class... Args>
P<IString>& fillNull(P<IString>& object, Args... args) {
    object.adopt(new TNullString<Char, Base>(args..., StringStorageMode::copy));
    return object;
}

constexpr unsigned char emptyBytes[4] = {};
constexpr wchar_t emptyWide[1] = {};
constexpr unsigned int emptyCodePoints[1] = {};
constexpr char emptyText[1] = {};

} // namespace

// Each key is a byte of the accessor's own; its value is never read.
#define TAVO_TEXT_SERVICE(T, accessor, creator)                                                                        \
    P<T>& accessor() {                                                                                                 \
        static const char key = 0;                                                                                     \
        return getService<T>(&key, creator);                                                                           \
    }

TAVO_TEXT_SERVICE(CLatin1CharEncoding, getLatin1CharEncoding, createLatin1CharEncoding)
TAVO_TEXT_SERVICE(CUTF8CharEncoding, getUTF8CharEncoding, createUTF8CharEncoding)
TAVO_TEXT_SERVICE(CUTF16CharEncoding, getUTF16CharEncoding, createUTF16CharEncoding)
TAVO_TEXT_SERVICE(CUTF32CharEncoding, getUTF32CharEncoding, createUTF32CharEncoding)
TAVO_TEXT_SERVICE(CCPCharEncoding, getCPCharEncoding, createCPCharEncoding)
TAVO_TEXT_SERVICE(IString, getEmptyUTF8String, createEmptyUTF8String)
TAVO_TEXT_SERVICE(IString, getNullUTF8String, createNullUTF8String)
TAVO_TEXT_SERVICE(IString, getNullCPString, createNullCPString)
TAVO_TEXT_SERVICE(IString, getNullWCharString, createNullWCharString)
TAVO_TEXT_SERVICE(IString, getNullUTF16String, createNullUTF16String)
TAVO_TEXT_SERVICE(IString, getNullUTF32String, createNullUTF32String)
TAVO_TEXT_SERVICE(IString, getNullLatin1String, createNullLatin1String)
#undef TAVO_TEXT_SERVICE

P<CLatin1CharEncoding>& createLatin1CharEncoding(P<CLatin1CharEncoding>& object) {
    return fill(object, makeLatin1CharEncoding());
}
P<CUTF8CharEncoding>& createUTF8CharEncoding(P<CUTF8CharEncoding>& object) {
    return fill(object, makeUTF8CharEncoding());
}
P<CUTF16CharEncoding>& createUTF16CharEncoding(P<CUTF16CharEncoding>& object) {
    return fill(object, makeUTF16CharEncoding());
}
P<CUTF32CharEncoding>& createUTF32CharEncoding(P<CUTF32CharEncoding>& object) {
    return fill(object, makeUTF32CharEncoding());
}
P<CCPCharEncoding>& createCPCharEncoding(P<CCPCharEncoding>& object) {
    return fill(object, makeCPCharEncoding());
}

P<IString>& createEmptyUTF8String(P<IString>& object) {
    return fill(object, makeUTF8StringEx(emptyText, -1, -1, StringStorageMode::borrow));
}
P<IString>& createNullUTF8String(P<IString>& object) {
    return fillNull<unsigned char, CUTF8String>(object, static_cast<const void*>(emptyBytes), -1, -1);
}
P<IString>& createNullCPString(P<IString>& object) {
    return fillNull<unsigned char, CCPString>(object, emptyText, -1, -1);
}
P<IString>& createNullWCharString(P<IString>& object) {
    return fillNull<wchar_t, CWCharString>(object, static_cast<const wchar_t*>(emptyWide), -1, -1);
}
P<IString>& createNullUTF16String(P<IString>& object) {
    return fillNull<unsigned char, CUTF16String>(object, static_cast<const void*>(emptyBytes), -1, -1);
}
P<IString>& createNullUTF32String(P<IString>& object) {
    return fillNull<unsigned int, CUTF32String>(object, static_cast<const unsigned int*>(emptyCodePoints), -1);
}
P<IString>& createNullLatin1String(P<IString>& object) {
    return fillNull<char, CLatin1String>(object, static_cast<const char*>(emptyText), -1);
}

} // namespace tavo
