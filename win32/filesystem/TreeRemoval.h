#pragma once
#include "core/text/String.h"
#include <vector>
#include <windows.h>

namespace tavo::win32 {

/// What a folder removal does with one entry of its listing.
enum class TreeEntryAction { Skip, Descend, RemoveLink, DeleteFile };

/// The entry's fate: "." and ".." are skipped; a folder that is a junction or a link is removed
/// itself, never entered, so that nothing outside the tree is touched.
TreeEntryAction treeEntryAction(const WIN32_FIND_DATAW& entry);

/// Removes a folder with everything in it. The Windows calls are the subclass's, so that the walk can
/// also be driven over listings the system cannot produce.
class TreeRemoval {
public:
    virtual ~TreeRemoval() = default;

    /// The folder's path ends with "\". A folder that is itself a link loses only the link. The answer
    /// is that of removing the folder itself: false when it was not there.
    bool remove(const String& folder);

protected:
    /// INVALID_FILE_ATTRIBUTES when nothing is there.
    virtual DWORD attributesOf(const String& path) = 0;
    /// The entries that match the pattern, in the order Windows lists them.
    virtual std::vector<WIN32_FIND_DATAW> list(const String& pattern) = 0;
    /// False when the folder was not there; raises for other failures.
    virtual bool removeFolder(const String& path) = 0;
    virtual void deleteFile(const String& path) = 0;
    /// The path of an entry of the folder, in the form Windows needs for its length; empty for an entry
    /// that no path names as it is listed, which the removal then leaves.
    virtual String entryPath(const String& folder, const String& name) { return folder + name; }
};

} // namespace tavo::win32
