#include "win32/filesystem/FileIcons.h"
#include "core/uri/IURI.h"

namespace tavo::win32 {

// The shell folders, icon URIs and file types these answers come from are not part of this library
// yet: until they are, there is no icon and no known type.

P<IURI> iconOfURI(const IURI*, bool) {
    return P<IURI>();
}

String fileTypeDescription(const String&) {
    return String(String::null);
}

} // namespace tavo::win32
