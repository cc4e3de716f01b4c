#pragma once
#include "data/filesystem/IFileSystemVolume.h"

namespace tavo::win32 {

/// A Windows volume. The operations that take a URI answer for that URI's drive, not the volume's root.
class IWin32FileSystemVolume : public virtual IFileSystemVolume {
public:
    /// Bytes.
    virtual std::int64_t getFreeSpace() = 0;
    virtual bool isRemovable(const IURI* uri) = 0;
    virtual bool isRemote(const IURI* uri) = 0;
    virtual bool isCDROM(const IURI* uri) = 0;
    /// A Windows drive type (DRIVE_FIXED and the like).
    virtual std::int32_t getDriveType(const IURI* uri) = 0;
};

} // namespace tavo::win32
