#pragma once
#include <cstdint>

// What a shell item with a Windows path reads of its file.

namespace tavo {
class IURI;
}

namespace tavo::win32 {

struct ShellItemTimes {
    std::int64_t size = -1;
    std::int64_t lastAccessTime = -1;
    std::int64_t lastWriteTime = -1;
    std::int64_t creationTime = -1;
};

/// The size and times (microseconds since 1900) of the file, as its file object describes them;
/// raises what making that object raises.
ShellItemTimes readShellItemTimes(const IURI* fileURI);

} // namespace tavo::win32
