/*
 * Lays rich-text buffers out in layout pixels and draws them through an anti-aliased GDI+ device
 * context. UnitFactors and LayoutScale split the paint context's scale into a step from document
 * units to layout pixels and a step from those to device pixels. With a transform set on the
 * surface, visibleInLayout tells which layout pixels can show, which bounds both how far
 * layoutDown has to go and what draw paints. Cutting long runs changes the buffer for good,
 * whereas bullet styles and hidden paragraphs are changed by guard objects that restore them. The
 * caller keeps the LayoutProgress that carries a stepwise layout from one call to the next.
 */
#include "graphics/elements/CRichTextSurface.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/WxText.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <wx/richtext/richtextbuffer.h>

#include <windows.h>

#include <gdiplus.h>

namespace graphics {

namespace {

constexpr double millimetresPerInch = 25.4;
/// Layout boxes beyond this many pixels a side are not laid out: no target shows them, and the rich-text
/// engine computes in 32-bit integers.
constexpr double largestLayoutSide = 1 << 24;
constexpr int layoutStyle = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
/// Drawing that keeps to the rectangle it is given (the engine's cache of laid-out lines is used).
constexpr int drawWithinRect = 0;
constexpr int drawEverything = wxRICHTEXT_DRAW_IGNORE_CACHE;
constexpr int inkSpare = 4; // device pixels of ink that may reach past a laid-out box
/// Runs of text are laid out in pieces no longer than this; lines of credits are far shorter.
constexpr size_t longestRun = 256;
/// The largest number that roman numerals write; past it every thousand is one more "M".
constexpr long largestRoman = 3999;
// Serves both to test for either roman style and to clear the two at once.
constexpr int romanBullets = wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER;

/// Numbers in digits, while it lives, the roman bullets beyond what roman numerals write, whose text would
/// otherwise hold a "M" for every thousand; the paragraphs get their own styles back afterwards, so what is
/// stored does not change.
class BoundedBullets {
public:
    explicit BoundedBullets(wxRichTextCompositeObject& container) { bound(container); }
    ~BoundedBullets() {
        // The stored pointers are used here, so no paragraph of the container may be deleted while
        // the guard lives.
        for (auto [paragraph, style] : changed_)
            paragraph->GetAttributes().SetBulletStyle(style);
    }
    BoundedBullets(const BoundedBullets&) = delete;
    BoundedBullets& operator=(const BoundedBullets&) = delete;

private:
    void bound(wxRichTextCompositeObject& container) {
        for (auto node = container.GetChildren().GetFirst(); node; node = node->GetNext()) {
            wxRichTextObject* child = node->GetData();
            if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph)) {
                wxRichTextAttr& attributes = paragraph->GetAttributes();
                const int style = attributes.GetBulletStyle();
                // Number 3999 stays roman and 4000 turns to digits. Only the roman bits are
                // exchanged, so other bullet bits, such as those for parentheses or a full stop,
                // survive.
                if ((style & romanBullets) && attributes.GetBulletNumber() > largestRoman) {
                    changed_.emplace_back(paragraph, style);
                    attributes.SetBulletStyle((style & ~romanBullets) | wxTEXT_ATTR_BULLET_STYLE_ARABIC);
                }
            }
            // A paragraph is itself a composite object, so this also reaches the boxes and tables
            // that lie inside paragraphs.
            if (auto* composite = wxDynamicCast(child, wxRichTextCompositeObject))
                bound(*composite);
        }
    }

    std::vector<std::pair<wxRichTextParagraph*, int>> changed_;
};

