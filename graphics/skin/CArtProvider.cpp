#include "graphics/skin/CArtProvider.h"
#include <wx/log.h>

namespace graphics {

wxBitmap* CArtProvider::getBitmap(const wxString& name, bool) {
    const wxFileName path(getFolder().GetFullPath(), name);
    if (!path.FileExists())
        return nullptr;
    wxLogNull quiet; // a file that does not load gives an invalid bitmap, not a message box
    return new wxBitmap(path.GetFullPath(), wxBITMAP_TYPE_ANY);
}

tavo::P<IArtProvider> createArtProvider() {
    return tavo::makeP<CArtProvider>();
}

} // namespace graphics
