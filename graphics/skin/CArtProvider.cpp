#include "graphics/skin/CArtProvider.h"

namespace graphics {

wxBitmap* CArtProvider::getBitmap(const wxString& name, bool) {
    const wxFileName path(getFolder().GetFullPath(), name);
    if (!path.FileExists())
        return nullptr;
    return new wxBitmap(path.GetFullPath(), wxBITMAP_TYPE_ANY);
}

tavo::P<IArtProvider> createArtProvider() {
    return tavo::makeP<CArtProvider>();
}

} // namespace graphics
