#include "core/text/StringConversions.h"
#include "core/text/StringClasses.h"
#include "core/text/TextServices.h"

namespace tavo {

namespace {

String convert(const String& text, std::uint32_t target, P<IString>& (*null)(),
               P<IString> (*transcode)(const IString&)) {
    if (text->hasEncoding(target))
        return text->isTerminated() ? text : text.toTerminated();
    if (text->isNull())
        return String(null());
    return String(transcode(*text));
}

} // namespace

String toWChar(const String& text) {
    return convert(text, EncodingId::utf16, getNullWCharString, [](const IString& s) { return makeWCharString(s); });
}

String toCP(const String& text) {
    return convert(text, EncodingId::codePage, getNullCPString, [](const IString& s) { return makeCPString(s); });
}

String toLatin1(const String& text) {
    return convert(text, EncodingId::latin1, getNullLatin1String, [](const IString& s) { return makeLatin1String(s); });
}

String toUTF8(const String& text) {
    return convert(text, EncodingId::utf8, getNullUTF8String, [](const IString& s) { return makeUTF8String(s); });
}

String fromWChar(const wchar_t* text, int units) {
    return text ? String(makeWCharString(text, units < 0 ? -1 : 2 * units)) : String(getNullWCharString());
}

String fromCP(const char* text, int byteLength) {
    return text ? String(makeCPString(text, byteLength)) : String(getNullCPString());
}

String fromLatin1(const char* text, int byteLength) {
    return text ? String(makeLatin1String(text, byteLength)) : String(getNullLatin1String());
}

String fromUTF8(const char* text, int byteLength) {
    return text ? String(makeUTF8String(text, byteLength)) : String(getNullUTF8String());
}

String fromUTF16(const void* bytes, int byteLength) {
    return bytes ? String(makeUTF16String(bytes, byteLength)) : String(getNullUTF16String());
}

String fromUTF32(const unsigned int* codePoints, int count) {
    return codePoints ? String(makeUTF32String(codePoints, count)) : String(getNullUTF32String());
}

String utf8ToWChar(const char* text, int byteLength) {
    return fromWChar(toWChar(fromUTF8(text, byteLength)).wideData());
}

String utf16ToWChar(const void* bytes, int byteLength) {
    return fromWChar(toWChar(fromUTF16(bytes, byteLength)).wideData());
}

String adoptCP(char* buffer) {
    return String(makeCPStringEx(buffer, -1, -1, StringStorageMode::adopt));
}

String adoptWChar(wchar_t* buffer) {
    return String(makeWCharString(buffer, -1, -1, StringStorageMode::adopt));
}

String borrowWChar(const wchar_t* text, int units) {
    return String(makeWCharString(text, 2 * units, -1, StringStorageMode::borrow));
}

} // namespace tavo
