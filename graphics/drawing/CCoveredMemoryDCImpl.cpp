/*
 * Makes each GDI drawing twice on one DC, first in coverage colours with a scratch bitmap
 * selected, then for real on the picture, and afterwards sets the alpha of the touched pixels.
 * covered runs this sequence, and most drawing overrides only wrap the base class call in it.
 * CSurface holds the views of the picture's bits and of the coverage bitmap, which is its own or
 * borrowed from the scratch offered on the thread. When the selected bitmap is not a 32-bit one
 * with alpha there is no surface, and drawings go straight to the base class.
 */
#include "graphics/drawing/CCoveredMemoryDCImpl.h"
#include "graphics/drawing/AlphaCoverage.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include <wx/image.h>

#include <windows.h>

namespace graphics {

namespace {

constexpr int bytesPerPixel = 4;
constexpr unsigned char opaque = 255;

// The coverage colour of a drawing colour: red marks the touch, green carries the colour's alpha.
wxColour coverColour(const wxColour& colour) {
    // An invalid colour counts as opaque; a colour of alpha 128 becomes red 255, green 128, blue
    // 0.
    return wxColour(coverageRed, colour.IsOk() ? colour.Alpha() : opaque, 0);
}

wxPen coverPen(const wxPen& pen) {
    if (!pen.IsOk() || pen.IsTransparent())
        return pen;
    // The copy keeps width, style, caps and joins, so the coverage falls on the same pixels as the
    // real line. Changing its colour leaves the caller's pen as it was.
    wxPen result(pen);
    result.SetColour(coverColour(pen.GetColour()));
    return result;
}

wxBrush coverBrush(const wxBrush& brush) {
    if (!brush.IsOk() || brush.IsTransparent())
        return brush;
    const wxBrushStyle style = brush.GetStyle();
    if (style == wxBRUSHSTYLE_STIPPLE || style == wxBRUSHSTYLE_STIPPLE_MASK_OPAQUE) // a pattern paints every pixel
        return wxBrush(coverColour(wxColour(0, 0, 0, opaque)), wxBRUSHSTYLE_SOLID);
    // A hatched brush keeps its hatch, so that only its lines are marked in its colour.
    wxBrush result(brush);
    result.SetColour(coverColour(brush.GetColour()));
    return result;
}

// A picture of the bitmap's size in the opaque coverage colour, with the bitmap's mask.
wxBitmap coverageWithMask(const wxBitmap& bitmap) {
    // The pixels need no clearing, as SetRGB fills the whole image.
    wxImage image(bitmap.GetWidth(), bitmap.GetHeight(), false);
    image.SetRGB(wxRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()), coverageRed, opaque, 0);
    wxBitmap result(image, 24);
    // The bitmap takes ownership of its mask, so it gets a copy and not the one that belongs to
    // the source.
    if (const wxMask* mask = bitmap.GetMask())
        result.SetMask(new wxMask(*mask));
    return result;
}

// GDI does not delete a bitmap that is still selected into a DC, so it has to be selected out
// before its handle goes.
struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { ::DeleteObject(bitmap); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// Gives a reference to the pointer so that CUse can replace it. Each thread has its own, so a
// scratch is not offered to DCs on other threads.
CCoverageScratch*& currentScratch() {
    static thread_local CCoverageScratch* scratch = nullptr;
    return scratch;
}

/// A clear top-down 32-bit DIB section of the size; none when it cannot be made.
BitmapHandle clearSurface(int width, int height, PixelRows& rows) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so row 0 begins at the first byte. Rows of 32-bit
    // pixels need no padding, which makes the stride simply width * 4.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // On failure rows is left alone. A CSurface then still has no coverage rows and tries again at
    // its next drawing.
    if (!bitmap || !bits)
        return nullptr;
    rows = PixelRows{static_cast<std::uint8_t*>(bits), static_cast<std::ptrdiff_t>(width) * bytesPerPixel};
    return bitmap;
}

} // namespace

