#include "graphics/drawing/PartialTextExtents.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/math.h>

#include <windows.h>

#include <gdiplus.h>

namespace graphics {

namespace {

// The stored form of a region: size, checksum, magic number, count of combinations, then the tree of
// elements in prefix order.
constexpr std::size_t headerBytes = 4 * sizeof(std::uint32_t);
constexpr std::uint32_t rectangleElement = 0x10000000;
constexpr std::uint32_t emptyElement = 0x10000002;
constexpr std::uint32_t unionElement = 2; // CombineModeUnion
constexpr int deepestTree = 64;
/// The toolkit measures this many ranges in one call.
constexpr std::size_t rangesPerCall = 32;
constexpr float layoutSide = 100000.0f;

class RegionReader {
public:
    RegionReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    /// Reads one element; false when it is not a union of rectangles or the data ends early.
    bool element(std::optional<RegionBox>& box, int depth) {
        std::uint32_t type = 0;
        if (depth > deepestTree || !read(type))
            return false;
        switch (type) {
        case emptyElement:
            return true;
        case rectangleElement: {
            float x = 0, y = 0, width = 0, height = 0;
            if (!read(x) || !read(y) || !read(width) || !read(height))
                return false;
            if (width <= 0 || height <= 0) // GDI+ keeps such a rectangle, which covers nothing
                return true;
            const RegionBox rectangle{x, y, x + width, y + height};
            if (!box)
                box = rectangle;
            else
                box = RegionBox{std::min(box->left, rectangle.left), std::min(box->top, rectangle.top),
                                std::max(box->right, rectangle.right), std::max(box->bottom, rectangle.bottom)};
            return true;
        }
        case unionElement:
            return element(box, depth + 1) && element(box, depth + 1);
        default:
            return false;
        }
    }

    bool atEnd() const { return at_ == size_; }
    void skip(std::size_t bytes) { at_ = std::min(size_, at_ + bytes); }

private:
    template <class T>
    bool read(T& value) {
        if (size_ - at_ < sizeof(T))
            return false;
        std::memcpy(&value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// The box of a region: from its stored rectangles where it is made of them, else as GDI+ gives it.
Gdiplus::RectF boundsOf(Gdiplus::Region& region, Gdiplus::Graphics& graphics, std::vector<std::uint8_t>& scratch) {
    const UINT size = region.GetDataSize();
    if (size >= headerBytes && size <= (1u << 20)) {
        scratch.resize(size);
        UINT filled = 0;
        if (region.GetData(scratch.data(), size, &filled) == Gdiplus::Ok && filled <= size) {
            if (std::optional<RegionBox> box = unionOfRectangles(scratch.data(), filled); box)
                return Gdiplus::RectF(box->left, box->top, box->right - box->left, box->bottom - box->top);
        }
    }
    Gdiplus::RectF bounds;
    region.GetBounds(&bounds, &graphics);
    return bounds;
}

/// The GDI+ font that the toolkit's context makes of a font (its face, size at the context's resolution
/// and style).
std::unique_ptr<Gdiplus::Font> gdiplusFont(wxGraphicsContext& gc, const wxFont& font) {
    int style = Gdiplus::FontStyleRegular;
    if (font.GetStyle() == wxFONTSTYLE_ITALIC)
        style |= Gdiplus::FontStyleItalic;
    if (font.GetUnderlined())
        style |= Gdiplus::FontStyleUnderline;
    if (font.GetStrikethrough())
        style |= Gdiplus::FontStyleStrikeout;
    if (font.GetWeight() == wxFONTWEIGHT_BOLD)
        style |= Gdiplus::FontStyleBold;
    wxDouble dpiX = 0, dpiY = 0;
    gc.GetDPI(&dpiX, &dpiY);
    const Gdiplus::REAL size = !dpiY ? Gdiplus::REAL(font.GetPixelSize().GetHeight())
                                     : Gdiplus::REAL(font.GetFractionalPointSize() * dpiY / 72);
    auto result = std::make_unique<Gdiplus::Font>(font.GetFaceName().wc_str(), size, style, Gdiplus::UnitPixel);
    if (result->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return result;
}

} // namespace

std::optional<RegionBox> unionOfRectangles(const std::uint8_t* data, std::size_t size) {
    if (!data || size < headerBytes)
        return std::nullopt;
    RegionReader reader(data, size);
    reader.skip(headerBytes);
    std::optional<RegionBox> box;
    if (!reader.element(box, 0) || !reader.atEnd())
        return std::nullopt;
    return box ? box : RegionBox{};
}

bool measurePartialExtents(wxGraphicsContext& gc, const wxFont& font, const wxString& text, wxArrayInt& widths) {
    auto* graphics = static_cast<Gdiplus::Graphics*>(gc.GetNativeContext());
    if (!graphics || !font.IsOk() || gc.GetRenderer() != wxGraphicsRenderer::GetGDIPlusRenderer())
        return false;
    const std::unique_ptr<Gdiplus::Font> gdiFont = gdiplusFont(gc, font);
    if (!gdiFont)
        return false;
    const wxWCharBuffer wide = text.wc_str();
    const std::size_t length = std::wcslen(wide);
    if (length != text.length())
        return false;
    widths.Clear();
    widths.Add(0, length);
    // The toolkit's text format for drawing and measuring.
    Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    const Gdiplus::RectF layout(0, 0, layoutSide, layoutSide);
    Gdiplus::CharacterRange ranges[rangesPerCall];
    Gdiplus::Region regions[rangesPerCall];
    std::vector<std::uint8_t> scratch;
    for (std::size_t start = 0; start < length; start += rangesPerCall) {
        const std::size_t span = std::min(rangesPerCall, length - start);
        for (std::size_t i = 0; i < span; ++i)
            ranges[i] = Gdiplus::CharacterRange(0, static_cast<INT>(start + i + 1));
        format.SetMeasurableCharacterRanges(static_cast<INT>(span), ranges);
        graphics->MeasureCharacterRanges(wide, -1, gdiFont.get(), layout, &format, static_cast<INT>(span), regions);
        for (std::size_t i = 0; i < span; ++i)
            widths[start + i] = wxRound(boundsOf(regions[i], *graphics, scratch).Width);
    }
    return true;
}

} // namespace graphics
