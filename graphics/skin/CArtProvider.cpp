#include "graphics/skin/CArtProvider.h"
#include "graphics/imagefile/PictureLoading.h"

namespace graphics {

wxBitmap* CArtProvider::getBitmap(const wxString& name, bool) {
    const wxFileName path(getFolder().GetFullPath(), name);
    if (!path.FileExists())
        return nullptr;
    // A file that the picture gate refuses or that does not decode gives an invalid bitmap.
    LoadedPicture picture = loadPictureFile(path.GetFullPath(), PictureRoad::skin);
    return picture.ok() ? new wxBitmap(picture.image, -1) : new wxBitmap();
}

tavo::P<IArtProvider> createArtProvider() {
    return tavo::makeP<CArtProvider>();
}

} // namespace graphics