// The kept scratch bitmap with the size it was made for. The rows point into memory that the
// handle owns and are valid only as long as it is.
struct CCoverageScratch::CBitmap {
    int width = 0;
    int height = 0;
    BitmapHandle handle;
    PixelRows rows;
};

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// CBitmap.
CCoverageScratch::CCoverageScratch() = default;
CCoverageScratch::~CCoverageScratch() = default;

// Uses may nest: each remembers the scratch offered before it and puts it back at its end, so they
// must end in reverse order.
CCoverageScratch::CUse::CUse(CCoverageScratch& scratch) : previous_(currentScratch()) {
    currentScratch() = &scratch;
}

CCoverageScratch::CUse::~CUse() {
    currentScratch() = previous_;
}

/// The picture's pixels, the scratch surface of the same size and the pixels kept from before a drawing.
class CCoveredMemoryDCImpl::CSurface {
public:
    /// None when the bitmap is not a 32-bit picture with alpha.
    static std::unique_ptr<CSurface> forBitmap(const wxBitmap& bitmap) {
        if (!bitmap.IsOk() || !bitmap.HasAlpha())
            return nullptr;
        auto target = static_cast<HBITMAP>(bitmap.GetHBITMAP());
        DIBSECTION section{};
        // GetObject fills a whole DIBSECTION only for a DIB section. Other bitmaps give a smaller
        // size and have no bits that could be reached directly.
        if (::GetObjectW(target, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32 ||
            !section.dsBm.bmBits)
            return nullptr;
        auto surface = std::unique_ptr<CSurface>(new CSurface);
        surface->width_ = section.dsBm.bmWidth;
        surface->height_ = section.dsBm.bmHeight;
        auto* bits = static_cast<std::uint8_t*>(section.dsBm.bmBits);
        const std::ptrdiff_t stride = section.dsBm.bmWidthBytes;
        // With a positive height the lowest row comes first in memory, so the view starts at the
        // last stored row and steps backwards: with 3 rows of 40 bytes, row 0 is at offset 80 and
        // row 1 at 40.
        surface->pixels_ = section.dsBmih.biHeight > 0 ? PixelRows{bits + (surface->height_ - 1) * stride, -stride}
                                                       : PixelRows{bits, stride};
        return surface;
    }

    /// Runs the drawing on the scratch surface in place of the picture; gives the device rectangle it touched.
    /// The surface is made on the first drawing, so DCs that only draw through GDI+ never pay for it.
    template <class Cover>
    RECT coverPass(HDC dc, Cover cover) {
        // A null top means that no surface has been made yet. If making it fails, the empty
        // rectangle leads covered to draw without touching the alpha.
        if (!coverage_.top && !makeCoverage())
            return RECT{};
        ::GdiFlush();
        // The picture must be selected again before this method returns, as the real drawing
        // follows on the same DC.
        HGDIOBJ previous = ::SelectObject(dc, coverageBitmap());
        ::SetBoundsRect(dc, nullptr, DCB_RESET | DCB_ENABLE);
        cover();
        RECT bounds{};
        // GDI gathers the bounds of what is drawn between the two calls, which spares collect from
        // scanning the whole surface.
        const UINT state = ::GetBoundsRect(dc, &bounds, DCB_RESET);
        ::SetBoundsRect(dc, nullptr, DCB_DISABLE);
        ::SelectObject(dc, previous);
        ::GdiFlush();
        if (state != DCB_SET)
            return RECT{};
        // The bounds come in logical units; the pixels want device ones.
        POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
        ::LPtoDP(dc, corners, 2);
        constexpr int slack = 1;
        // A transform may mirror the axes, so the corners are sorted first. One pixel of slack
        // allows for rounding, and the cut to the picture keeps collect within its rows: corners
        // at -3 and 12 in a picture 10 wide give 0 to 10.
        RECT device{std::max(0L, std::min(corners[0].x, corners[1].x) - slack),
                    std::max(0L, std::min(corners[0].y, corners[1].y) - slack),
                    std::min<LONG>(width_, std::max(corners[0].x, corners[1].x) + slack),
                    std::min<LONG>(height_, std::max(corners[0].y, corners[1].y) + slack)};
        return device;
    }

    /// Notes the pixels that the coverage marks, as they are before the drawing.
    void keepBefore(const RECT& area) {
        // This also clears the coverage in the area, so the surface is ready for the next pass.
        touched_.collect(pixels_, coverage_, area.left, area.top, area.right - area.left, area.bottom - area.top);
    }

    // GDI may still hold drawing calls in its batch, so they are flushed before the bits are read
    // and written directly.
    void apply() {
        ::GdiFlush();
        touched_.apply(pixels_);
    }

    // A drawing wholly outside the picture gives a reversed rectangle, not a zero one: x from 20
    // to 30 in a width of 10 becomes left 19, right 10.
    static bool isEmpty(const RECT& area) { return area.right <= area.left || area.bottom <= area.top; }

    // Hands the scratch back so that another DC can borrow it. The scratch must therefore outlive
    // this surface.
    ~CSurface() {
        if (lentFrom_)
            lentFrom_->lent_ = false;
    }

private:
    CSurface() = default;

    bool makeCoverage() {
        // One surface at a time may borrow the scratch. A second DC made meanwhile gets a bitmap
        // of its own, since both would otherwise mix their coverage.
        if (CCoverageScratch* scratch = currentScratch(); scratch && !scratch->lent_) {
            auto& kept = scratch->bitmap_;
            if (!kept || kept->width != width_ || kept->height != height_) {
                // The old bitmap is freed first, so the two do not take memory together. If the
                // new one fails, the scratch stays empty and is not marked as lent.
                kept.reset();
                auto made = std::make_unique<CCoverageScratch::CBitmap>();
                made->handle = clearSurface(width_, height_, made->rows);
                if (!made->handle)
                    return false;
                made->width = width_;
                made->height = height_;
                kept = std::move(made);
            }
            scratch->lent_ = true;
            lentFrom_ = scratch;
            coverage_ = kept->rows;
            return true;
        }
        ownBitmap_ = clearSurface(width_, height_, coverage_);
        return ownBitmap_ != nullptr;
    }

    // The handle stays with its owner, either the scratch or this surface.
    HBITMAP coverageBitmap() const { return lentFrom_ ? lentFrom_->bitmap_->handle.get() : ownBitmap_.get(); }

    int width_ = 0;
    int height_ = 0;
    PixelRows pixels_;
    // Empty while the surface is borrowed.
    BitmapHandle ownBitmap_;
    /// The scratch whose surface this one borrows, if it does.
    CCoverageScratch* lentFrom_ = nullptr;
    // A view of the borrowed or own bitmap; its top is null until the first covered drawing.
    PixelRows coverage_;
    CCoverage touched_;
};

// The base class is built first, so its selected bitmap can be read here. An override of DoSelect
// is not reached while the base constructor runs, which is why the surface is set up in this
// initialiser as well.
CCoveredMemoryDCImpl::CCoveredMemoryDCImpl(wxDC* owner, wxBitmap& bitmap)
    // The toolkit's memory DC implementation asks for a wxMemoryDC owner but only keeps it as its wxDC.
    : wxMemoryDCImpl(static_cast<wxMemoryDC*>(owner), bitmap), surface_(CSurface::forBitmap(m_selectedBitmap)) {}

CCoveredMemoryDCImpl::~CCoveredMemoryDCImpl() = default;

template <class Draw, class Cover>
void CCoveredMemoryDCImpl::covered(Draw draw, Cover cover) {
    // The base class may build a drawing out of other overridden ones. Those arrive here with
    // drawing_ set and go to whichever bitmap is selected, so the outer call handles the alpha
    // once for all of them.
    if (drawing_ || !surface_) {
        draw();
        return;
    }
    drawing_ = true;
    // Clears the flag on each way out, an early return or an exception included; left set, it
    // would switch off the alpha handling of later drawings.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{drawing_};

    const auto dc = static_cast<HDC>(GetHDC());
    // Copies, because the setters below replace the members they come from.
    const wxPen pen = m_pen;
    const wxBrush brush = m_brush;
    const wxBrush background = m_backgroundBrush;
    const wxColour foreground = m_textForegroundColour;
    const wxColour textBackground = m_textBackgroundColour;
    wxMemoryDCImpl::SetPen(coverPens_.of(pen, coverPen));
    wxMemoryDCImpl::SetBrush(coverBrushes_.of(brush, coverBrush));
    if (background.IsOk())
        wxMemoryDCImpl::SetBackground(coverBrush(background));
    m_textForegroundColour = coverColour(foreground);
    m_textBackgroundColour = coverColour(textBackground);
    // The coverage must be written as it is. An operation such as invert would combine it with the
    // surface and lose the values; the caller's operation is put back for the real drawing.
    const int rop = ::SetROP2(dc, R2_COPYPEN);
    const RECT bounds = surface_->coverPass(dc, cover);
    ::SetROP2(dc, rop);
    m_textForegroundColour = foreground;
    m_textBackgroundColour = textBackground;
    if (background.IsOk())
        wxMemoryDCImpl::SetBackground(background);
    // The caller's tools must be back before draw runs, or the picture itself would be painted in
    // coverage colours.
    wxMemoryDCImpl::SetBrush(brush);
    wxMemoryDCImpl::SetPen(pen);

    // Nothing was marked, or no surface could be made. The drawing is still carried out, because
    // callers rely on draw running once on every path.
    if (CSurface::isEmpty(bounds)) {
        draw();
        return;
    }
    // The order matters: the old pixels are copied while the picture still holds them, then it is
    // drawn on, and then old and new are blended.
    surface_->keepBefore(bounds);
    draw();
    surface_->apply();
}

void CCoveredMemoryDCImpl::coverPicture(const wxBitmap& bitmap, wxCoord x, wxCoord y, wxCoord width, wxCoord height,
                                        bool useMask) {
    // With a mask, only the pixels that it lets through count as covered.
    if (useMask && bitmap.GetMask()) {
        wxMemoryDCImpl::DoDrawBitmap(coverageWithMask(bitmap), x, y, true);
        return;
    }
    // Without a pen no outline is added to the rectangle. The tools set here are not put back
    // here, so this method belongs inside a coverage pass, after which covered restores them.
    wxMemoryDCImpl::SetPen(*wxTRANSPARENT_PEN);
    wxMemoryDCImpl::SetBrush(wxBrush(wxColour(coverageRed, opaque, 0)));
    wxMemoryDCImpl::DoDrawRectangle(x, y, width, height);
}

void CCoveredMemoryDCImpl::Clear() {
    // Clearing paints with the background brush, which is why covered swaps that one along with
    // the pen and the brush.
    covered([&] { wxMemoryDCImpl::Clear(); });
}

void CCoveredMemoryDCImpl::DoGradientFillLinear(const wxRect& rect, const wxColour& initialColour,
                                                const wxColour& destColour, wxDirection direction) {
    // The colours are arguments and not tools of the DC, so swapping tools would not reach them
    // and the coverage pass needs a call of its own. Green then runs between the two alphas: from
    // 255 to 55 it is about 155 halfway.
    covered([&] { wxMemoryDCImpl::DoGradientFillLinear(rect, initialColour, destColour, direction); },
            [&] {
                wxMemoryDCImpl::DoGradientFillLinear(rect, coverColour(initialColour), coverColour(destColour),
                                                     direction);
            });
}

void CCoveredMemoryDCImpl::DoGradientFillConcentric(const wxRect& rect, const wxColour& initialColour,
                                                    const wxColour& destColour, const wxPoint& centre) {
    // The same centre goes to both passes, so that each pixel gets the alpha belonging to its
    // colour.
    covered([&] { wxMemoryDCImpl::DoGradientFillConcentric(rect, initialColour, destColour, centre); },
            [&] {
                wxMemoryDCImpl::DoGradientFillConcentric(rect, coverColour(initialColour), coverColour(destColour),
                                                         centre);
            });
}

void CCoveredMemoryDCImpl::DoDrawPoint(wxCoord x, wxCoord y) {
    // Here and in the other calls with a single lambda, the same code runs for both passes; the
    // tools and the bitmap selected at the time make the difference.
    covered([&] { wxMemoryDCImpl::DoDrawPoint(x, y); });
}

void CCoveredMemoryDCImpl::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) {
    covered([&] { wxMemoryDCImpl::DoDrawLine(x1, y1, x2, y2); });
}

