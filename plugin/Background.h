#pragma once
#include "plugin/PixelImage.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <optional>
#include <string>

namespace rollcast {

/// The recognised "backgroundtype" values; any other text means no background.
namespace backgroundType {
inline const wxString gradient = "bt_gradient";
inline const wxString singleColour = "bt_singlecolor";
inline const wxString image = "bt_image";
inline const wxString transparent = "bt_transparent";
} // namespace backgroundType

/// The grey ramp in the skin folder that the gradient background tints.
inline const wxString gradientFileName = "gradient.png";

/// What a background is made from.
struct BackgroundSettings {
    wxString type;
    wxString skinPath;
    wxString imagePath;
    wxColour colour;
    int width = 0;
    int height = 0;
};

/// The frame-sized opaque background for the settings, or none: for no recognised type, for "bt_transparent", and
/// when the gradient or the image cannot be read, which `problem` then explains.
std::optional<PixelImage> makeBackground(const BackgroundSettings& settings, std::string* problem = nullptr);

/// The gradient image tinted with the colour: each channel is the colour's times the source's red value, >> 8.
/// An invalid image when the file cannot be read or the picture gate refuses it, which `problem` then explains.
wxImage loadTintedGradient(const wxString& fileName, const wxColour& colour, std::string* problem = nullptr);

/// The largest size with the image's aspect ratio that fits the box, each side rounded.
wxSize fittedSize(const wxSize& image, const wxSize& box);

/// Rescales the image in place, with high quality, to fittedSize.
void fitImageIntoBox(wxImage& image, const wxSize& box);

/// The box an image of this size is fitted into so that it fills the frame's width.
wxSize imageBox(const wxSize& image, int frameWidth);

/// Where a picture background goes on the frame and which of the picture's rows make it.
struct PicturePlacement {
    /// The size the whole picture is shown at, and its top-left corner on the frame; enlarged to the frame's
    /// width, a tall picture may have more rows than an int counts.
    int shownWidth = 0;
    long long shownHeight = 0;
    int x = 0;
    long long y = 0;
    /// The rows [firstRow, lastRow) of the picture that the frame shows, with a margin; scaled to the shown
    /// width and cutHeight rows, they go at row cutY of the frame.
    int firstRow = 0;
    int lastRow = 0;
    int cutHeight = 0;
    int cutY = 0;
};

/// A picture fills the frame's width, centred (fittedSize into imageBox), at least one pixel high and wide.
PicturePlacement placePicture(const wxSize& picture, int frameWidth, int frameHeight);

/// The colour as an opaque pixel; an invalid colour is black.
std::uint32_t opaquePixel(const wxColour& colour);

} // namespace rollcast
