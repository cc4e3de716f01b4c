#pragma once
#include "core/object/IBase.h"
#include <wx/bitmap.h>
#include <wx/filename.h>

namespace graphics {

/// Loads skin bitmaps by name.
class IArtProvider : public virtual tavo::IBase {
public:
    virtual void setFolder(const wxFileName& folder) = 0;
    virtual wxFileName getFolder() const = 0;
    /// A new bitmap owned by the caller, or null when there is no such file.
    virtual wxBitmap* getBitmap(const wxString& name, bool plain) = 0;
};

} // namespace graphics
