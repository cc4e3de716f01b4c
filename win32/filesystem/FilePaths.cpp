#include "win32/filesystem/FilePaths.h"
#include "core/errors/CURIError.h"
#include "core/localizer/Localized.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "win32/system/Handle.h"
#include <vector>
#include <windows.h>

namespace tavo::win32 {

namespace {

/// The folder a relative path starts from: the current folder, or the current drive's root for "\".
WindowsPath startOf(const WindowsPath& path) {
    const wchar_t* start = path.root()->isEmpty() ? L"." : L"\\";
    DWORD needed = ::GetFullPathNameW(start, 0, nullptr, nullptr);
    if (needed == 0)
        return WindowsPath();
    std::vector<wchar_t> buffer(needed + 1);
    DWORD length = ::GetFullPathNameW(start, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0 || length >= buffer.size())
        return WindowsPath();
    return WindowsPath::parse(fromWChar(buffer.data(), static_cast<int>(length))).asFolder();
}

} // namespace

WindowsPath fullPathOf(const WindowsPath& path) {
    if (path.kind() != WindowsPath::Kind::Relative)
        return path;
    // Windows is asked only where the path starts; the names are then taken as written, since its own
    // resolution would cut a final dot or blank and so name another object.
    WindowsPath full = startOf(path);
    const std::vector<String> names = path.names();
    for (std::size_t i = 0; i < names.size() && !full.isNone(); ++i) {
        const bool folder = i + 1 < names.size() || path.isFolder();
        full = names[i] == String("..") ? full.parent() : full.child(names[i], folder);
    }
    return full;
}

bool reachesRoot(const WindowsPath& path) {
    return path.isNone() || path.isRoot() || fullPathOf(path).isNone() || fullPathOf(path).isRoot();
}

std::uint32_t attributesAt(const WindowsPath& path) {
    String form = path.longForm();
    if (form->isEmpty())
        return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(toWChar(form).wideData());
}

bool isFolderAt(const WindowsPath& path) {
    std::uint32_t attributes = attributesAt(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool findEntry(const WindowsPath& path, WIN32_FIND_DATAW& record) {
    if (path.isNone() || path.isRoot()) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    FindHandle search(::FindFirstFileW(toWChar(path.asObject().longForm()).wideData(), &record));
    if (!search)
        return false;
    String wanted = toWChar(path.lastName());
    auto same = [&wanted](const wchar_t* name) {
        return ::CompareStringOrdinal(name, -1, wanted.wideData(), -1, TRUE) == CSTR_EQUAL;
    };
    if (same(record.cFileName) || same(record.cAlternateFileName))
        return true;
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
}

void refuseNewNameEndingInDotOrSpace(const WindowsPath& path, const IURI& uri) {
    if (!path.lastNameEndsInDotOrSpace() || attributesAt(path) != INVALID_FILE_ATTRIBUTES)
        return;
    throw CFileError(localized("tavo.win32.NameEndsInDotOrSpace",
                               "No file or folder is made under the name '%FILE%': it ends in a dot or a space, "
                               "which most Windows programs can neither open nor delete.")
                         .replace("%FILE%", uri.toString()),
                     &uri);
}

} // namespace tavo::win32
