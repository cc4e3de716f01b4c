#include "core/services/Services.h"
#include "win32/filesystem/CFileSystem.h"

namespace tavo {

P<IFileSystem> makeFileSystem() {
    return makeP<win32::CFileSystem>();
}

} // namespace tavo
