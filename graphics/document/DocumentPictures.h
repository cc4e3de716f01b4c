#pragma once
#include "graphics/imagefile/PictureGate.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class wxRichTextBuffer;

namespace graphics {

/// The pictures of one document: each decoded once however many elements name it, all of them together within
/// maxPicturePixels, every one through the picture gate. What is left out is noted with the reason.
class DocumentPictures {
public:
    /// The picture of a file; null when it is left out.
    const wxBitmap* fromFile(const wxString& path, PictureRoad road = PictureRoad::elementFile);
    /// The picture of embedded bytes; null when it is left out.
    const wxBitmap* fromBytes(std::span<const std::uint8_t> bytes);
    /// Passes the buffer's pictures through the gate before the toolkit lays them out: a PNG or JPEG keeps its
    /// bytes and is marked with the type its content shows, any other admitted picture is decoded here and kept
    /// as a PNG, and a refused one is taken out of the text.
    void admitRichText(wxRichTextBuffer& buffer);

    /// Why pictures were left out, in the order met.
    const std::vector<std::string>& problems() const { return problems_; }
    /// Notes a picture left out before it reached the gate.
    void leaveOut(const std::string& what, const std::string& why);

private:
    /// The gate's verdict with the document's remaining share of the pixel bound applied; counts what it admits.
    PictureVerdict admit(std::span<const std::uint8_t> bytes, PictureRoad road);

    std::map<std::string, std::optional<wxBitmap>> decoded_;
    double pixelsUsed_ = 0;
    std::vector<std::string> problems_;
};

} // namespace graphics
