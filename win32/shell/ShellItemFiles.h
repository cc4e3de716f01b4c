#pragma once
#include <cstdint>

// What a shell item with a Windows path reads and changes of its file.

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

/// The size and times (microseconds since 1900) of the file; raises the system's error.
ShellItemTimes readShellItemTimes(const IURI* fileURI);
/// Sets the hidden and read-only bits of the file from IFileObject attribute flags.
void setShellItemAttributes(const IURI* fileURI, std::int32_t flags);
void setShellItemCreationTime(const IURI* fileURI, std::int64_t microseconds);

} // namespace tavo::win32
