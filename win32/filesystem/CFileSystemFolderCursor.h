#pragma once
#include "core/uri/CURI.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "win32/filesystem/CFindRecordFileObject.h"
#include "win32/system/Handle.h"

namespace tavo::win32 {

/// The entries of a folder in the order Windows lists them, without "." and "..". The first entry is
/// current from the start; a folder that cannot be listed gives an empty cursor.
class CFileSystemFolderCursor : public CFindRecordFileObject, public virtual IFileObjectCursor {
public:
    /// The pattern takes the wildcards "*" and "?"; empty lists everything, and one with a "\" or "/",
    /// or of dots and blanks alone ("." or ".."), nothing.
    CFileSystemFolderCursor(const IURI* folder, const String& pattern);

    bool next() override;
    /// Raises CError when the current entry is no folder.
    P<IFileObjectCursor> getContentCursor() override;
    /// A new URI for the current entry inside the folder; folders end with "/". Empty while the cursor
    /// has delivered no entry, so that nothing acts on the folder itself.
    P<IURI> getURI() override;
    /// Always null.
    String getTypeDescription() override;

private:
    bool readNext();
    void skipDots();

    CURI folder_;
    FindHandle search_;
    bool beforeFirst_ = true;
};

P<IFileObjectCursor> makeFileSystemFolderCursor(const IURI* folder, const String& pattern);

} // namespace tavo::win32
