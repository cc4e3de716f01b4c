#include "win32/system/FileNames.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include <string>

namespace tavo::win32 {

namespace {

constexpr CodePoint firstPrintable = 32;
constexpr CodePoint deleteCharacter = 127;

bool isInvalidNameCharacter(CodePoint c, bool slashAllowed) {
    if (c < firstPrintable || c == deleteCharacter)
        return true;
    switch (c) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '\\':
    case '|':
    case '?':
    case '*':
        return true;
    case '/':
        return !slashAllowed;
    default:
        return false;
    }
}

String replaceInvalid(const String& text, const String& replacement, bool slashAllowed, std::int32_t driveColon) {
    String result;
    StringPosition at{0, 0};
    for (std::int32_t i = 0, length = text->length(); i < length; ++i) {
        CodePoint c = text->nextChar(at);
        bool keep = !isInvalidNameCharacter(c, slashAllowed) || (c == ':' && i == driveColon);
        if (keep) {
            const unsigned int one[] = {c, 0};
            result += fromUTF32(one, 1);
        } else if (!replacement->isNull()) {
            result += replacement;
        } else {
            result += CURI::escapeCodePoint(c);
        }
    }
    return result;
}

} // namespace

String validFileName(const String& name, const String& replacement) {
    return replaceInvalid(name, replacement, false, -1);
}

String validPath(const String& path, const String& replacement, bool allowDrive) {
    std::int32_t driveColon = allowDrive ? (path->startsWith("/") ? 2 : 1) : -1;
    return replaceInvalid(path, replacement, true, driveColon);
}

String localFileName(const String& foreignName) {
    String name = validFileName(foreignName, String("_"));
    if (name == String(".") || name == String(".."))
        return name.replace(".", "_");
    return name;
}

NameParts splitAtLastDot(const String& name) {
    StringPosition dot = name->findLast(L'.');
    if (dot.isNpos())
        return {name, String()};
    return {name.substring(0, dot.charIndex), name.substring(dot.charIndex, -1)};
}

bool staysInside(const IURI& reference) {
    if (reference.hasScheme() || reference.hasAuthority())
        return false;
    // The raw path is what resolving uses; each segment is judged as it decodes.
    String raw = reference.getRawPath();
    if (raw->isNull())
        return true;
    if (raw->startsWith("/"))
        return false;
    StringPosition cursor{0, 0};
    while (!cursor.isNpos()) {
        String segment = CURI::unescape(String(raw->nextToken(cursor, CodePoint('/'))), 0);
        if (segment == String(".") || segment == String("..") || segment->find(CodePoint('\\')).charIndex >= 0)
            return false;
    }
    return true;
}

} // namespace tavo::win32
