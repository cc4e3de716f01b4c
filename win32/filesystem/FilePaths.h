#pragma once
#include "core/object/P.h"
#include "core/text/String.h"

namespace tavo {
class IURI;
}

namespace tavo::win32 {

/// Whether a Windows path would name more than the one object it spells: a wildcard past the "\\?\"
/// prefix ("*" and "?", and "<", ">" and '"', which Windows' searches read as their DOS forms), or a
/// NUL, which ends the text early for Windows and splits a shell list.
bool hasWildcardOrNul(const String& path);

/// Whether a name of the Windows path ends with "." or " ", which Windows cuts unless the path is in
/// the "\\?\" form.
bool hasNameEndingInDotOrBlank(const String& path);

/// Whether a name of the Windows path is "." or "..".
bool hasDotName(const String& path);

/// Whether a full Windows path names a root, which no tree removal or move may take: a drive ("C:",
/// "C:\"), the current drive's root ("\"), a server or a share ("\\srv", "\\srv\share\"), and their
/// "\\?\", "\\?\UNC\" and "\\.\" forms, volumes and devices ("\\?\Volume{...}\", "\\.\PhysicalDrive0").
bool isRootPath(const String& path);

/// Whether a Windows path reaches a root as written or once made full ("C:" is drive C's current
/// folder to Windows, but "C:\\" once a separator is added).
bool reachesRoot(const String& path);

/// The folder that holds the path's last name, in the same form ("C:\a" for "C:\a\b\"); null for a
/// root or a single name.
String parentPath(const String& path);

/// The path with "\" appended unless it ends with "\" or "/".
String withTrailingBackslash(const String& path);

/// The path without its trailing "\" and "/" characters.
String withoutTrailingSeparators(const String& path);

/// The full path of a relative or absolute Windows path; the path itself when Windows cannot tell.
String absolutePath(const String& path);

/// The path without its "\\?\" form: "\\?\C:\x" gives "C:\x" and "\\?\UNC\srv\share" gives "\\srv\share";
/// any other path as it is.
String withoutExtendedPrefix(const String& path);

/// The full form of a path, as absolutePath, except that a "\\?\" path stays as written (Windows would
/// cut a final dot or blank from a name of it).
String fullPath(const String& path);

/// Whether a folder is at the Windows path.
bool isFolderPath(const String& path);

/// Whether the path is the folder's own path or lies inside it, ignoring case and a final separator.
bool isSameOrInside(const String& path, const String& folder);

/// A copy of the URI whose path ends with "/", built from its components (no text is parsed again).
P<IURI> asFolderURI(const IURI& uri);

/// The name as one relative path segment resolved against the folder, built from the unescaped name so
/// that "#", "?" or "%" in it stay characters of the name.
P<IURI> childURI(const IURI& folder, const String& name);

} // namespace tavo::win32
