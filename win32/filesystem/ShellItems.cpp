#include "win32/filesystem/ShellItems.h"
#include "core/errors/CException.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/shell/CItemIDList.h"
#include <shlobj.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr DWORD itemPathCapacity = 520;

} // namespace

String pathFromItemIDList(const CItemIDList& list, bool addSeparator) {
    std::vector<wchar_t> path(itemPathCapacity, 0);
    ITEMIDLIST empty{};
    const ITEMIDLIST* items = list.isNull() ? &empty : list.get();
    if (!::SHGetPathFromIDListW(items, path.data()))
        throw CError(String("The ITEMIDLIST does not refer to a path."));
    String text = fromWChar(path.data(), static_cast<int>(::wcsnlen(path.data(), path.size())));
    return addSeparator ? folderTextOf(text) : text;
}

P<IURI> fileURIFromItemIDList(const CItemIDList& list, bool addSeparator) {
    return fromPlatformPath(pathFromItemIDList(list, addSeparator));
}

} // namespace tavo::win32
