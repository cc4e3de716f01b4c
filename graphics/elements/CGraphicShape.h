#pragma once
#include "graphics/document/CGraphicElement.h"
#include "graphics/elements/CFreeForm.h"
#include "graphics/xml/CGradient.h"
#include <wx/brush.h>
#include <wx/pen.h>

namespace graphics {

/// A filled figure drawn anti-aliased and turned and mirrored about its centre: a rectangle, a rounded
/// rectangle, an ellipse or the outline of a free form, filled with its brush or a horizontal gradient.
class CGraphicShape : public CGraphicElement {
public:
    enum ShapeType : int { Rectangle = 0, RoundedRectangle = 1, Ellipse = 2, FreeForm = 3 };

    CGraphicShape();
    static tavo::P<CGraphicShape> create() { return tavo::makeP<CGraphicShape>(); }

    /// The name, else the free form's name for a free-form shape, else the name of the shape type.
    wxString getDisplayName() const override;
    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicShape>(); }
    /// Shares the other shape's free form.
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Shape; }
    wxString getCustomTypeName() const override { return wxString(); }
    /// An unknown shape type read makes readXml raise CWXError.
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    const wxPen& getPen() const { return pen_; }
    void setPen(const wxPen& pen) { pen_ = pen; }
    const wxBrush& getBrush() const { return brush_; }
    void setBrush(const wxBrush& brush) { brush_ = brush; }
    /// While its ok flag is set the gradient fills the shape in place of the brush.
    const CGradient& getGradient() const { return gradient_; }
    void setGradient(const CGradient& gradient) { gradient_ = gradient; }
    int getShapeType() const { return shapeType_; }
    /// A type outside 0..3, which no document can hold, raises CWXError and leaves the shape as it was.
    void setShapeType(int type);
    /// The outline's width in millimetres; 0 draws with the pen's own width. Not stored in documents.
    double getPenWidth() const { return penWidth_; }
    void setPenWidth(double millimetres) { penWidth_ = millimetres; }
    /// In document units.
    double getCornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    const tavo::P<CFreeForm>& getFreeForm() const { return freeForm_; }
    void setFreeForm(const tavo::P<CFreeForm>& form) { freeForm_ = form; }

    /// The corner radius in device pixels: the radius scaled by the mean of the two scales, at most half the
    /// shorter side, never below 0.
    static double deviceCornerRadius(double radius, const CMatrix4& matrix, const CDoubleRect& deviceRect);

private:
    wxPen pen_;
    wxBrush brush_;
    CGradient gradient_;
    int shapeType_ = Rectangle;
    double penWidth_ = 0.0;
    double cornerRadius_ = 5.0;
    tavo::P<CFreeForm> freeForm_;
};

/// The XML name of a shape type; any other value raises CWXError.
wxString ShapeTypeToXml(int type);
/// The shape type whose XML name matches without regard to case; no match raises CWXError.
int ShapeTypeFromXml(const wxString& name);
wxString shapeTypeDisplayName(int type);

} // namespace graphics
