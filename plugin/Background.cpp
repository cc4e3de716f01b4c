#include "plugin/Background.h"

#include "graphics/imagefile/CError.h"
#include "graphics/imagefile/CFreeImageReader.h"
#include "graphics/imagefile/PictureLoading.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <exception>
#include <new>
#include <vector>

namespace rollcast {
namespace {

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

/// The file's picture as a straight-alpha toolkit image.
wxImage readImageFile(const wxString& path) {
    tavo::P<freeimage::IFreeImageReader> reader = freeimage::createFreeImageReader(path.ToStdWstring());
    reader->load();
    int width = reader->getWidth();
    int height = reader->getHeight();
    // The size comes from the file: one the frames could not hold is refused before anything is allocated.
    if (width <= 0 || height <= 0 || static_cast<double>(width) * height > maxImagePixels)
        throw std::bad_alloc();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    reader->copyTo(reinterpret_cast<unsigned char*>(pixels.data()), width * 4);
    reader->unload();
    // The toolkit reports a failed allocation only by an image that is not valid.
    wxImage image(width, height, false);
    if (image.IsOk())
        image.InitAlpha();
    unsigned char* rgb = image.IsOk() ? image.GetData() : nullptr;
    unsigned char* alpha = image.IsOk() && image.HasAlpha() ? image.GetAlpha() : nullptr;
    if (!rgb || !alpha)
        throw std::bad_alloc();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t pixel = pixels[i];
        rgb[3 * i] = static_cast<unsigned char>(pixel >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(pixel >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(pixel);
        alpha[i] = static_cast<unsigned char>(pixel >> 24);
    }
    return image;
}

/// The image fills the frame's width, centred: cut at the top and bottom, or between black bands.
std::optional<PixelImage> imageBackground(const BackgroundSettings& settings, std::string& problem) {
    try {
        wxImage image = readImageFile(settings.imagePath);
        fitImageIntoBox(image, imageBox(image.GetSize(), settings.width));
        std::optional<PixelImage> picture = opaqueImage(image);
        if (!picture)
            return std::nullopt;
        PixelImage background;
        background.resize(settings.width, settings.height);
        fillPixels(background.top(), background.stride(), background.width, background.height, opaqueBlack);
        blendImage(background.target(), *picture, (settings.width - picture->width) / 2,
                   (settings.height - picture->height) / 2, opaqueAlpha);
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

// NOLINTBEGIN(bugprone-incorrect-roundings): sizes are never negative, so adding a half rounds them
wxSize fittedSize(const wxSize& image, const wxSize& box) {
    double aspect = static_cast<double>(image.GetWidth()) / image.GetHeight();
    if (box.GetWidth() / aspect > box.GetHeight())
        return {static_cast<int>(box.GetHeight() * aspect + 0.5), static_cast<int>(box.GetHeight() + 0.5)};
    return {static_cast<int>(box.GetWidth() + 0.5), static_cast<int>(box.GetWidth() / aspect + 0.5)};
}
// NOLINTEND(bugprone-incorrect-roundings)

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
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return {0, 0};
    double scale = static_cast<double>(frameWidth) / image.GetWidth();
    return {static_cast<int>(image.GetWidth() * scale), static_cast<int>(image.GetHeight() * scale)};
}

std::uint32_t opaquePixel(const wxColour& colour) {
    if (!colour.IsOk())
        return opaqueBlack;
    return opaqueBlack | (static_cast<std::uint32_t>(colour.Red()) << 16) |
           (static_cast<std::uint32_t>(colour.Green()) << 8) | colour.Blue();
}

} // namespace rollcast
