#include "win32/system/CPathes.h"
#include "core/errors/CException.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "core/uri/IURI.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/system/Handle.h"
#include "win32/system/WindowsVersion.h"
#include <shlwapi.h>
#include <vector>

namespace tavo::win32 {

namespace {

/// Shorter than MAX_PATH on purpose: room is left for a file name appended later.
constexpr std::int32_t longPathThreshold = 240;
constexpr DWORD environmentBufferLength = 32000;
constexpr wchar_t invalidFileNameCharacters[] = L"\"*/:<>?\\|";

bool isFileURI(const IURI& uri) {
    return !uri.hasScheme() || uri.isScheme(String("file"));
}

String orEmpty(const String& text) {
    return text->isNull() ? String() : text;
}

std::int32_t utf16Length(const String& text) {
    std::int32_t units = 0;
    for (std::int32_t i = 0, length = text->length(); i < length; ++i)
        units += text->charAt(i) > 0xFFFF ? 2 : 1;
    return units;
}

bool isDriveLetter(CodePoint c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Whether Windows reads the path (without its host) as the one file it spells: no NUL. Two separators at the
/// start with "." or "?" as the server lead to the device and verbatim namespaces, as "\??\" does.
/// A colon belongs only after the drive letter, followed by a separator or the end: any other names a
/// stream ("x::$DATA" is x itself, "C:\:$I30:$INDEX_ALLOCATION" the drive's own index) or, in "C:x",
/// a place in the drive's current folder.
bool isPlainWindowsPath(const String& path, bool hasHost) {
    if (path->startsWith("\\??\\"))
        return false;
    if (!hasHost && path->startsWith("\\\\")) {
        String server = path.substring(2, -1);
        StringPosition end = server->find(CodePoint('\\'));
        if (!end.isNpos())
            server = server.substring(0, end.charIndex);
        if (server == String(".") || server == String("?"))
            return false;
    }
    for (std::int32_t i = 0, length = path->length(); i < length; ++i) {
        // A NUL ends the text for Windows, which then opens the file named before it.
        if (path->charAt(i) == 0)
            return false;
        if (path->charAt(i) != ':')
            continue;
        bool drive = !hasHost && i == 1 && isDriveLetter(path->charAt(0)) && (length == 2 || path->charAt(2) == '\\');
        if (!drive)
            return false;
    }
    return true;
}

} // namespace

bool isMappableFileURI(const String& host, const String& rawPath) {
    if (host == String(".") || host == String("?") || !host->find(CodePoint('\\')).isNpos() ||
        !host->find(CodePoint(0)).isNpos())
        return false;
    for (const char* separator : {"\\", "%2F", "%5C"})
        if (!rawPath->findIgnoreCase(separator).isNpos())
            return false;
    return true;
}

String windowsPathOf(const String& host, const String& decodedPath, bool extendedPathsAllowed) {
    String path = orEmpty(decodedPath);
    if (path->startsWith("/"))
        path = path.substring(1, -1);
    path = path.replace("/", "\\");
    bool hasHost = host->length() > 0;
    if (!isPlainWindowsPath(path, hasHost))
        return String();
    // "C:" alone is the drive's current folder to Windows; the URI names the drive.
    if (!hasHost && path->length() == 2 && path->charAt(1) == ':')
        path += "\\";
    if (hasHost)
        path = String("\\\\") + host + "\\" + path;
    // Windows drops a name's final dots and blanks unless the path takes the verbatim form.
    bool keepNames = hasNameEndingInDotOrBlank(path);
    if (utf16Length(path) < longPathThreshold && !keepNames)
        return path;
    bool drive = path->length() > 1 && path->charAt(1) == ':';
    // A kept name needs a full path: "C:x" would be taken from the drive's current folder.
    bool fullDrive = drive && path->length() > 2 && path->charAt(2) == '\\';
    bool absolute = path->startsWith("\\\\") || (keepNames ? fullDrive : drive);
    if (extendedPathsAllowed && absolute) {
        // The verbatim form takes "." and ".." as names: such a path has no one meaning.
        if (hasDotName(path))
            return String();
        if (path->startsWith("\\\\"))
            return String("\\\\?\\UNC\\") + path.substring(2, -1);
        return String("\\\\?\\") + path;
    }
    if (keepNames)
        return String();
    throw CError(String("Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='") +
                 path + "').");
}

String CPathes::toPlatformPath(const IURI* uri, bool textForOtherSchemes) {
    if (!uri || uri->isEmpty())
        return String();
    if (!isFileURI(*uri))
        return textForOtherSchemes ? uri->toString() : String();
    String host = orEmpty(uri->getHost());
    if (!isMappableFileURI(host, orEmpty(uri->getRawPath())))
        return String();
    return windowsPathOf(host, uri->getPath(), isWindowsNT());
}

P<IURI> CPathes::fromPlatformPath(const String& platformPath) {
    String path = platformPath;
    if (path->startsWith("\\\\?\\")) {
        path = path.substring(4, -1);
        if (path->startsWith("UNC\\"))
            path = String("\\\\") + path.substring(4, -1);
    }
    path = path.replace("\\", "/");
    const String none(String::null);
    const String file("file");
    if (path->startsWith("//")) {
        StringPosition slash = path->find(U'/', 2);
        if (slash.isNpos())
            return makeP<CURI>(file, none, path.substring(2, -1), none, none, none, none);
        return makeP<CURI>(file, path.substring(slash.charIndex, -1), path.substring(2, slash.charIndex), none, none,
                           none, none);
    }
    if (path->length() > 1 && path->charAt(1) == ':')
        return makeP<CURI>(file, String("/") + path, String(), none, none, none, none);
    return makeP<CURI>(none, path, none, none, none, none, none);
}

String CPathes::getSeparator() {
    return String("\\");
}

bool CPathes::canOpen(const IURI* uri) {
    String path = toPlatformPath(uri, false);
    // A NUL would end the text early for Windows and so open another file.
    if (path->isEmpty() || hasWildcardOrNul(path))
        return false;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | (isWindowsNT() ? FILE_SHARE_DELETE : 0);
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
    if (other->isFolder())
        return path->startsWithIgnoreCase(*otherPath);
    return path->equalsIgnoreCase(*otherPath);
}

String CPathes::expandEnvironmentStrings(const String& text) {
    std::vector<wchar_t> buffer(environmentBufferLength);
    DWORD length = ::ExpandEnvironmentStringsW(toWChar(text).wideData(), buffer.data(), environmentBufferLength);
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
