/*
 * Turns picture bytes, from memory or from a file, into a wxImage or a reason why there is none. A
 * file is read whole first; the bytes then pass inspectPicture, and the verdict's format picks the
 * decoder: the module's own for BMP, a registered wxImage handler for the rest. Failures travel as
 * text in LoadedPicture::problem, while ok() looks at the image alone. PNG, JPEG and GIF need
 * their handlers in place beforehand, which registerPictureHandlers sees to.
 */
#include "graphics/imagefile/PictureLoading.h"
#include "graphics/imagefile/BmpDecoder.h"

#include <wx/ffile.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace graphics {

std::optional<std::vector<std::uint8_t>> readPictureFile(const wxString& path, std::string& problem) {
    // Keeps the toolkit's own error messages out of the log; the caller gets `problem` instead.
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb")) {
        problem = "the file cannot be opened";
        return std::nullopt;
    }
    const wxFileOffset length = file.Length();
    // A failed Length is negative, so this test comes before the cast to unsigned, which would
    // turn -1 into a huge size.
    if (length < 0) {
        problem = "the file's length cannot be read";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(length) > maxPictureBytes) {
        problem = "the file is larger than " + std::to_string(maxPictureBytes >> 20) + " MB";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    // An empty file skips the read and yields an empty vector, not nullopt.
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        problem = "the file cannot be read";
        return std::nullopt;
    }
    return bytes;
}

wxBitmapType toolkitType(PictureFormat format) {
    switch (format) {
    case PictureFormat::png:
        return wxBITMAP_TYPE_PNG;
    case PictureFormat::jpeg:
        return wxBITMAP_TYPE_JPEG;
    case PictureFormat::gif:
        return wxBITMAP_TYPE_GIF;
    case PictureFormat::bmp:
        return wxBITMAP_TYPE_BMP;
    default:
        return wxBITMAP_TYPE_INVALID;
    }
}

// Expects pixels as 0xAARRGGBB and no more of them than width * height, since the loop runs to
// pixels.size(). For example 0x80FF4000 gives alpha 128, red 255, green 64 and blue 0.
wxImage toolkitImage(const DecodedPixels& decoded) {
    wxImage image(decoded.width, decoded.height, false);
    if (!image.IsOk() || !image.GetData())
        return wxImage();
    if (decoded.hasAlpha) {
        image.InitAlpha();
        if (!image.HasAlpha())
            return wxImage();
    }
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = decoded.hasAlpha ? image.GetAlpha() : nullptr;
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
        const std::uint32_t pixel = decoded.pixels[i];
        rgb[3 * i] = static_cast<unsigned char>(pixel >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(pixel >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(pixel);
        if (alpha)
            alpha[i] = static_cast<unsigned char>(pixel >> 24);
    }
    return image;
}

LoadedPicture decodePicture(std::span<const std::uint8_t> bytes, PictureRoad road, double maxPixels) {
    LoadedPicture result;
    const PictureVerdict verdict = inspectPicture(bytes, road, maxPixels);
    if (!verdict.admitted()) {
        result.problem = verdict.refusal;
        return result;
    }
    try {
        if (verdict.format == PictureFormat::bmp) {
            std::string why;
            // Without a layout the image stays invalid, and the check at the end sets the problem.
            if (std::optional<BmpLayout> layout = readBmpLayout(bytes, why))
                result.image = toolkitImage(decodeBmp(bytes, *layout));
        } else {
            const wxBitmapType type = toolkitType(verdict.format);
            if (!wxImage::FindHandler(type)) {
                result.problem = std::string("no ") + pictureFormatName(verdict.format) + " decoder is registered";
                return result;
            }
            wxLogNull quiet;
            const std::vector<std::uint8_t> input = decoderInput(bytes, verdict);
            // The stream reads `input` in place, so `input` must outlive it.
            wxMemoryInputStream stream(input.data(), input.size());
            result.image.LoadFile(stream, type);
        }
    } catch (const std::bad_alloc&) {
        // Drops a half-made image, so that running out of memory is reported like any other failed
        // decoding.
        result.image = wxImage();
    }
    if (!result.ok())
        result.problem = std::string(pictureFormatName(verdict.format)) + " picture could not be decoded";
    return result;
}

LoadedPicture loadPictureFile(const wxString& path, PictureRoad road) {
    LoadedPicture result;
    // On success this replaces the whole result, `problem` included.
    if (std::optional<std::vector<std::uint8_t>> bytes = readPictureFile(path, result.problem))
        result = decodePicture(*bytes, road);
    if (!result.ok())
        result.problem = std::string(path.utf8_str()) + ": " + result.problem;
    return result;
}

void registerPictureHandlers() {
    // wxImage owns an added handler; the test keeps a repeated call from adding a second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
}

} // namespace graphics
