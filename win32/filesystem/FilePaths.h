#pragma once
#include "core/object/P.h"
#include "core/text/String.h"

namespace tavo {
class IURI;
}

namespace tavo::win32 {

/// Whether a Windows path would name more than the one object it spells: a wildcard ("*", "?") past
/// the "\\?\" prefix, or a NUL, which ends the text early for Windows and splits a shell list.
bool hasWildcardOrNul(const String& path);

/// The path with "\" appended unless it ends with "\" or "/".
String withTrailingBackslash(const String& path);

/// The path without its trailing "\" and "/" characters.
String withoutTrailingSeparators(const String& path);

/// The full path of a relative or absolute Windows path; the path itself when Windows cannot tell.
String absolutePath(const String& path);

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
