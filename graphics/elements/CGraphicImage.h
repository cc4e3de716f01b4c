#pragma once
#include "graphics/document/CGraphicElement.h"
#include "graphics/elements/TResourceBuffer.h"
#include "graphics/xml/CScaleMargins.h"
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/bitmap.h>
#include <wx/filename.h>

namespace graphics {

/// A picture in the element's rectangle: stretched, nine-sliced by its scale margins, or at its own size,
/// turned and mirrored as the element is. The scaled, sliced and greyed picture is prepared once per size and
/// paint-context mode and flag, and reused.
class CGraphicImage : public CGraphicElement {
public:
    CGraphicImage();
    ~CGraphicImage() override;
    static tavo::P<CGraphicImage> create() { return tavo::makeP<CGraphicImage>(); }

    void setRotation(double degrees) override;
    void setFlag(int index, bool value) override;
    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    bool isEmpty() const override { return picture_ == nullptr; }
    wxString getHint() const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicImage>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Image; }
    wxString getCustomTypeName() const override { return wxString(); }
    void setColoured(bool coloured) override;
    /// Drops the picture and its file name; prepared pictures stay.
    void clearContent() override;

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    /// A new picture, written as PNG from then on.
    void setBitmap(const wxBitmap& bitmap);
    const wxBitmap* getBitmap() const { return picture_.get(); }
    wxFileName getFileName() const { return fileName_; }
    const CScaleMargins& getMargins() const { return margins_; }
    void setMargins(const CScaleMargins& margins) { margins_ = margins; }
    bool isNoScale() const { return noScale_; }
    void setNoScale(bool noScale) { noScale_ = noScale; }
    const TResourceBuffer<wxBitmap, bool>& getPrepared() const { return prepared_; }

private:
    void dropPrepared();
    const wxBitmap* preparedFor(const CPaintContext& context, int width, int height);
    const wxBitmap* prepareBitmap(int mode, bool flag, int width, int height);
    void drawTransformed(const wxBitmap& bitmap, const CDoublePoint& centre, const CDoubleRect& rect,
                         CPaintContext& context);
    void drawDecoration(CPaintContext& context, const CDoubleRect& bbox, const class CPolyline& outline);

    std::unique_ptr<wxBitmap> picture_;
    /// The bytes the picture was read in, written back as they are; empty for a picture set or read from a file.
    std::vector<std::uint8_t> encoded_;
    TResourceBuffer<wxBitmap, bool> prepared_;
    wxFileName fileName_;
    CScaleMargins margins_;
    bool noScale_ = false;
};

} // namespace graphics