void CCoveredMemoryDCImpl::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) {
    covered([&] { wxMemoryDCImpl::DoDrawArc(x1, y1, x2, y2, xc, yc); });
}

void CCoveredMemoryDCImpl::DoDrawCheckMark(wxCoord x, wxCoord y, wxCoord width, wxCoord height) {
    covered([&] { wxMemoryDCImpl::DoDrawCheckMark(x, y, width, height); });
}

void CCoveredMemoryDCImpl::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) {
    covered([&] { wxMemoryDCImpl::DoDrawEllipticArc(x, y, w, h, sa, ea); });
}

void CCoveredMemoryDCImpl::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) {
    covered([&] { wxMemoryDCImpl::DoDrawRectangle(x, y, width, height); });
}

void CCoveredMemoryDCImpl::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) {
    covered([&] { wxMemoryDCImpl::DoDrawRoundedRectangle(x, y, width, height, radius); });
}

void CCoveredMemoryDCImpl::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) {
    covered([&] { wxMemoryDCImpl::DoDrawEllipse(x, y, width, height); });
}

void CCoveredMemoryDCImpl::DoCrossHair(wxCoord x, wxCoord y) {
    covered([&] { wxMemoryDCImpl::DoCrossHair(x, y); });
}

void CCoveredMemoryDCImpl::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) {
    // The icon is turned into a bitmap to learn whether it has alpha, and to have its mask and
    // size for the coverage.
    wxBitmap picture;
    picture.CopyFromIcon(icon);
    if (picture.HasAlpha()) {
        wxMemoryDCImpl::DoDrawIcon(icon, x, y);
        return;
    }
    // The mask is used here, so the see-through parts of the icon keep their alpha.
    covered([&] { wxMemoryDCImpl::DoDrawIcon(icon, x, y); },
            [&] { coverPicture(picture, x, y, picture.GetWidth(), picture.GetHeight(), true); });
}

