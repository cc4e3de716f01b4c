#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "graphics/skin/IArtProvider.h"

namespace graphics {

/// Loads skin bitmaps from a folder (the current directory while none is set), in any format the
/// process's image handlers read.
class CArtProvider : public tavo::CObject, public IArtProvider {
public:
    void setFolder(const wxFileName& folder) override { folder_.Assign(folder); }
    wxFileName getFolder() const override { return folder_; }
    /// A file that no handler reads still gives a bitmap, an invalid one.
    wxBitmap* getBitmap(const wxString& name, bool plain) override;

private:
    wxFileName folder_;
};

tavo::P<IArtProvider> createArtProvider();

} // namespace graphics
