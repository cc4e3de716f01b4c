#pragma once
#include "core/object/CObject.h"
#include "data/filesystem/IFileObject.h"
#include <windows.h>

namespace tavo::win32 {

/// What a file object and a folder cursor answer alike from one find record: type, name, size, times
/// and attributes, and the two icons, each fetched once.
class CFindRecordFileObject : public CObject, public virtual IFileObject {
public:
    std::int32_t getType() override;
    bool isFile() override;
    bool isFolder() override;
    bool isContainer() override;
    bool isFileSystemAncestor() override;
    String getName() override;
    std::int64_t getSize() override;
    std::int64_t getLastAccessTime() override;
    std::int64_t getLastWriteTime() override;
    std::int64_t getCreationTime() override;
    void setCreationTime(std::int64_t microseconds) override;
    /// Hidden and read-only only.
    std::int32_t getAttributes() override;
    void setAttributes(std::int32_t attributes) override;
    P<IURI> getIcon(bool open) override;

protected:
    /// Both icons are fetched again on the next request.
    void forgetIcons();

    WIN32_FIND_DATAW record_{};

private:
    bool openIconFetched_ = false;
    bool closedIconFetched_ = false;
    P<IURI> openIcon_;
    P<IURI> closedIcon_;
};

/// The attribute word with the hidden and read-only bits set from the flags (bit 0 hidden, bit 1
/// read-only), the others kept.
DWORD attributesWithFlags(DWORD attributes, std::int32_t flags);

/// Sets the hidden and read-only attributes of the URI's file; the attribute word written.
std::int32_t setAttributesOfURI(const IURI* uri, std::int32_t flags);
/// Sets the creation time (microseconds) of the URI's file or folder.
void setCreationTimeOfURI(const IURI* uri, std::int64_t microseconds);

} // namespace tavo::win32