void CCoveredMemoryDCImpl::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask) {
    if (!bitmap.IsOk() || bitmap.HasAlpha()) { // blended with its own alpha, which GDI keeps right
        wxMemoryDCImpl::DoDrawBitmap(bitmap, x, y, useMask);
        return;
    }
    // Without a mask in use the whole rectangle of the bitmap counts as covered by an opaque
    // colour.
    covered([&] { wxMemoryDCImpl::DoDrawBitmap(bitmap, x, y, useMask); },
            [&] { coverPicture(bitmap, x, y, bitmap.GetWidth(), bitmap.GetHeight(), useMask); });
}

void CCoveredMemoryDCImpl::DoDrawText(const wxString& text, wxCoord x, wxCoord y) {
    // Glyphs take the swapped text colour, and a text background, where one is drawn, marks its
    // pixels with its own alpha.
    covered([&] { wxMemoryDCImpl::DoDrawText(text, x, y); });
}

void CCoveredMemoryDCImpl::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) {
    covered([&] { wxMemoryDCImpl::DoDrawRotatedText(text, x, y, angle); });
}

bool CCoveredMemoryDCImpl::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source,
                                  wxCoord xsrc, wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask,
                                  wxCoord ysrcMask) {
    // A plain blit is a stretch between equal sizes, so masks and alpha are dealt with in one
    // place.
    return DoStretchBlit(xdest, ydest, width, height, source, xsrc, ysrc, width, height, rop, useMask, xsrcMask,
                         ysrcMask);
}

