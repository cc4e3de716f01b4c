#pragma once
#include "data/filesystem/WindowsPath.h"
#include <cstdint>
#include <windows.h>

namespace tavo {
class IURI;
}

namespace tavo::win32 {

// What Windows itself answers about a place read by WindowsPath; every decision on the text is the
// reading's own.

/// The path made full as Windows resolves it from the current folder; a path with a drive, a share or
/// a prefix is full already. None when Windows cannot tell.
WindowsPath fullPathOf(const WindowsPath& path);

/// Whether the path is a root as written or once made full ("..\..\" from a folder near the drive's
/// root). A path that names nothing counts as one, so that it is never deleted or moved.
bool reachesRoot(const WindowsPath& path);

/// The attributes of what is at the path; INVALID_FILE_ATTRIBUTES when nothing is there.
std::uint32_t attributesAt(const WindowsPath& path);

/// Whether a folder is at the path.
bool isFolderAt(const WindowsPath& path);

/// The search record of the one object at the path, not a root. The search reads the last name as a
/// pattern, which also matches other names ("target.txt." matches "target.txt"): only an entry of that
/// very name, or of its short form, counts. False, with the Windows code kept, when there is none.
bool findEntry(const WindowsPath& path, WIN32_FIND_DATAW& record);

/// Raises CFileError for the URI when the path would make a new object whose name ends in a dot or a
/// space: Windows keeps it through the verbatim form, but most programs can then neither open nor
/// delete it. An object already there under such a name stays reachable.
void refuseNewNameEndingInDotOrSpace(const WindowsPath& path, const IURI& uri);

} // namespace tavo::win32
