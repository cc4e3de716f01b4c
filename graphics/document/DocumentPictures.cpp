#include "graphics/document/DocumentPictures.h"
#include "graphics/imagefile/PictureLoading.h"

#include <wx/filename.h>
#include <wx/richtext/richtextbuffer.h>

#include <algorithm>
#include <limits>
#include <memory>

#include <windows.h>

namespace graphics {
namespace {

/// The key of embedded bytes: their length and a 64-bit FNV-1a hash.
std::string bytesKey(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return "bytes:" + std::to_string(bytes.size()) + ":" + std::to_string(hash);
}

/// The key of a file: its volume and its index there, which every name of the file shares (dots and the way back,
/// cases, short names, links); its full path in lower case when the system does not tell.
std::string fileKey(const wxString& path) {
    const std::unique_ptr<void, decltype(&::CloseHandle)> file(
        ::CreateFileW(path.wc_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr),
        &::CloseHandle);
    BY_HANDLE_FILE_INFORMATION information{};
    if (file.get() != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file.get(), &information))
        return "file:" + std::to_string(information.dwVolumeSerialNumber) + ":" +
               std::to_string(information.nFileIndexHigh) + ":" + std::to_string(information.nFileIndexLow);
    return "path:" + std::string(wxFileName(path).GetFullPath().Lower().utf8_str());
}

void collectImages(wxRichTextCompositeObject& parent,
                   std::vector<std::pair<wxRichTextCompositeObject*, wxRichTextImage*>>& images) {
    for (wxRichTextObject* child : parent.GetChildren()) {
        if (auto* image = wxDynamicCast(child, wxRichTextImage))
            images.emplace_back(&parent, image);
        else if (auto* composite = wxDynamicCast(child, wxRichTextCompositeObject))
            collectImages(*composite, images);
    }
}

/// The most pixels that a size of a picture's box can come to: the toolkit converts the lengths at the drawing's
/// resolution (taken here at 600 dots per inch or less), and a share of the parent's size is not known here.
double mostPixels(const wxTextAttrDimension& length) {
    constexpr double dotsPerInch = 600;
    const double value = length.GetValue();
    switch (length.GetUnits()) {
    case wxTEXT_ATTR_UNITS_PIXELS:
        return value;
    case wxTEXT_ATTR_UNITS_TENTHS_MM:
        return value * dotsPerInch / 254;
    case wxTEXT_ATTR_UNITS_POINTS:
        return value * dotsPerInch / 72;
    case wxTEXT_ATTR_UNITS_HUNDREDTHS_POINT:
        return value / 100 * dotsPerInch / 72;
    default:
        return std::numeric_limits<double>::infinity();
    }
}

bool sizeIsSet(const wxTextAttrDimension& length) {
    return length.IsValid() && length.GetValue() > 0;
}

/// The largest size at which the toolkit may show a picture of width x height whose box asks for a width or a
/// height: it scales the picture to that length and keeps its aspect (the largest sizes only make it smaller).
std::pair<double, double> largestShownSize(int width, int height, const wxTextBoxAttr& box) {
    double shownWidth = width, shownHeight = height;
    if (sizeIsSet(box.GetWidth())) {
        shownWidth = mostPixels(box.GetWidth());
        shownHeight = height * shownWidth / width;
    }
    if (sizeIsSet(box.GetHeight())) {
        shownHeight = mostPixels(box.GetHeight());
        shownWidth = width * shownHeight / height;
    }
    return {shownWidth, shownHeight};
}

} // namespace

void DocumentPictures::leaveOut(const std::string& what, const std::string& why) {
    problems_.push_back(what + " left out: " + why);
}

PictureVerdict DocumentPictures::admit(std::span<const std::uint8_t> bytes, PictureRoad road) {
    // The toolkit lays out a picture in rich text at its own size, in bitmaps of its own.
    PictureVerdict verdict =
        inspectPicture(bytes, road, road == PictureRoad::richText ? maxRichTextPixels : maxPicturePixels);
    if (verdict.admitted() && road == PictureRoad::richText &&
        std::max(verdict.width, verdict.height) > maxRichTextSide)
        verdict.refusal =
            "a picture in rich text may be at most " + std::to_string(maxRichTextSide) + " pixels wide and high";
    if (verdict.admitted() && pixelsUsed_ + verdict.pixels() > maxPicturePixels)
        verdict.refusal = "with the document's other pictures it passes " +
                          std::to_string(static_cast<long long>(maxPicturePixels)) + " pixels";
    if (verdict.admitted())
        pixelsUsed_ += verdict.pixels();
    return verdict;
}

