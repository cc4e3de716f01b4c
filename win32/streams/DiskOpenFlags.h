#pragma once
#include <cstdint>

namespace tavo {
class IURI;
}

namespace tavo::win32 {

/// The access bits of a disk stream.
namespace DiskAccess {
inline constexpr std::uint32_t Read = 1;
inline constexpr std::uint32_t Write = 2;
} // namespace DiskAccess

/// What the open codes of a stream factory become in the Windows open call.
struct DiskOpenFlags {
    std::uint32_t desiredAccess = 0;
    std::uint32_t shareMode = 0;
    std::uint32_t creationDisposition = 0;
    std::uint32_t attributes = 0;
};

/// Raises CInvalidArgError for a share mode or disposition code outside the known ones (share mode
/// first); deleteSharing says whether the platform offers delete sharing (NT 5.0 and later).
DiskOpenFlags diskOpenFlags(std::int32_t shareMode, std::int32_t disposition, std::uint32_t access, bool deleteOnClose,
                            bool deleteSharing);

/// What a failed open of the file at the URI raises: CFileNotFoundError for a missing file or
/// path, CFileAccessDeniedError for access denied, the system's text for any other code.
[[noreturn]] void raiseOpenError(std::uint32_t code, const IURI& uri);

} // namespace tavo::win32
