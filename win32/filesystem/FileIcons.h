#pragma once
#include "core/object/P.h"
#include "core/text/String.h"

namespace tavo {
class IURI;
}

namespace tavo::win32 {

/// The icon URI of the shell's small icon for a "file" URI, opened (an open folder) when open is set;
/// empty when the shell cannot tell.
P<IURI> iconOfURI(const IURI* uri, bool open);

/// The description of the file type of an extension (dot included); null when the type is unknown.
String fileTypeDescription(const String& extension);

} // namespace tavo::win32
