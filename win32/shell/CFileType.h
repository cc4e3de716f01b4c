#pragma once
#include "core/object/CObject.h"
#include "data/collections/IArray.h"
#include "win32/shell/IFileTypes.h"
#include <windows.h>

#include <shellapi.h>

namespace tavo::win32 {

/// A file type as the file-types manager finds it. An index of the system image list, when there
/// is one, gives the icon; otherwise the stored icon URI does.
class CFileType : public CObject, public virtual IWin32FileType {
public:
    CFileType();
    /// The record's type name and icon index.
    explicit CFileType(const SHFILEINFOW& information);

    virtual void setIconURI(const IURI* uri);
    virtual void setDescription(const String& description);
    virtual void setPerceivedType(std::int32_t perceivedType);
    /// Appends the String object.
    virtual void addExtension(IBase* text);

    void setIconIndex(std::int32_t index) { iconIndex_ = index; }
    std::int32_t getIconIndex() const { return iconIndex_; }
    void setCategory(bool category) { isCategory_ = category; }
    std::int32_t getExtensionCount() const;

    P<IURI> getIconURI() override;
    String getDescription() override { return description_; }
    P<IConstEnum> getExtensions() override;
    bool isCategory() override { return isCategory_; }
    std::int32_t getPerceivedType() override { return perceivedType_; }

private:
    String description_;
    std::int32_t perceivedType_ = 0;
    P<IArray> extensions_;
    bool isCategory_ = false;
    P<IURI> iconURI_;
    std::int32_t iconIndex_ = -1;
};

} // namespace tavo::win32