// Splits each long run in place: the existing object keeps the first piece and new objects with
// the same attributes and properties follow it. The pieces cover the old range without gap or
// overlap, so the ranges of the objects behind them stay right.
void cutLongRuns(wxRichTextParagraph& paragraph) {
    wxRichTextObjectList& children = paragraph.GetChildren();
    for (auto node = children.GetFirst(); node; node = node->GetNext()) {
        auto* run = wxDynamicCast(node->GetData(), wxRichTextPlainText);
        if (!run || run->GetText().length() <= longestRun)
            continue;
        // A copy, because the run's own text is shortened in the first pass while later pieces
        // still read from the whole.
        const wxString text = run->GetText();
        const long start = run->GetRange().GetStart();
        const std::vector<size_t> cuts = runCuts(text, longestRun);
        size_t from = 0;
        for (size_t i = 0; i <= cuts.size(); ++i) {
            const size_t to = i < cuts.size() ? cuts[i] : text.length();
            // Ranges include both ends, hence the - 1. A run of 600 characters without spaces that
            // starts at 10 becomes 10 to 265, 266 to 521 and 522 to 609.
            const wxRichTextRange range(start + static_cast<long>(from), start + static_cast<long>(to) - 1);
            if (i == 0) {
                run->SetText(text.substr(0, to));
                run->SetRange(range);
            } else {
                // The raw pointer goes into the paragraph's child list, and the paragraph frees it
                // with its other children.
                auto* piece = new wxRichTextPlainText(text.substr(from, to - from), &paragraph, &run->GetAttributes());
                piece->SetProperties(run->GetProperties());
                piece->SetRange(range);
                if (node->GetNext())
                    children.Insert(node->GetNext(), piece);
                else
                    children.Append(piece);
                // Steps onto the new piece, so that the next one goes in behind it and the outer
                // loop carries on after the last.
                node = node->GetNext();
            }
            from = to;
        }
    }
}

/// Paragraphs laid out in one step of a layout that goes down as far as it is shown.
constexpr size_t paragraphsPerStep = 8;

/// Hides the top-level paragraphs from an index on while it lives, so that the engine neither lays out nor
/// draws them; those it hid are shown again afterwards.
class HiddenFrom {
public:
    HiddenFrom(wxRichTextBuffer& buffer, size_t first) {
        size_t index = 0;
        for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext(), ++index)
            if (wxRichTextObject* child = node->GetData(); index >= first && child->IsShown()) {
                // A child that was hidden already is not recorded, so the destructor does not show
                // it by mistake.
                child->Show(false);
                hidden_.push_back(child);
            }
    }
    ~HiddenFrom() {
        for (wxRichTextObject* child : hidden_)
            child->Show(true);
    }
    HiddenFrom(const HiddenFrom&) = delete;
    HiddenFrom& operator=(const HiddenFrom&) = delete;

private:
    std::vector<wxRichTextObject*> hidden_;
};

/// Whether a paragraph's layout depends on nothing below it, so that the buffer can be laid out from the top
/// down in steps: plain paragraphs without floating objects, in a buffer that draws no box of its own and is
/// not aligned vertically.
bool layoutGoesDown(wxRichTextBuffer& buffer) {
    const wxRichTextAttr& attributes = buffer.GetAttributes();
    const wxTextBoxAttr& box = attributes.GetTextBoxAttr();
    if (attributes.HasBackgroundColour() || box.GetBorder().IsValid() || box.GetOutline().IsValid() ||
        box.HasVerticalAlignment() || box.GetShadow().IsValid())
        return false;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
        // A table or box directly in the buffer is not a paragraph and sends the whole buffer to a
        // single layout.
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph)
            return false;
        for (auto part = paragraph->GetChildren().GetFirst(); part; part = part->GetNext())
            if (part->GetData()->IsFloating())
                return false;
    }
    return true;
}

// The cast relies on the context coming from the GDI+ renderer, whose native context is a
// Gdiplus::Graphics. The pointer is borrowed and must not be deleted.
Gdiplus::Graphics* nativeOf(wxGraphicsContext* gc) {
    return gc ? static_cast<Gdiplus::Graphics*>(gc->GetNativeContext()) : nullptr;
}

// Without a clipping region the whole size counts. The result is empty when the clipping box lies
// outside the target, which callers test for.
wxRect areaOf(wxDC& target) {
    wxRect area(wxPoint(0, 0), target.GetSize());
    wxRect clip;
    if (target.GetClippingBox(clip))
        area.Intersect(clip);
    return area;
}

} // namespace

UnitFactors UnitFactors::of(const CPaintContext& context) {
    switch (context.unitMode) {
    case unitMode::resolution: {
        // This is the one mode that reads context.dc, which must be set here. A target of 254
        // pixels per inch gives 10 layout pixels per millimetre.
        const wxSize ppi = context.dc->GetPPI();
        return {ppi.x / millimetresPerInch, ppi.y / millimetresPerInch};
    }
    case unitMode::zoom:
        return {context.zoom, context.zoom};
    default:
        return {};
    }
}

