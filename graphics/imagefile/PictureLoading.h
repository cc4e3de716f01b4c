#pragma once
#include "graphics/imagefile/BmpDecoder.h"
#include "graphics/imagefile/PictureGate.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace graphics {

/// A picture decoded for the toolkit, or why there is none.
struct LoadedPicture {
    wxImage image;
    std::string problem;
    bool ok() const { return image.IsOk(); }
};

/// The file's bytes, when it can be read and holds at most maxPictureBytes; otherwise none and `problem` says why.
std::optional<std::vector<std::uint8_t>> readPictureFile(const wxString& path, std::string& problem);

/// Decodes bytes that reached a road, as the gate decides: a bitmap by the module's own decoder, PNG, JPEG and GIF
/// by the toolkit's handler of exactly that format; never by a handler chosen by the toolkit.
LoadedPicture decodePicture(std::span<const std::uint8_t> bytes, PictureRoad road, double maxPixels = maxPicturePixels);

/// readPictureFile, then decodePicture; a problem names the file.
LoadedPicture loadPictureFile(const wxString& path, PictureRoad road);

/// The toolkit's type number of an admitted format (wxBITMAP_TYPE_INVALID for the others).
wxBitmapType toolkitType(PictureFormat format);

/// The toolkit image of decoded pixels; an invalid image when it cannot be allocated.
wxImage toolkitImage(const DecodedPixels& decoded);

/// Registers the toolkit handlers of the admitted formats that it lacks, and no other.
void registerPictureHandlers();

} // namespace graphics
