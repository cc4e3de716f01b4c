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

} // namespace

bool hasWildcardOrNul(const String& path) {
    std::int32_t from = path->startsWith(extendedPrefix) ? extendedPrefixLength : 0;
    for (std::int32_t i = from, length = path->length(); i < length; ++i) {
        CodePoint c = path->charAt(i);
        if (c == '*' || c == '?' || c == 0)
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
