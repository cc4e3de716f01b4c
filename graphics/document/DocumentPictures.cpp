#include "graphics/document/DocumentPictures.h"
#include "graphics/imagefile/PictureLoading.h"

#include <wx/filename.h>
#include <wx/richtext/richtextbuffer.h>

#include <algorithm>

namespace graphics {
namespace {

/// The key of embedded bytes: their length and a 64-bit FNV-1a hash.
std::string bytesKey(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return "bytes:" + std::to_string(bytes.size()) + ":" + std::to_string(hash);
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
    const std::string key = "file:" + std::string(wxFileName(path).GetFullPath().Lower().utf8_str());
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
            if (!kept)
                verdict.refusal = picture.ok() ? "it could not be kept as PNG" : picture.problem;
        }
        if (!kept) {
            leaveOut("picture in rich text", verdict.refusal);
            parent->RemoveChild(image, true);
        }
    }
    if (!images.empty())
        buffer.Invalidate(wxRICHTEXT_ALL);
}

} // namespace graphics