bool CCoveredMemoryDCImpl::DoStretchBlit(wxCoord xdest, wxCoord ydest, wxCoord dstWidth, wxCoord dstHeight,
                                         wxDC* source, wxCoord xsrc, wxCoord ysrc, wxCoord srcWidth, wxCoord srcHeight,
                                         wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask, wxCoord ysrcMask) {
    // Without a source bitmap to look at, the picture stays null and the whole destination
    // rectangle counts as covered.
    const wxBitmap picture = source && source->GetImpl() ? source->GetImpl()->GetSelectedBitmap() : wxNullBitmap;
    // Only the real drawing sets the result; what the coverage blit returns is dropped.
    bool result = false;
    auto draw = [&] {
        result = wxMemoryDCImpl::DoStretchBlit(xdest, ydest, dstWidth, dstHeight, source, xsrc, ysrc, srcWidth,
                                               srcHeight, rop, useMask, xsrcMask, ysrcMask);
    };
    // A source with alpha is left to the base class, without a coverage pass.
    if (picture.IsOk() && picture.HasAlpha()) {
        draw();
        return result;
    }
    covered(draw, [&] {
        if (useMask && picture.IsOk() && picture.GetMask()) {
            // The coverage picture goes through the same stretch with the same source rectangle
            // and mask offset, so scaling meets the same pixels. It is copied plainly, whatever
            // operation the caller chose. Being declared before its DC, the bitmap outlives it.
            wxBitmap coverage = coverageWithMask(picture);
            wxMemoryDC coverageSource;
            coverageSource.SelectObjectAsSource(coverage);
            wxMemoryDCImpl::DoStretchBlit(xdest, ydest, dstWidth, dstHeight, &coverageSource, xsrc, ysrc, srcWidth,
                                          srcHeight, wxCOPY, true, xsrcMask, ysrcMask);
        } else {
            // The null bitmap is not looked into, because useMask is false.
            coverPicture(wxNullBitmap, xdest, ydest, dstWidth, dstHeight, false);
        }
    });
    return result;
}

