#include "win32/filesystem/TreeRemoval.h"
#include "core/text/StringConversions.h"
#include "win32/filesystem/FilePaths.h"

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
    DWORD attributes = attributesOf(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return removeFolder(withoutTrailingSeparators(folder));
    for (const WIN32_FIND_DATAW& entry : list(folder + "*")) {
        String name = fromWChar(entry.cFileName, static_cast<int>(::wcsnlen(entry.cFileName, MAX_PATH)));
        switch (treeEntryAction(entry)) {
        case TreeEntryAction::Skip:
            break;
        case TreeEntryAction::Descend:
            remove(entryPath(folder, name + "\\"));
            break;
        case TreeEntryAction::RemoveLink:
            removeFolder(entryPath(folder, name));
            break;
        case TreeEntryAction::DeleteFile:
            deleteFile(entryPath(folder, name));
            break;
        }
    }
    return removeFolder(folder);
}

} // namespace tavo::win32
