#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "core/uri/IURI.h"
#include "data/filesystem/IFileObject.h"
#include "win32/shell/CItemIDList.h"

namespace tavo::win32 {

/// The root of the shell namespace as a read-only folder, described once when made.
class CDesktopFileObject : public CObject, public virtual IFileObject {
public:
    /// Raises CError "Error obtaining information about the shell's root item." when the shell
    /// gives no desktop or no description of it.
    CDesktopFileObject();

    std::int32_t getType() override { return 1; }
    bool isFile() override { return false; }
    bool isFolder() override { return true; }
    bool isContainer() override { return container_; }
    bool isFileSystemAncestor() override { return fileSystemAncestor_; }
    String getName() override { return name_; }
    std::int64_t getSize() override { return -1; }
    std::int64_t getLastAccessTime() override { return -1; }
    std::int64_t getLastWriteTime() override { return -1; }
    std::int64_t getCreationTime() override { return -1; }
    void setCreationTime(std::int64_t microseconds) override;
    std::int32_t getAttributes() override { return 0; }
    void setAttributes(std::int32_t attributes) override;
    P<IURI> getURI() override { return uri_; }
    P<IURI> getIcon(bool open) override;
    String getTypeDescription() override { return String(String::null); }

private:
    P<CItemIDList> list_;
    String name_;
    P<IURI> uri_;
    bool container_ = false;
    bool fileSystemAncestor_ = false;
};

} // namespace tavo::win32
