#include "win32/filesystem/TreeRemoval.h"
#include "core/text/StringConversions.h"
#include "data/filesystem/WindowsPath.h"

namespace tavo::win32 {

TreeEntryAction treeEntryAction(const WIN32_FIND_DATAW& entry) {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return TreeEntryAction::DeleteFile;
    if (::wcscmp(entry.cFileName, L".") == 0 || ::wcscmp(entry.cFileName, L"..") == 0)
        return TreeEntryAction::Skip;
    return entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT ? TreeEntryAction::RemoveLink
                                                                 : TreeEntryAction::Descend;
}

bool TreeRemoval::remove(const String& folder) {
    // An entry that no path names is left alone: an empty one would list the current folder.
    if (folder->isEmpty())
        return false;
    DWORD attributes = attributesOf(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return removeFolder(WindowsPath::parse(folder).asObject().longForm());
    for (const WIN32_FIND_DATAW& entry : list(folder + "*")) {
        String name = fromWChar(entry.cFileName, static_cast<int>(::wcsnlen(entry.cFileName, MAX_PATH)));
        TreeEntryAction action = treeEntryAction(entry);
        if (action == TreeEntryAction::Skip)
            continue;
        String path = entryPath(folder, action == TreeEntryAction::Descend ? name + "\\" : name);
        if (path->isEmpty())
            continue;
        switch (action) {
        case TreeEntryAction::Descend:
            remove(path);
            break;
        case TreeEntryAction::RemoveLink:
            removeFolder(path);
            break;
        default:
            deleteFile(path);
            break;
        }
    }
    return removeFolder(folder);
}

} // namespace tavo::win32
