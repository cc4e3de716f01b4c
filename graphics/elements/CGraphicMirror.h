#pragma once
#include "graphics/document/CGraphicContainer.h"
#include <memory>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

class wxImage;

namespace graphics {

/// Shows a reflection of its own document: the part lying one mirror height above the mirror's box
/// on the device, flipped upside down and fading out downwards.
class CGraphicMirror : public CGraphicElement {
public:
    /// The alpha of the row nearest the mirror's top edge.
    static constexpr double topAlpha = 100.0;

    CGraphicMirror();
    static tavo::P<CGraphicMirror> create() { return tavo::makeP<CGraphicMirror>(); }

    void draw(CPaintContext& context) override;
    bool isEmpty() const override { return !document_; }
    /// Unlike copyFrom, the clone gets a copy of the document of its own.
    tavo::P<CGraphicElement> clone() const override;
    /// Shares the other mirror's document.
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Mirror; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    tavo::P<CGraphicDocument> getDocument() const { return document_; }
    void setDocument(const tavo::P<CGraphicDocument>& document) { document_ = document; }

    /// Limits each row's alpha to a level that falls from topAlpha at the top to 0 at the bottom.
    static void fadeRows(wxImage& image);
    /// The same for the rows from firstRow on of a reflection fullHeight rows high.
    static void fadeRows(wxImage& image, int firstRow, int fullHeight);
    /// The part of a reflection of the device box that lies on the DC's surface, in the reflection's pixels (the
    /// box's truncated size, its top-left drawn at the pixel that holds the box's corner); all of it for a DC without a
    /// size.
    static wxRect reflectionWindow(const wxDC& dc, const CDoubleRect& box);

    /// What the reflections drawn within one picture (or one outermost reflection) may cost together, in reflected
    /// pixels: each reflection its pixels, at least smallestReflectionCost, and elementCost for each element of its
    /// document. A reflection that would pass it is left out. About a second of drawing.
    static constexpr double reflectionBudget = 32.0 * 1024 * 1024;
    static constexpr double smallestReflectionCost = 1024;
    static constexpr double elementCost = 4096;

    class CPass;
    /// Opened around one drawing of a whole picture (a tile or a page) on this thread: every reflection drawn
    /// inside it, at any depth, takes from one reflectionBudget, and a mirror met again where it
    /// was drawn before shows what it drew. Without one each outermost reflection has a budget of its own, so a
    /// document that refers to a deep mirror many times would pay the whole budget for every reference.
    /// The documents must not change while it is open.
    class CReflectionScope {
    public:
        CReflectionScope();
        ~CReflectionScope();
        /// Whether a reflection was left out because the budget would have run out (only for the outermost scope).
        bool budgetSpent() const;
        CReflectionScope(const CReflectionScope&) = delete;
        CReflectionScope& operator=(const CReflectionScope&) = delete;

    private:
        std::unique_ptr<CPass> pass_;
    };

private:
    /// A reflection as drawn, with what it was drawn from: a mirror that several paths reach within one outermost
    /// reflection (its id repeated, or documents shared) draws it once and shows it again.
    struct Reflection {
        CMatrix4 matrix;
        wxRect window;
        int decorationMode = 0;
        bool flag = false;
        int unitMode = 0;
        double zoom = 0.0;
        wxBitmap bitmap;
    };

    void drawReflection(CPaintContext& context, const CDoubleRect& box);
    /// The window of the reflection's pixels, faded and turned upside down; an invalid bitmap when they could not
    /// be made.
    wxBitmap renderReflection(const CPaintContext& context, const CMatrix4& matrix, const wxRect& window,
                              int fullHeight);
    bool reflectionFits(const CPaintContext& context, const CMatrix4& matrix, const wxRect& window) const;

    tavo::P<CGraphicDocument> document_;
    /// Set while the reflection is drawn, so a mirror that reflects itself is drawn once.
    bool reflecting_ = false;
    /// The reflection drawn last within the current outermost one; dropped when that ends.
    std::unique_ptr<Reflection> reflection_;
};

} // namespace graphics
