#pragma once
#include "core/text/String.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/elements/LayoutProgress.h"
#include "graphics/geometry/CDoubleRect.h"
#include <optional>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

class wxRichTextBuffer;
class wxRichTextCompositeObject;

namespace graphics {

struct CPaintContext;

/// Layout pixels per document unit, by the paint context's unit mode: the target's pixels per millimetre,
/// the zoom, or 1.
struct UnitFactors {
    double x = 1.0;
    double y = 1.0;

    static UnitFactors of(const CPaintContext& context);
    bool isUsable() const;
};

/// From layout pixels to device pixels: the paint context's scale over its unit factors.
struct LayoutScale {
    UnitFactors units;
    double x = 1.0;
    double y = 1.0;

    /// None when the context maps nothing to pixels that can be drawn (no resolution, a scale of 0).
    static std::optional<LayoutScale> of(const CPaintContext& context);
};

/// Whole layout pixels of a length, truncated; 0 for a length that has none that can be laid out
/// (negative, not finite or beyond what coordinates can hold).
int layoutPixels(double length);

/// A scale that can be drawn with: finite and not 0.
bool isUsableScale(double scale);

/// Where a run of text of that length is cut into runs of at most `longest` characters: the end of each run
/// but the last, after a space where one lies in the second half of a run, and never inside a surrogate pair.
std::vector<size_t> runCuts(const wxString& text, size_t longest);

/// Readies every paragraph of the buffer, nested ones included, for a layout whose cost follows the text's
/// length: long runs are cut into runs of the same style (the engine measures the rest of a run for every
/// line it breaks). The surface's layouts and drawings also number a roman bullet beyond what roman numerals
/// write in digits, leaving the stored style as it is.
void boundForLayout(wxRichTextCompositeObject& container);

/// Makes the next layout of the buffer lay out all of it again.
void markForLayout(wxRichTextBuffer& buffer);

/// Whether any of a device rectangle can show on the target: it meets the target's size within its clipping
/// box (with a few pixels to spare for ink beyond the box).
bool showsOn(wxDC& target, const CDoubleRect& deviceBox);

/// The prompt of an empty text or table in the editing views: the skin's icon and the localised label,
/// centred in the device box.
void drawEditPrompt(wxDC& dc, const CDoubleRect& box, bool secondStyle, const tavo::String& key,
                    const wxString& iconName);

/// The anti-aliased surface on which text, circular text and table cells draw their rich text for one draw:
/// a GDI+ effect DC over the paint context's memory DC, smooth text, greyed for elements that are not
/// coloured. It also knows which part of the target can show, so that text outside it is not drawn.
class CRichTextSurface {
public:
    CRichTextSurface(wxDC& target, bool greyscale, bool fontCaching);
    /// Puts the user scale back, which leaves the DC on its own mapping; the drawing is complete.
    ~CRichTextSurface();
    CRichTextSurface(const CRichTextSurface&) = delete;
    CRichTextSurface& operator=(const CRichTextSurface&) = delete;

    /// False when no graphics context could be made: nothing can be drawn.
    bool isOk() const { return gc_ != nullptr; }
    TEffectDC<wxGCDC, wxMemoryDC&>& dc() { return dc_; }
    wxGraphicsContext& gc() { return *gc_; }

    /// Shapes without anti-aliasing, for speed.
    void setHighSpeedShapes();
    /// A transform that puts layout point (0, 0) at a device point, scaled (and mirrored by negative scales)
    /// after the base; callers prepend their further steps.
    wxGraphicsMatrix placement(const wxGraphicsMatrix& base, const CDoublePoint& centre, double sx, double sy);
    wxGraphicsMatrix currentTransform() const { return gc_->GetTransform(); }
    void setTransform(const wxGraphicsMatrix& matrix);

    /// The target's pixels that can show: its size, within its clipping box.
    const wxRect& targetArea() const { return targetArea_; }
    /// The target's pixels that can show (its size, within its clipping box), seen through the current
    /// transform and widened by a margin of layout pixels; empty when the transform cannot be inverted.
    wxRect visibleInLayout(int margin) const;

    /// Lays the whole buffer out again in a box: fixed width, variable height, no margins.
    void layout(wxRichTextBuffer& buffer, const wxRect& box);
    /// Lays the buffer's paragraphs out in a box, from where the progress stands, until they reach below
    /// `bottom` (layout pixels) or all are laid out. A buffer whose paragraphs depend on those below them
    /// (floating objects, a box drawn around the whole, vertical alignment) is laid out whole at once.
    void layoutDown(wxRichTextBuffer& buffer, const wxRect& box, LayoutProgress& progress, int bottom);
    /// The height of the tallest line among the first `paragraphs` laid-out paragraphs, in layout pixels: how far
    /// the ink of a line may lie from its box (Wine's GDI+ draws mirrored text half a line lower).
    static int tallestLine(const wxRichTextBuffer& buffer, size_t paragraphs);
    /// Draws the buffer's lines that meet the visible rectangle of layout pixels, nothing selected.
    void draw(wxRichTextBuffer& buffer, const wxRect& visible);
    /// The same for a buffer laid out so far: the paragraphs below are left out.
    void draw(wxRichTextBuffer& buffer, const wxRect& visible, const LayoutProgress& progress);
    /// Draws every run of the buffer wherever it was laid out (for circle text, which places runs itself).
    void drawAll(wxRichTextBuffer& buffer);

private:
    TEffectDC<wxGCDC, wxMemoryDC&> dc_;
    wxGraphicsContext* gc_;
    wxRect targetArea_;
};

} // namespace graphics