// A target that reports no resolution yields a factor of 0, which is refused here before
// LayoutScale::of divides by it.
bool UnitFactors::isUsable() const {
    return isUsableScale(x) && isUsableScale(y) && x > 0 && y > 0;
}

std::optional<LayoutScale> LayoutScale::of(const CPaintContext& context) {
    const UnitFactors units = UnitFactors::of(context);
    if (!units.isUsable())
        return std::nullopt;
    // With a matrix scale of 20 and 10 layout pixels per unit, each layout pixel covers 2 device
    // pixels.
    const LayoutScale scale{units, scaleX(context.matrix) / units.x, scaleY(context.matrix) / units.y};
    if (!isUsableScale(scale.x) || !isUsableScale(scale.y))
        return std::nullopt;
    return scale;
}

int layoutPixels(double length) {
    // The range is tested before the cast, since converting a double that an int cannot hold is
    // undefined. 10.9 gives 10, and a length just over the limit gives 0, not the limit.
    if (!std::isfinite(length) || length < 0 || length > largestLayoutSide)
        return 0;
    return static_cast<int>(length);
}

// Negative scales pass, because they mirror.
bool isUsableScale(double scale) {
    return std::isfinite(scale) && scale != 0.0;
}

// For "ab cdefghi" and a longest run of 4, the first cut moves back to 3, behind the space. The
// second stays at 7, as no space lies in the second half of that run. The pieces are "ab ", "cdef"
// and "ghi".
std::vector<size_t> runCuts(const wxString& text, size_t longest) {
    std::vector<size_t> cuts;
    const size_t length = text.length();
    // A cut may step back by one for a surrogate pair; with runs of one character it would then
    // stay where it began and the loop would not end.
    if (longest < 2)
        return cuts;
    for (size_t from = 0; length - from > longest;) {
        size_t cut = from + longest;
        for (size_t at = cut; at > from + longest / 2; --at)
            if (text[at - 1] == ' ') {
                cut = at;
                break;
            }
        const wxUniChar last = text[cut - 1];
        if (last.GetValue() >= 0xD800 && last.GetValue() <= 0xDBFF) // a high surrogate stays with its pair
            --cut;
        cuts.push_back(cut);
        from = cut;
    }
    return cuts;
}

// Runs that were cut are short enough to be passed over next time, so repeating this before each
// layout adds no further pieces.
void boundForLayout(wxRichTextCompositeObject& container) {
    for (auto node = container.GetChildren().GetFirst(); node; node = node->GetNext()) {
        wxRichTextObject* child = node->GetData();
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            cutLongRuns(*paragraph);
        if (auto* composite = wxDynamicCast(child, wxRichTextCompositeObject))
            boundForLayout(*composite);
    }
}

// This does not touch a LayoutProgress: one that stands complete still makes layoutDown return at
// once, so it has to be reset as well.
void markForLayout(wxRichTextBuffer& buffer) {
    buffer.Invalidate(wxRICHTEXT_ALL);
}

bool showsOn(wxDC& target, const CDoubleRect& deviceBox) {
    const wxRect area = areaOf(target);
    if (area.IsEmpty())
        return false;
    // The edges are sorted because a mirrored box has a negative width or height. On a target 100
    // pixels wide, a box whose left edge is at 103.5 still counts as showing and one at 104 does
    // not.
    const double left = std::min(deviceBox.x, deviceBox.right()), right = std::max(deviceBox.x, deviceBox.right());
    const double top = std::min(deviceBox.y, deviceBox.bottom()), bottom = std::max(deviceBox.y, deviceBox.bottom());
    // Comparisons with NaN are false: a box that is not finite shows nowhere.
    return right > area.GetLeft() - inkSpare && left < area.GetRight() + 1 + inkSpare &&
           bottom > area.GetTop() - inkSpare && top < area.GetBottom() + 1 + inkSpare;
}

void drawEditPrompt(wxDC& dc, const CDoubleRect& box, bool secondStyle, const tavo::String& key,
                    const wxString& iconName) {
    const wxString label = localize(key, "Double click to edit!");
    drawCenteredBitmapLabel(dc, label, box, secondStyle, getSkinManager()->getBitmap(iconName, true));
}

