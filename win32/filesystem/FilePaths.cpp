#include "win32/filesystem/FilePaths.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include <vector>
#include <windows.h>

namespace tavo::win32 {

namespace {

constexpr const char extendedPrefix[] = "\\\\?\\";
constexpr std::int32_t extendedPrefixLength = 4;

bool endsWithSeparator(const String& path) {
    return path->endsWith("\\") || path->endsWith("/");
}

bool isSeparator(CodePoint c) {
    return c == '\\' || c == '/';
}

/// What follows a four-character prefix, "UNC\" given back as "\\".
String afterPrefix(const String& path) {
    String rest = path.substring(extendedPrefixLength, -1);
    if (rest->startsWithIgnoreCase("UNC\\"))
        return String("\\\\") + rest.substring(4, -1);
    return rest;
}

/// The path without a "\\?\" or "\\.\" prefix, "\\?\UNC\" given back as "\\"; whether there was one.
String withoutDevicePrefix(const String& path, bool& prefixed) {
    prefixed = path->startsWith(extendedPrefix) || path->startsWith("\\\\.\\") || path->startsWith("\\??\\");
    return prefixed ? afterPrefix(path) : path;
}

/// The non-empty names of a path between its separators.
std::vector<String> namesOf(const String& path) {
    std::vector<String> names;
    std::int32_t start = 0;
    for (std::int32_t i = 0, length = path->length(); i <= length; ++i)
        if (i == length || isSeparator(path->charAt(i))) {
            if (i > start)
                names.push_back(path.substring(start, i));
            start = i + 1;
        }
    return names;
}

} // namespace

bool hasNameEndingInDotOrBlank(const String& path) {
    for (const String& name : namesOf(path))
        if (name != String(".") && name != String("..") && (name->endsWith(".") || name->endsWith(" ")))
            return true;
    return false;
}

bool hasDotName(const String& path) {
    for (const String& name : namesOf(path))
        if (name == String(".") || name == String(".."))
            return true;
    return false;
}

bool isRootPath(const String& path) {
    bool prefixed = false;
    String rest = withoutDevicePrefix(path, prefixed);
    std::size_t names = namesOf(rest).size();
    if (rest->startsWith("\\\\") || rest->startsWith("//"))
        return names <= 2;
    if (prefixed || (rest->length() >= 2 && rest->charAt(1) == ':'))
        return names <= 1;
    return names == 0;
}

bool reachesRoot(const String& path) {
    return isRootPath(path) || isRootPath(fullPath(path));
}

String parentPath(const String& path) {
    if (isRootPath(path))
        return String(String::null);
    String trimmed = withoutTrailingSeparators(path);
    std::int32_t at = trimmed->length() - 1;
    while (at >= 0 && !isSeparator(trimmed->charAt(at)))
        --at;
    if (at < 0)
        return String(String::null);
    String parent = trimmed.substring(0, at + 1);
    return isRootPath(parent) ? parent : withoutTrailingSeparators(parent);
}

bool hasWildcardOrNul(const String& path) {
    std::int32_t from = path->startsWith(extendedPrefix) ? extendedPrefixLength : 0;
    for (std::int32_t i = from, length = path->length(); i < length; ++i) {
        CodePoint c = path->charAt(i);
        if (c == '*' || c == '?' || c == '<' || c == '>' || c == '"' || c == 0)
            return true;
    }
    return false;
}

String withTrailingBackslash(const String& path) {
    return endsWithSeparator(path) ? path : path + "\\";
}

String withoutTrailingSeparators(const String& path) {
    String result = path;
    while (endsWithSeparator(result))
        result = result.substring(0, result->length() - 1);
    return result;
}

String absolutePath(const String& path) {
    String wide = toWChar(path);
    DWORD needed = ::GetFullPathNameW(wide.wideData(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::vector<wchar_t> buffer(needed + 1);
    DWORD length = ::GetFullPathNameW(wide.wideData(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0 || length >= buffer.size())
        return path;
    return fromWChar(buffer.data(), static_cast<int>(length));
}

String withoutExtendedPrefix(const String& path) {
    return path->startsWith(extendedPrefix) ? afterPrefix(path) : path;
}

String fullPath(const String& path) {
    return path->startsWith(extendedPrefix) ? path : absolutePath(path);
}

bool isFolderPath(const String& path) {
    DWORD attributes = ::GetFileAttributesW(toWChar(path).wideData());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isSameOrInside(const String& path, const String& folder) {
    String inner = withoutTrailingSeparators(path);
    String outer = withoutTrailingSeparators(folder);
    if (inner->equalsIgnoreCase(*outer))
        return true;
    return inner->startsWithIgnoreCase(*(outer + "\\"));
}

P<IURI> asFolderURI(const IURI& uri) {
    if (uri.isFolder())
        return uri.clone();
    String path = uri.getPath();
    return makeURI(uri.getScheme(), (path->isNull() ? String() : path) + "/", uri.getHost(), uri.getPortText(),
                   uri.getUserInfo(), uri.getQuery(), uri.getFragment());
}

P<IURI> childURI(const IURI& folder, const String& name) {
    auto child = makeP<CURI>(String(String::null), name);
    child->resolve(&folder);
    return child;
}

} // namespace tavo::win32
