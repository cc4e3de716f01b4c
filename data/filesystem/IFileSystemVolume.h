#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

class IEnum;
class IURI;

/// A mounted volume, known by an identifier that begins with its file system's prefix.
class IFileSystemVolume : public virtual IBase {
public:
    virtual String getID() = 0;
    virtual String getLabel() = 0;
    /// "file" URIs.
    virtual P<IEnum> getMountPaths() = 0;
    /// Bytes.
    virtual std::int64_t getTotalFreeSpace() = 0;
    /// Empty when no disk device is found.
    virtual String getDiskDevice() = 0;
    /// The null String when no serial number is found.
    virtual String getSerialNumber(const IURI* uri) = 0;
};

} // namespace tavo
