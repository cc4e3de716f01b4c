#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/CShellFolder.h"
#include "win32/shell/ShellHandles.h"
#include <cstdint>

namespace tavo::win32 {

/// What a shell file object knows of its item. Times and icons are fetched once, when first asked.
struct ShellItemState {
    P<CShellFolder> folder;
    std::int32_t type = -1;
    P<CItemIDList> absoluteList;
    P<CItemIDList> item;
    P<IURI> shellURI;
    /// Empty for an item without a Windows path.
    P<IURI> fileURI;
    /// The "file" URI when there is one, else the "shellid" URI.
    P<IURI> uri;
    String name;
    std::int32_t attributes = 0;
    bool container = false;
    bool fileSystemAncestor = false;
    std::int64_t size = -1;
    std::int64_t lastAccessTime = -1;
    std::int64_t lastWriteTime = -1;
    std::int64_t creationTime = -1;
    bool timesLoaded = false;
    bool openIconLoaded = false;
    bool iconLoaded = false;
    P<IURI> openIcon;
    P<IURI> icon;
};

/// Describes an item of a folder; false when the shell gives it none of the attributes asked for.
/// A folder browsed in place (such as an archive) counts as a file.
bool describeShellItem(const P<CShellFolder>& folder, const CItemIDList& item, ShellItemState& state);

/// The file object of one item of a shell folder. An item without a Windows path is read-only.
class CShellFileObject : public CObject, public virtual IFileObject {
public:
    /// Empty until update when no folder is given.
    CShellFileObject(CShellFolder* folder, const CItemIDList* item);

    /// Replaces everything known; the answer of describeShellItem.
    bool update(CShellFolder* folder, const CItemIDList& item);

    std::int32_t getType() override { return state_.type; }
    bool isFile() override { return state_.type == 0; }
    bool isFolder() override { return state_.type == 1; }
    bool isContainer() override { return state_.container; }
    bool isFileSystemAncestor() override { return state_.fileSystemAncestor; }
    String getName() override { return state_.name; }
    std::int64_t getSize() override;
    std::int64_t getLastAccessTime() override;
    std::int64_t getLastWriteTime() override;
    std::int64_t getCreationTime() override;
    /// Raises CReadOnlyError for an item without a Windows path.
    void setCreationTime(std::int64_t microseconds) override;
    std::int32_t getAttributes() override { return state_.attributes; }
    /// Raises CReadOnlyError for an item without a Windows path; keeps the flags as given.
    void setAttributes(std::int32_t attributes) override;
    P<IURI> getURI() override { return state_.uri; }
    /// Empty while there is no item.
    P<IURI> getIcon(bool open) override;
    /// Null while there is no item.
    String getTypeDescription() override;

protected:
    void loadTimes();
    void requireItem(const char* operation) const;

    ShellItemState state_;
};

/// Walks the items of a shell folder, hidden ones included; it is the file object of the last item
/// it accepted. A folder that cannot be listed has no items.
class CShellFolderCursor : public CShellFileObject, public virtual IFileObjectCursor {
public:
    /// A "file" or "shellid" folder URI; raises CURITypeNotSupportedError for others and the
    /// folder's bind error.
    explicit CShellFolderCursor(const IURI* uri);
    ~CShellFolderCursor() override;

    /// Skips items the shell cannot describe.
    bool next() override;
    /// A cursor over the current item; raises CInvalidObjectStateError before the first item.
    P<IFileObjectCursor> getContentCursor() override;

private:
    P<CShellFolder> folder_;
    ComPtr<IEnumIDList> enumerator_;
};

P<IFileObjectCursor> makeShellFolderCursor(const IURI* uri);

} // namespace tavo::win32