void CCoveredMemoryDCImpl::DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) {
    covered([&] { wxMemoryDCImpl::DoDrawLines(n, points, xoffset, yoffset); });
}

void CCoveredMemoryDCImpl::DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                         wxPolygonFillMode fillStyle) {
    // The fill rule goes to both passes, since it decides which inner areas of a self-crossing
    // outline are touched.
    covered([&] { wxMemoryDCImpl::DoDrawPolygon(n, points, xoffset, yoffset, fillStyle); });
}

void CCoveredMemoryDCImpl::DoDrawPolyPolygon(int n, const int count[], const wxPoint points[], wxCoord xoffset,
                                             wxCoord yoffset, wxPolygonFillMode fillStyle) {
    covered([&] { wxMemoryDCImpl::DoDrawPolyPolygon(n, count, points, xoffset, yoffset, fillStyle); });
}

#if wxUSE_SPLINES
void CCoveredMemoryDCImpl::DoDrawSpline(const wxPointList* points) {
    covered([&] { wxMemoryDCImpl::DoDrawSpline(points); });
}
#endif

void CCoveredMemoryDCImpl::DoSelect(const wxBitmap& bitmap) {
    // Dropped first, as its rows point into the bits of the bitmap about to be replaced; this also
    // returns a borrowed scratch. The new surface can only be made after the base class has set
    // the selected bitmap, and it is null when that one has no alpha.
    surface_.reset();
    wxMemoryDCImpl::DoSelect(bitmap);
    surface_ = CSurface::forBitmap(m_selectedBitmap);
}

} // namespace graphics