// gc_ is borrowed from dc_, so dc_ must stay declared before it: members are initialised in the
// order of their declaration.
CRichTextSurface::CRichTextSurface(wxDC& target, bool greyscale, bool fontCaching)
    : dc_(target), gc_(dc_.GetGraphicsContext()), targetArea_(areaOf(target)) {
    dc_.setFontCaching(fontCaching);
    if (greyscale)
        dc_.setGreyscale(true);
    if (Gdiplus::Graphics* native = nativeOf(gc_))
        native->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
}

// The flush makes GDI+ finish pending drawing, so the target's pixels should be read only after
// the surface is gone.
CRichTextSurface::~CRichTextSurface() {
    if (gc_) {
        dc_.SetUserScale(1, 1);
        gc_->Flush();
    }
}

void CRichTextSurface::setHighSpeedShapes() {
    if (Gdiplus::Graphics* native = nativeOf(gc_))
        native->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
}

// Each wx matrix call is applied to points before the ones already there, so a point is scaled
// first, then moved to the centre, then put through the base. With an identity base, centre (100,
// 50) and scale 2, layout point (10, 0) lands on (120, 50). Needs isOk().
wxGraphicsMatrix CRichTextSurface::placement(const wxGraphicsMatrix& base, const CDoublePoint& centre, double sx,
                                             double sy) {
    wxGraphicsMatrix matrix = gc_->CreateMatrix(1, 0, 0, 1, 0, 0);
    matrix.Concat(base);
    matrix.Translate(centre.x, centre.y);
    matrix.Scale(sx, sy);
    return matrix;
}

void CRichTextSurface::setTransform(const wxGraphicsMatrix& matrix) {
    gc_->SetTransform(matrix);
}

wxRect CRichTextSurface::visibleInLayout(int margin) const {
    if (!gc_ || targetArea_.IsEmpty())
        return wxRect();
    wxDouble a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    gc_->GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    const double determinant = a * d - b * c;
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12)
        return wxRect();
    // Device point (x, y) = (a u + c v + tx, b u + d v + ty); solved for the layout point (u, v).
    double left = std::numeric_limits<double>::max(), top = left;
    double right = -left, bottom = -left;
    // GetRight and GetBottom name the last pixel inside, so 1 is added to reach its outer edge.
    const double xs[] = {double(targetArea_.GetLeft()), double(targetArea_.GetRight() + 1)};
    const double ys[] = {double(targetArea_.GetTop()), double(targetArea_.GetBottom() + 1)};
    for (double x : xs)
        for (double y : ys) {
            // All four corners are mapped back, since under rotation any of them can be the
            // outermost. A target 200 pixels wide, seen through scale 2 and an offset of 100,
            // spans layout x from -50 to 50.
            const double u = (d * (x - tx) - c * (y - ty)) / determinant;
            const double v = (a * (y - ty) - b * (x - tx)) / determinant;
            left = std::min(left, u);
            right = std::max(right, u);
            top = std::min(top, v);
            bottom = std::max(bottom, v);
        }
    // A quarter of the int range, so that margins added later cannot overflow.
    static constexpr double reach =
        static_cast<double>(std::numeric_limits<int>::max() / 4); // NOLINT(bugprone-integer-division)
    // Clamped before the cast, because a tiny scale can map the target to coordinates that no int
    // holds.
    auto bounded = [](double value) { return static_cast<int>(std::clamp(value, -reach, reach)); };
    // Rounded outwards on every side, so that partly covered layout pixels count as visible.
    const int x0 = bounded(std::floor(left)) - margin;
    const int y0 = bounded(std::floor(top)) - margin;
    const int x1 = bounded(std::ceil(right)) + margin;
    const int y1 = bounded(std::ceil(bottom)) + margin;
    return wxRect(x0, y0, x1 - x0, y1 - y0);
}

// The order matters: runs are cut before the buffer is invalidated, so the new pieces are laid out
// too, and the bullet guard lives until Layout returns, so the digits are what gets measured.
void CRichTextSurface::layout(wxRichTextBuffer& buffer, const wxRect& box) {
    wxRichTextDrawingContext context(&buffer);
    boundForLayout(buffer);
    const BoundedBullets bullets(buffer);
    buffer.Invalidate(wxRICHTEXT_ALL);
    buffer.SetMargins(0);
    buffer.Layout(dc_, context, box, box, layoutStyle);
}

