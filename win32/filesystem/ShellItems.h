#pragma once
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {
class IURI;
}

namespace tavo::win32 {

class CItemIDList;

/// The Windows path of an item list; with addSeparator it ends with "\". Raises CError when the list
/// names no file-system object.
String pathFromItemIDList(const CItemIDList& list, bool addSeparator);
/// The "file" URI of pathFromItemIDList, through the system facade.
P<IURI> fileURIFromItemIDList(const CItemIDList& list, bool addSeparator);
} // namespace tavo::win32
