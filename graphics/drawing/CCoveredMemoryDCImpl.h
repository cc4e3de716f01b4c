#pragma once
#include <memory>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/msw/dcmemory.h>

namespace graphics {

/// A scratch surface that outlives the DCs drawing on it: while one is in use on a thread (CCoverageScratch::CUse),
/// the first covered DC of its size made there borrows it instead of making a surface of its own, whose every page
/// would fault on its first write. A borrower leaves it clear.
class CCoverageScratch {
public:
    CCoverageScratch();
    ~CCoverageScratch();
    CCoverageScratch(const CCoverageScratch&) = delete;
    CCoverageScratch& operator=(const CCoverageScratch&) = delete;

    /// Offers the scratch to the covered DCs made on this thread while it lives.
    class CUse {
    public:
        explicit CUse(CCoverageScratch& scratch);
        ~CUse();
        CUse(const CUse&) = delete;
        CUse& operator=(const CUse&) = delete;

    private:
        CCoverageScratch* previous_;
    };

private:
    friend class CCoveredMemoryDCImpl;
    struct CBitmap;
    std::unique_ptr<CBitmap> bitmap_;
    bool lent_ = false;
};

/// A memory DC's drawing that leaves a picture with alpha valid: GDI writes colours but no alpha, so each
/// drawing is made a second time, in coverage colours, on a scratch surface that takes the DC's place for
/// that moment (same transform, clipping, font and pen geometry), and the result gives the touched pixels
/// their alpha (see CCoverage). Pictures without alpha are drawn as they are.
class CCoveredMemoryDCImpl : public wxMemoryDCImpl {
public:
    /// The owner is the wxDC whose implementation this is; it need not be a wxMemoryDC.
    CCoveredMemoryDCImpl(wxDC* owner, wxBitmap& bitmap);
    ~CCoveredMemoryDCImpl() override;

    void Clear() override;
    void DoGradientFillLinear(const wxRect& rect, const wxColour& initialColour, const wxColour& destColour,
                              wxDirection direction) override;
    void DoGradientFillConcentric(const wxRect& rect, const wxColour& initialColour, const wxColour& destColour,
                                  const wxPoint& centre) override;
    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawCheckMark(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoCrossHair(wxCoord x, wxCoord y) override;
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc, wxCoord ysrc,
                wxRasterOperationMode rop = wxCOPY, bool useMask = false, wxCoord xsrcMask = wxDefaultCoord,
                wxCoord ysrcMask = wxDefaultCoord) override;
    bool DoStretchBlit(wxCoord xdest, wxCoord ydest, wxCoord dstWidth, wxCoord dstHeight, wxDC* source, wxCoord xsrc,
                       wxCoord ysrc, wxCoord srcWidth, wxCoord srcHeight, wxRasterOperationMode rop = wxCOPY,
                       bool useMask = false, wxCoord xsrcMask = wxDefaultCoord,
                       wxCoord ysrcMask = wxDefaultCoord) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;
    void DoDrawPolyPolygon(int n, const int count[], const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                           wxPolygonFillMode fillStyle) override;
#if wxUSE_SPLINES
    void DoDrawSpline(const wxPointList* points) override;
#endif
    void DoSelect(const wxBitmap& bitmap) override;

private:
    class CSurface;

    /// Runs `draw` on the picture and `cover` on the scratch surface in coverage colours, then gives the
    /// touched pixels their alpha. Nested calls (a drawing made of other drawings) just draw.
    template <class Draw, class Cover>
    void covered(Draw draw, Cover cover);
    template <class Draw>
    void covered(Draw draw) {
        covered(draw, draw);
    }
    /// How a picture without alpha covers: its mask when one is used, else its whole rectangle.
    void coverPicture(const wxBitmap& bitmap, wxCoord x, wxCoord y, wxCoord width, wxCoord height, bool useMask);

    /// The coverage pen or brush used last: drawings whose tools cover alike select the same toolkit object.
    template <class Tool>
    struct TCoverTool {
        Tool cover;
        const Tool& of(const Tool& tool, Tool (*make)(const Tool&)) {
            Tool wanted = make(tool);
            if (!(wanted == cover))
                cover = wanted;
            return cover;
        }
    };

    std::unique_ptr<CSurface> surface_;
    TCoverTool<wxPen> coverPens_;
    TCoverTool<wxBrush> coverBrushes_;
    bool drawing_ = false;
};

} // namespace graphics
