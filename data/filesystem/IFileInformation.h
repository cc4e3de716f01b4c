#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

class IVersion;
class IFileTimes;

/// The texts and version of a file's version resource, with its size and times.
class IFileInformation : public virtual IBase {
public:
    virtual String getCompanyName() = 0;
    virtual String getLegalCopyright() = 0;
    virtual String getLegalTrademarks() = 0;
    virtual String getOriginalFilename() = 0;
    virtual String getProductName() = 0;
    virtual String getProductVersion() = 0;
    virtual String getFileDescription() = 0;
    virtual String getInternalName() = 0;
    virtual bool hasVersion() = 0;
    /// Empty when the file has no version.
    virtual P<IVersion> getVersion() = 0;
    /// Bytes.
    virtual std::int64_t getSize() = 0;
    virtual P<IFileTimes> getFileTimes() = 0;
};

} // namespace tavo