const wxBitmap* DocumentPictures::fromFile(const wxString& path, PictureRoad road) {
    const std::string key = fileKey(path);
    if (auto known = decoded_.find(key); known != decoded_.end())
        return known->second ? &*known->second : nullptr;
    std::optional<wxBitmap>& slot = decoded_[key];
    const std::string what = "picture " + std::string(path.utf8_str());
    std::string problem;
    std::optional<std::vector<std::uint8_t>> bytes = readPictureFile(path, problem);
    if (!bytes) {
        leaveOut(what, problem);
        return nullptr;
    }
    PictureVerdict verdict = admit(*bytes, road);
    LoadedPicture picture;
    if (verdict.admitted())
        picture = decodePicture(*bytes, road);
    else
        picture.problem = verdict.refusal;
    if (!picture.ok()) {
        leaveOut(what, picture.problem);
        return nullptr;
    }
    slot.emplace(picture.image, -1);
    return &*slot;
}

const wxBitmap* DocumentPictures::fromBytes(std::span<const std::uint8_t> bytes) {
    const std::string key = bytesKey(bytes);
    if (auto known = decoded_.find(key); known != decoded_.end())
        return known->second ? &*known->second : nullptr;
    std::optional<wxBitmap>& slot = decoded_[key];
    PictureVerdict verdict = admit(bytes, PictureRoad::attachment);
    LoadedPicture picture;
    if (verdict.admitted())
        picture = decodePicture(bytes, PictureRoad::attachment);
    else
        picture.problem = verdict.refusal;
    if (!picture.ok()) {
        leaveOut("embedded picture", picture.problem);
        return nullptr;
    }
    slot.emplace(picture.image, -1);
    return &*slot;
}

void DocumentPictures::admitRichText(wxRichTextBuffer& buffer) {
    std::vector<std::pair<wxRichTextCompositeObject*, wxRichTextImage*>> images;
    collectImages(buffer, images);
    for (auto [parent, image] : images) {
        wxRichTextImageBlock& block = image->GetImageBlock();
        const std::span<const std::uint8_t> bytes(block.GetData(), block.GetData() ? block.GetDataSize() : 0);
        PictureVerdict verdict = admit(bytes, PictureRoad::richText);
        bool kept = verdict.admitted();
        if (kept && (verdict.format == PictureFormat::png || verdict.format == PictureFormat::jpeg)) {
            block.SetImageType(toolkitType(verdict.format));
        } else if (kept) {
            LoadedPicture picture = decodePicture(bytes, PictureRoad::richText);
            kept = picture.ok() && block.MakeImageBlockDefaultQuality(picture.image, wxBITMAP_TYPE_PNG);
            if (kept) {
                verdict.width = picture.image.GetWidth();
                verdict.height = picture.image.GetHeight();
            }
            if (!kept)
                verdict.refusal = picture.ok() ? "it could not be kept as PNG" : picture.problem;
        }
        if (!kept) {
            leaveOut("picture in rich text", verdict.refusal);
            parent->RemoveChild(image, true);
            continue;
        }
        // The toolkit scales the picture to the size its box asks for, in bitmaps of that size: a size beyond the
        // bound is dropped and the picture is shown at its own.
        wxTextBoxAttr& box = image->GetAttributes().GetTextBoxAttr();
        auto [shownWidth, shownHeight] = largestShownSize(verdict.width, verdict.height, box);
        if (std::max(shownWidth, shownHeight) > maxRichTextSide || shownWidth * shownHeight > maxRichTextPixels) {
            leaveOut("the size of a picture in rich text",
                     "it may come to more than " + std::to_string(maxRichTextSide) + " pixels on a side or " +
                         std::to_string(static_cast<long long>(maxRichTextPixels)) +
                         " pixels, so the picture is shown at its own size");
            box.GetWidth().Reset();
            box.GetHeight().Reset();
            shownWidth = verdict.width;
            shownHeight = verdict.height;
        }
        // A picture shown larger than it is takes its shown size from the document's share.
        const double grown = shownWidth * shownHeight - verdict.pixels();
        if (grown > 0 && pixelsUsed_ + grown > maxPicturePixels) {
            leaveOut("picture in rich text", "shown at the size its box asks for, with the document's other pictures "
                                             "it passes " +
                                                 std::to_string(static_cast<long long>(maxPicturePixels)) + " pixels");
            parent->RemoveChild(image, true);
        } else if (grown > 0) {
            pixelsUsed_ += grown;
        }
    }
    if (!images.empty())
        buffer.Invalidate(wxRICHTEXT_ALL);
}

} // namespace graphics
