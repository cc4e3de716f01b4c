#pragma once
#include "core/text/String.h"

namespace tavo {
class IURI;
}

namespace tavo::win32 {

/// The name with every character below 32, 127 and each of < > : " / \ | ? * replaced by the
/// replacement, or by its percent escapes when the replacement is null.
String validFileName(const String& name, const String& replacement);

/// As validFileName, but "/" stays, and with allowDrive so does the colon of a drive (index 1, or 2
/// after a leading "/").
String validPath(const String& path, const String& replacement, bool allowDrive);

/// A name from another file system as a local file name: invalid characters become "_", and the
/// names "." and "..", which would name a folder around it, become "_" and "__".
String localFileName(const String& foreignName);

/// The name before and from its last dot; a name without a dot is all stem.
struct NameParts {
    String stem;
    String extension;
};
NameParts splitAtLastDot(const String& name);

/// Whether a relative reference stays below the folder it is resolved against: no scheme, no
/// authority, no leading "/", no "." or ".." segment (escaped or not) and no backslash.
bool staysInside(const IURI& reference);

} // namespace tavo::win32
