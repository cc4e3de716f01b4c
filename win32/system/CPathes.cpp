/*
 * Translates between URIs and Windows path text and answers questions about paths, such as whether
 * a file opens, a name is allowed or two URIs meet. URIs go out through WindowsPath, while path
 * text comes in by string rules that sort it into share, drive or schemeless form. canOpen builds
 * on toPlatformPath, so a URI without a path form never reaches Windows. The object keeps no
 * state, and the last two functions create it and put it into a service slot.
 */
#include "win32/system/CPathes.h"
#include "core/errors/CException.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/system/Handle.h"
#include "win32/system/WindowsVersion.h"
#include <shlwapi.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr DWORD environmentBufferLength = 32000;
constexpr wchar_t invalidFileNameCharacters[] = L"\"*/:<>?\\|";

// Makes a missing part and an empty one compare equal in isSamePath.
String orEmpty(const String& text) {
    return text->isNull() ? String() : text;
}

} // namespace

String CPathes::toPlatformPath(const IURI* uri, bool textForOtherSchemes) {
    if (!uri || uri->isEmpty())
        return String();
    // File URIs and URIs without a scheme go on to WindowsPath; another scheme yields its text or
    // nothing.
    if (uri->hasScheme() && !uri->isScheme(String("file")))
        return textForOtherSchemes ? uri->toString() : String();
    return WindowsPath::ofURI(uri).longForm(isWindowsNT());
}

P<IURI> CPathes::fromPlatformPath(const String& platformPath) {
    String path = platformPath;
    // The verbatim prefix goes first, so the tests below meet ordinary forms: \\?\C:\a becomes
    // C:\a, and \\?\UNC\server\share becomes \\server\share.
    if (path->startsWith("\\\\?\\")) {
        path = path.substring(4, -1);
        if (path->startsWithIgnoreCase("UNC\\"))
            path = String("\\\\") + path.substring(4, -1);
    }
    path = path.replace("\\", "/");
    const String none(String::null);
    const String file("file");
    if (path->startsWith("//")) {
        // Searching from 2 skips the leading slashes: //server/share/a gives host "server" and
        // path "/share/a". Without a further slash the whole rest is the host.
        StringPosition slash = path->find(U'/', 2);
        if (slash.isNpos())
            return makeP<CURI>(file, none, path.substring(2, -1), none, none, none, none);
        return makeP<CURI>(file, path.substring(slash.charIndex, -1), path.substring(2, slash.charIndex), none, none,
                           none, none);
    }
    // C:/a becomes the path "/C:/a" with an empty host. Whatever is left gets no scheme and stays
    // a reference to be resolved.
    if (path->length() > 1 && path->charAt(1) == ':')
        return makeP<CURI>(file, String("/") + path, String(), none, none, none, none);
    return makeP<CURI>(none, path, none, none, none, none, none);
}

String CPathes::getSeparator() {
    return String("\\");
}

bool CPathes::canOpen(const IURI* uri) {
    String path = toPlatformPath(uri, false);
    if (path->isEmpty())
        return false;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | (isWindowsNT() ? FILE_SHARE_DELETE : 0);
    // Access 0 asks for neither reading nor writing, so a file that others hold open can still be
    // found. Without backup semantics Windows opens no folder this way, so a folder gives false.
    FileHandle file(
        ::CreateFileW(toWChar(path).wideData(), 0, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

bool CPathes::isValidFileName(const String& name, String& invalidCharacters) {
    bool valid = true;
    StringPosition at{0, 0};
    for (std::int32_t i = 0, length = name->length(); i < length; ++i) {
        CodePoint c = name->nextChar(at);
        bool invalid = false;
        for (const wchar_t* bad = invalidFileNameCharacters; *bad; ++bad)
            invalid |= c == static_cast<CodePoint>(*bad);
        if (!invalid)
            continue;
        valid = false;
        // The scan goes on after a hit and appends to what the caller passed in: "a?b*" adds "?,
        // *" to an empty text, and a repeated character is listed again.
        if (!invalidCharacters->isEmpty())
            invalidCharacters += ", ";
        invalidCharacters += name.substring(i, i + 1);
    }
    return valid;
}

bool CPathes::isSamePath(const IURI* uri, const IURI* other) {
    if (!uri || !other || uri->isRelative() || other->isRelative())
        return false;
    if (uri->getScheme() != other->getScheme())
        return false;
    if (!orEmpty(uri->getHost())->equalsIgnoreCase(*orEmpty(other->getHost())))
        return false;
    String path = orEmpty(uri->getRawPath());
    String otherPath = orEmpty(other->getRawPath());
    // A folder as the second URI matches by prefix, so /C:/a/b matches /C:/a/ but not the other
    // way round.
    if (other->isFolder())
        return path->startsWithIgnoreCase(*otherPath);
    return path->equalsIgnoreCase(*otherPath);
}

String CPathes::expandEnvironmentStrings(const String& text) {
    std::vector<wchar_t> buffer(environmentBufferLength);
    DWORD length = ::ExpandEnvironmentStringsW(toWChar(text).wideData(), buffer.data(), environmentBufferLength);
    // Windows returns 0 on failure and the needed size when the buffer is too small, so both mean
    // that there is no usable text.
    if (length == 0 || length > environmentBufferLength)
        throw CError(String("error expanding environmental string"));
    return fromWChar(buffer.data());
}

String CPathes::unexpandEnvironmentStrings(const String& text) {
    std::vector<wchar_t> buffer(environmentBufferLength);
    if (!::PathUnExpandEnvStringsW(toWChar(text).wideData(), buffer.data(), environmentBufferLength))
        throw CError(String("error unexpanding environmental string"));
    return fromWChar(buffer.data());
}

} // namespace tavo::win32

namespace tavo {

P<IPathes> makePathes() {
    return makeP<win32::CPathes>();
}

P<IPathes>& createPathesService(P<IPathes>& service) {
    service = makePathes();
    return service;
}

} // namespace tavo
