#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

class IURI;

/// One file, folder or shell item. Times are microseconds since 1900-01-01 00:00 UTC.
class IFileObject : public virtual IBase {
public:
    /// Bit values of getAttributes and setAttributes.
    enum Attribute : std::int32_t { Hidden = 1, ReadOnly = 2 };

    /// The Windows file objects answer 1 for a folder and 0 for a file.
    virtual std::int32_t getType() = 0;
    virtual bool isFile() = 0;
    virtual bool isFolder() = 0;
    virtual bool isContainer() = 0;
    virtual bool isFileSystemAncestor() = 0;
    virtual String getName() = 0;
    virtual std::int64_t getSize() = 0;
    virtual std::int64_t getLastAccessTime() = 0;
    virtual std::int64_t getLastWriteTime() = 0;
    virtual std::int64_t getCreationTime() = 0;
    virtual void setCreationTime(std::int64_t microseconds) = 0;
    virtual std::int32_t getAttributes() = 0;
    virtual void setAttributes(std::int32_t attributes) = 0;
    virtual P<IURI> getURI() = 0;
    /// The small shell icon's URI, of the opened state when open is true; may be empty.
    virtual P<IURI> getIcon(bool open) = 0;
    virtual String getTypeDescription() = 0;
};

} // namespace tavo
