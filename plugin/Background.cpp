#include "plugin/Background.h"

#include "graphics/imagefile/CError.h"
#include "graphics/imagefile/CFreeImageReader.h"
#include "graphics/imagefile/PictureLoading.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <vector>

namespace rollcast {
namespace {

/// Rows of a picture beyond those shown that its scaling filter reads.
constexpr int filterMargin = 2;

/// Straight-alpha pixels blended onto black, with full ink spans; none for an image the toolkit could not make.
std::optional<PixelImage> opaqueImage(const wxImage& image) {
    if (!image.IsOk() || !image.GetData())
        return std::nullopt;
    PixelImage pixels;
    pixels.resize(image.GetWidth(), image.GetHeight());
    std::size_t width = static_cast<std::size_t>(pixels.width);
    for (int y = 0; y < pixels.height; ++y)
        opaqueFromStraight(pixels.row(y), image.GetData() + 3 * width * y,
                           image.HasAlpha() ? image.GetAlpha() + width * y : nullptr, width);
    pixels.ink.fillOpaque(pixels.width, pixels.height);
    return pixels;
}

std::optional<PixelImage> gradientBackground(const BackgroundSettings& settings, std::string& problem) {
    wxFileName file = wxFileName::DirName(settings.skinPath);
    file.SetFullName(gradientFileName);
    wxImage image = loadTintedGradient(file.GetFullPath(), settings.colour, &problem);
    if (!image.IsOk())
        return std::nullopt;
    image.Rescale(settings.width, settings.height, wxIMAGE_QUALITY_HIGH);
    return opaqueImage(image);
}

std::optional<PixelImage> singleColourBackground(const BackgroundSettings& settings) {
    PixelImage background;
    background.resize(settings.width, settings.height);
    fillPixels(background.top(), background.stride(), background.width, background.height,
               opaquePixel(settings.colour));
    return background;
}

/// A picture read from a file: straight-alpha pixels 0xAARRGGBB, rows top-down.
struct FilePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

FilePicture readImageFile(const wxString& path) {
    tavo::P<freeimage::IFreeImageReader> reader = freeimage::createFreeImageReader(path.ToStdWstring());
    reader->load();
    FilePicture picture{reader->getWidth(), reader->getHeight(), {}};
    // The size comes from the file: one the frames could not hold is refused before anything is allocated.
    if (picture.width <= 0 || picture.height <= 0 ||
        static_cast<double>(picture.width) * picture.height > maxImagePixels)
        throw std::bad_alloc();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    reader->copyTo(reinterpret_cast<unsigned char*>(picture.pixels.data()), picture.width * 4);
    reader->unload();
    return picture;
}

/// Rows [first, last) of the picture as a straight-alpha toolkit image.
wxImage pictureRows(const FilePicture& picture, int first, int last) {
    // The toolkit reports a failed allocation only by an image that is not valid.
    wxImage image(picture.width, last - first, false);
    if (image.IsOk())
        image.InitAlpha();
    unsigned char* rgb = image.IsOk() ? image.GetData() : nullptr;
    unsigned char* alpha = image.IsOk() && image.HasAlpha() ? image.GetAlpha() : nullptr;
    if (!rgb || !alpha)
        throw std::bad_alloc();
    const std::size_t begin = static_cast<std::size_t>(first) * static_cast<std::size_t>(picture.width);
    const std::size_t count = static_cast<std::size_t>(last - first) * static_cast<std::size_t>(picture.width);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t pixel = picture.pixels[begin + i];
        rgb[3 * i] = static_cast<unsigned char>(pixel >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(pixel >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(pixel);
        alpha[i] = static_cast<unsigned char>(pixel >> 24);
    }
    return image;
}

/// The image fills the frame's width, centred: cut at the top and bottom, or between black bands. Only the rows
/// that the frame shows are scaled, so the memory follows the frame however far the picture is enlarged.
std::optional<PixelImage> imageBackground(const BackgroundSettings& settings, std::string& problem) {
    try {
        FilePicture picture = readImageFile(settings.imagePath);
        const PicturePlacement place = placePicture({picture.width, picture.height}, settings.width, settings.height);
        wxImage cut = pictureRows(picture, place.firstRow, place.lastRow);
        std::vector<std::uint32_t>().swap(picture.pixels);
        // Enlarged so far that the filter's margin alone would take more rows than the frame, the cut is scaled
        // across only and its rows stretched to the frame's.
        const bool stretchRows = static_cast<double>(place.cutHeight) > 2.0 * settings.height + 4.0 * filterMargin;
        cut.Rescale(place.shownWidth, stretchRows ? cut.GetHeight() : place.cutHeight, wxIMAGE_QUALITY_HIGH);
        if (!cut.IsOk() || !cut.GetData())
            throw std::bad_alloc();
        PixelImage background;
        background.resize(settings.width, settings.height);
        fillPixels(background.top(), background.stride(), background.width, background.height, opaqueBlack);
        const std::size_t width = static_cast<std::size_t>(cut.GetWidth());
        const unsigned char* alpha = cut.HasAlpha() ? cut.GetAlpha() : nullptr;
        if (stretchRows) {
            const double scale = static_cast<double>(place.shownHeight) / picture.height;
            const long long first = std::max(0LL, place.y);
            const long long last = std::min<long long>(settings.height, place.y + place.shownHeight);
            std::vector<unsigned char> rgb(3 * width), rowAlpha(width);
            for (long long y = first; y < last; ++y) {
                const double at = (static_cast<double>(y - place.y) + 0.5) / scale - 0.5 - place.firstRow;
                const double upper = std::clamp(std::floor(at), 0.0, cut.GetHeight() - 1.0);
                const auto above = static_cast<std::size_t>(upper);
                const std::size_t below = std::min(above + 1, static_cast<std::size_t>(cut.GetHeight() - 1));
                const double weight = std::clamp(at - upper, 0.0, 1.0);
                auto mix = [weight](unsigned char a, unsigned char b) {
                    return static_cast<unsigned char>(std::lround(a + (b - a) * weight));
                };
                for (std::size_t i = 0; i < 3 * width; ++i)
                    rgb[i] = mix(cut.GetData()[3 * width * above + i], cut.GetData()[3 * width * below + i]);
                for (std::size_t i = 0; alpha && i < width; ++i)
                    rowAlpha[i] = mix(alpha[width * above + i], alpha[width * below + i]);
                opaqueFromStraight(background.row(static_cast<int>(y)) + place.x, rgb.data(),
                                   alpha ? rowAlpha.data() : nullptr, width);
            }
        } else {
            const int first = std::max(0, -place.cutY);
            const int last = std::min(place.cutHeight, settings.height - place.cutY);
            for (int y = first; y < last; ++y)
                opaqueFromStraight(background.row(place.cutY + y) + place.x, cut.GetData() + 3 * width * y,
                                   alpha ? alpha + width * y : nullptr, width);
        }
        background.ink.fillOpaque(background.width, background.height);
        return background;
    } catch (const freeimage::CError& error) {
        problem = std::string("background picture left out: ") + error.getMessage();
    } catch (const std::bad_alloc&) {
        problem = "background picture left out: it does not fit in memory at the frame's size";
    } catch (const std::exception& error) {
        problem = std::string("background picture left out: ") + error.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<PixelImage> makeBackground(const BackgroundSettings& settings, std::string* problem) {
    std::string ignored;
    std::string& why = problem ? *problem : ignored;
    try {
        if (settings.type == backgroundType::gradient)
            return gradientBackground(settings, why);
        if (settings.type == backgroundType::singleColour)
            return singleColourBackground(settings);
        if (settings.type == backgroundType::image)
            return imageBackground(settings, why);
    } catch (const std::bad_alloc&) {
        // A background too large for the memory left is no background, not a failure of the filter.
        why = "background left out: it does not fit in memory at the frame's size";
    }
    return std::nullopt;
}

wxImage loadTintedGradient(const wxString& fileName, const wxColour& colour, std::string* problem) {
    // Its content decides what it is, whatever its name says.
    graphics::LoadedPicture picture = graphics::loadPictureFile(fileName, graphics::PictureRoad::gradient);
    const wxImage& source = picture.image;
    if (!picture.ok() || !source.GetData()) {
        if (problem)
            *problem = "gradient left out: " + picture.problem;
        return wxImage();
    }
    std::uint32_t tint = opaquePixel(colour);
    wxImage tinted(source.GetWidth(), source.GetHeight(), true);
    if (!tinted.IsOk() || !tinted.GetData())
        return wxImage();
    tintGreyRamp(source.GetData(), tinted.GetData(),
                 static_cast<std::size_t>(source.GetWidth()) * static_cast<std::size_t>(source.GetHeight()),
                 static_cast<std::uint8_t>(tint >> 16), static_cast<std::uint8_t>(tint >> 8),
                 static_cast<std::uint8_t>(tint));
    return tinted;
}

namespace {

/// A size in doubles: a picture enlarged to the frame's width may be far more rows high than an int counts.
struct Extent {
    double width = 0.0;
    double height = 0.0;
};

Extent boxExtent(const wxSize& image, int frameWidth) {
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return {};
    double scale = static_cast<double>(frameWidth) / image.GetWidth();
    return {std::trunc(image.GetWidth() * scale), std::trunc(image.GetHeight() * scale)};
}

Extent fittedExtent(const wxSize& image, const Extent& box) {
    double aspect = static_cast<double>(image.GetWidth()) / image.GetHeight();
    if (box.width / aspect > box.height)
        return {std::trunc(box.height * aspect + 0.5), std::trunc(box.height + 0.5)};
    return {std::trunc(box.width + 0.5), std::trunc(box.width / aspect + 0.5)};
}

/// The extent as a toolkit size, each side held within what an int counts.
wxSize clampedSize(const Extent& extent) {
    constexpr double most = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp(extent.width, -most, most)),
            static_cast<int>(std::clamp(extent.height, -most, most))};
}

} // namespace

wxSize fittedSize(const wxSize& image, const wxSize& box) {
    return clampedSize(
        fittedExtent(image, {static_cast<double>(box.GetWidth()), static_cast<double>(box.GetHeight())}));
}

void fitImageIntoBox(wxImage& image, const wxSize& box) {
    wxSize size = fittedSize(image.GetSize(), box);
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0 ||
        static_cast<double>(size.GetWidth()) * size.GetHeight() > maxImagePixels) {
        image = wxImage();
        return;
    }
    image.Rescale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_HIGH);
}

wxSize imageBox(const wxSize& image, int frameWidth) {
    return clampedSize(boxExtent(image, frameWidth));
}

PicturePlacement placePicture(const wxSize& picture, int frameWidth, int frameHeight) {
    PicturePlacement place;
    Extent shown = fittedExtent(picture, boxExtent(picture, frameWidth));
    // A picture so wide that it rounds to no height still shows as one row across the frame.
    if (shown.height < 1.0)
        shown = {boxExtent(picture, frameWidth).width, 1.0};
    place.shownWidth = static_cast<int>(std::clamp(shown.width, 1.0, static_cast<double>(std::max(frameWidth, 1))));
    place.shownHeight = static_cast<long long>(shown.height);
    place.x = (frameWidth - place.shownWidth) / 2;
    place.y = (frameHeight - place.shownHeight) / 2;
    // The shown rows that fall in the frame, and the picture's rows under them with a margin for the filter.
    const double scale = shown.height / picture.GetHeight();
    const long long top = std::max(0LL, -place.y);
    const long long bottom = std::min(place.shownHeight, frameHeight - place.y);
    place.firstRow =
        static_cast<int>(std::clamp(std::floor(top / scale) - filterMargin, 0.0, picture.GetHeight() - 1.0));
    place.lastRow = static_cast<int>(std::clamp(std::ceil(bottom / scale) + filterMargin, place.firstRow + 1.0,
                                                static_cast<double>(picture.GetHeight())));
    const long long cutTop = std::llround(place.firstRow * scale);
    const long long cutBottom = std::llround(place.lastRow * scale);
    place.cutHeight = static_cast<int>(std::max(cutBottom - cutTop, 1LL));
    place.cutY = static_cast<int>(place.y + cutTop);
    return place;
}

std::uint32_t opaquePixel(const wxColour& colour) {
    if (!colour.IsOk())
        return opaqueBlack;
    return opaqueBlack | (static_cast<std::uint32_t>(colour.Red()) << 16) |
           (static_cast<std::uint32_t>(colour.Green()) << 8) | colour.Blue();
}

} // namespace rollcast