// With 20 paragraphs of 30 pixels each and a bottom of 300, the first step ends at 240 and the
// second at 480, where the call stops with 16 laid out. A later call with a bottom of 600 does the
// last 4 and completes. The progress belongs to one buffer, content and box; after a change to any
// of them it must start afresh.
void CRichTextSurface::layoutDown(wxRichTextBuffer& buffer, const wxRect& box, LayoutProgress& progress, int bottom) {
    if (progress.complete)
        return;
    const size_t count = buffer.GetChildCount();
    if (!progress.started && !layoutGoesDown(buffer)) {
        layout(buffer, box);
        // Marked complete, so that later calls return at once.
        progress = {count, true, true, buffer.GetCachedSize().y};
        return;
    }
    wxRichTextDrawingContext context(&buffer);
    if (!progress.started) {
        boundForLayout(buffer);
        buffer.SetMargins(0);
        progress = {};
        progress.started = true;
    }
    // The first step is taken even when bottom lies above the text, as progress.bottom says
    // nothing before it. An empty buffer skips the loop and counts as complete.
    while (progress.paragraphs < count && (progress.paragraphs == 0 || progress.bottom <= bottom)) {
        const size_t end = std::min(count, progress.paragraphs + paragraphsPerStep);
        if (progress.paragraphs == 0) {
            buffer.Invalidate(wxRICHTEXT_ALL);
        } else {
            // Only the new paragraphs are invalidated, so the engine can keep the lines of those
            // above, and the cost of a step does not grow with the text already done.
            const wxRichTextObject* first = buffer.GetChild(progress.paragraphs);
            const wxRichTextObject* last = buffer.GetChild(end - 1);
            buffer.Invalidate(wxRichTextRange(first->GetRange().GetStart(), last->GetRange().GetEnd()));
        }
        {
            // Paragraphs above stay shown, since the new ones are placed beneath them; those from
            // end on are hidden for this Layout call alone.
            const HiddenFrom below(buffer, end);
            const BoundedBullets bullets(buffer);
            buffer.Layout(dc_, context, box, box, layoutStyle);
        }
        const wxRichTextObject* last = buffer.GetChild(end - 1);
        progress.paragraphs = end;
        progress.bottom = last->GetPosition().y + last->GetCachedSize().y;
    }
    progress.complete = progress.paragraphs >= count;
}

int CRichTextSurface::tallestLine(const wxRichTextBuffer& buffer, size_t paragraphs) {
    int tallest = 0;
    size_t index = 0;
    // The index counts every child, paragraph or not, in step with LayoutProgress::paragraphs.
    // With nothing laid out the result is 0.
    for (auto node = buffer.GetChildren().GetFirst(); node && index < paragraphs; node = node->GetNext(), ++index)
        if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph))
            for (const wxRichTextLine* line : paragraph->GetLines())
                tallest = std::max(tallest, line->GetSize().y);
    return tallest;
}

void CRichTextSurface::draw(wxRichTextBuffer& buffer, const wxRect& visible, const LayoutProgress& progress) {
    if (progress.complete) {
        draw(buffer, visible);
        return;
    }
    // Paragraphs below have no valid position yet, so they must stay hidden until the drawing is
    // done.
    const HiddenFrom below(buffer, progress.paragraphs);
    draw(buffer, visible);
}

void CRichTextSurface::draw(wxRichTextBuffer& buffer, const wxRect& visible) {
    if (visible.IsEmpty())
        return;
    wxRichTextDrawingContext context(&buffer);
    // The same digits as during layout, so that a bullet's text matches the space measured for it.
    // The buffer must have been laid out before.
    const BoundedBullets bullets(buffer);
    buffer.Draw(dc_, context, buffer.GetOwnRange(), wxRichTextSelection(), visible, 0, drawWithinRect);
}

void CRichTextSurface::drawAll(wxRichTextBuffer& buffer) {
    wxRichTextDrawingContext context(&buffer);
    const BoundedBullets bullets(buffer);
    // The empty rectangle limits nothing here, because the flag makes the engine pass over neither
    // lines outside it nor use its cache.
    buffer.Draw(dc_, context, buffer.GetOwnRange(), wxRichTextSelection(), wxRect(), 0, drawEverything);
}

} // namespace graphics
