#include "graphics/drawing/TEffectDCImpl.h"
#include "graphics/drawing/CCoveredMemoryDCImpl.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/FontFallback.h"
#include "graphics/drawing/PartialTextExtents.h"
#include "graphics/drawing/ShownText.h"
#include "graphics/drawing/TextDrawRecorder.h"
#include <cmath>
#include <numbers>
#include <type_traits>
#include <wx/dcgraph.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace graphics {

namespace {

constexpr unsigned char opaque = 255;
constexpr unsigned char maskThreshold = 128;
constexpr double smallestRadius = 15;         // layout pixels below which circle text draws nothing
constexpr double spacing = 1.1;               // advance of a character along the circle, in its widths
constexpr double ringEnd = 6.126105674500097; // 351 degrees: where a ring ends and the next one starts
constexpr double fullTurn = 2 * std::numbers::pi;

wxColour white() {
    return *wxStockGDI::GetColour(wxStockGDI::COLOUR_WHITE);
}

wxColour grey(const wxColour& colour) {
    return toGrey(colour, greyWeights::red, greyWeights::green, greyWeights::blue, opaque);
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

template <class BaseImpl>
wxPen TEffectDCImpl<BaseImpl>::maskPen(const wxPen& pen) const {
    return wxPen(white(), pen.GetWidth(), pen.GetStyle());
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::SetPen(const wxPen& pen) {
    if (penFixed_)
        return;
    if (pen.IsOk() && maskMode_)
        BaseImpl::SetPen(maskPen(pen));
    else if (pen.IsOk() && greyscale_)
        BaseImpl::SetPen(wxPen(grey(pen.GetColour()), pen.GetWidth(), pen.GetStyle()));
    else
        BaseImpl::SetPen(pen);
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::SetBrush(const wxBrush& brush) {
    if (brushFixed_)
        return;
    if (brush.IsOk() && maskMode_)
        BaseImpl::SetBrush(wxBrush(white(), brush.GetStyle()));
    else if (brush.IsOk() && greyscale_)
        BaseImpl::SetBrush(wxBrush(grey(brush.GetColour()), brush.GetStyle()));
    else
        BaseImpl::SetBrush(brush);
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::SetTextForeground(const wxColour& colour) {
    if (maskMode_)
        BaseImpl::SetTextForeground(wxColour(opaque, opaque, opaque, opaque));
    else if (greyscale_)
        BaseImpl::SetTextForeground(grey(colour));
    else
        BaseImpl::SetTextForeground(wxColour(colour.Red(), colour.Green(), colour.Blue(), opaque));
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::SetFont(const wxFont& font) {
    if (fontCaching_) {
        const wxString description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
        if (description == cachedFontDesc_)
            return;
        cachedFontDesc_ = description;
    }
    BaseImpl::SetFont(withInstalledFace(font));
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                                              wxCoord* externalLeading, const wxFont* font) const {
    const wxString shown = shownText(text, splitsPairs()).text;
    if (font && font->IsOk()) {
        const wxFont drawable = withInstalledFace(*font);
        BaseImpl::DoGetTextExtent(shown, width, height, descent, externalLeading, &drawable);
    } else {
        BaseImpl::DoGetTextExtent(shown, width, height, descent, externalLeading, font);
    }
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::record(const wxString& text) const {
    TextDrawRecorder* recorder = TextDrawRecorder::current();
    wxGraphicsContext* gc = this->GetGraphicsContext();
    if (!recorder || !gc)
        return;
    DrawnText drawn;
    drawn.text = text;
    gc->GetTransform().Get(&drawn.a, &drawn.b, &drawn.c, &drawn.d, &drawn.tx, &drawn.ty);
    drawn.underlined = this->GetFont().IsOk() && this->GetFont().GetUnderlined();
    wxRect clipped;
    if (this->DoGetClippingRect(clipped)) {
        wxDouble x = 0, y = 0, width = 0, height = 0;
        gc->GetClipBox(&x, &y, &width, &height);
        drawn.clip = wxRect2DDouble(x, y, width, height);
    }
    recorder->texts.push_back(drawn);
}

template <class BaseImpl>
bool TEffectDCImpl<BaseImpl>::DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const {
    const ShownText shown = shownText(text, splitsPairs());
    wxArrayInt shownWidths;
    if constexpr (std::is_same_v<BaseImpl, wxGCDCImpl>) {
        if (wxGraphicsContext* gc = this->GetGraphicsContext(); gc && !shown.text.empty())
            if (!measurePartialExtents(*gc, this->GetFont(), shown.text, shownWidths))
                shownWidths.Clear();
    }
    if (shownWidths.empty() && !shown.text.empty() && !BaseImpl::DoGetPartialTextExtents(shown.text, shownWidths))
        return false;
    widthsOfGivenUnits(shown, shownWidths, widths);
    return true;
}

template <class BaseImpl>
bool TEffectDCImpl<BaseImpl>::splitsPairs() const {
    if (!splitsPairs_) {
        wxArrayInt widths;
        if (!BaseImpl::DoGetPartialTextExtents(probePair(), widths))
            return false;
        splitsPairs_ = splitsSurrogatePairs(widths);
    }
    return *splitsPairs_;
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::setFixedBrush(const wxBrush* brush) {
    brushFixed_ = brush != nullptr;
    if (brush)
        BaseImpl::SetBrush(*brush);
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::setFixedPen(const wxPen* pen) {
    penFixed_ = pen != nullptr;
    if (pen)
        BaseImpl::SetPen(*pen);
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::setMaskMode(bool on) {
    maskMode_ = on;
    if (!on)
        return;
    SetTextForeground(white());
    SetBrush(wxBrush(white(), wxBRUSHSTYLE_SOLID));
    SetPen(wxPen(white(), 1, wxPENSTYLE_SOLID));
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::setFontCaching(bool on) {
    fontCaching_ = on;
    if (on)
        cachedFontDesc_ = BaseImpl::GetFont().IsOk() ? BaseImpl::GetFont().GetNativeFontInfoDesc() : wxString();
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask) {
    if (!maskMode_ || !bitmap.IsOk()) {
        BaseImpl::DoDrawBitmap(bitmap, x, y, useMask);
        return;
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (image.HasMask()) {
        wxImage shape(width, height, false);
        if (!shape.IsOk())
            return;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const unsigned char value = image.IsTransparent(column, row, maskThreshold) ? 0 : opaque;
                shape.SetRGB(column, row, value, value, value);
            }
        BaseImpl::DoDrawBitmap(wxBitmap(shape), x, y, useMask);
    } else if (!image.HasAlpha()) {
        SetBrush(wxBrush(white(), wxBRUSHSTYLE_SOLID));
        SetPen(wxPen(white(), 1, wxPENSTYLE_SOLID));
        this->DoDrawRectangle(x, y, bitmap.GetWidth(), bitmap.GetHeight());
    } else {
        wxImage shape(width, height, false);
        if (shape.IsOk())
            shape.SetAlpha();
        if (!shape.IsOk() || !shape.HasAlpha())
            return;
        const unsigned char* alpha = image.GetAlpha();
        unsigned char* rgb = shape.GetData();
        unsigned char* shapeAlpha = shape.GetAlpha();
        for (int i = 0; i < width * height; ++i) {
            rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = alpha[i];
            shapeAlpha[i] = alpha[i];
        }
        BaseImpl::DoDrawBitmap(wxBitmap(shape), x, y, useMask);
    }
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::DoDrawText(const wxString& text, wxCoord x, wxCoord y) {
    if (!circleMode_) {
        const wxString shown = shownText(text, splitsPairs()).text;
        if constexpr (std::is_same_v<BaseImpl, wxGCDCImpl>)
            record(shown);
        BaseImpl::DoDrawText(shown, x, y);
        return;
    }
    if (circleStopped_)
        return;
    const CircleTextRun run =
        drawTextOnCircle(text, static_cast<int>(circleCenter_.first), static_cast<int>(circleCenter_.second),
                         {circleRadius_, circleLineHeight_, circleAngle_, circleSwept_, false});
    circleRadius_ = run.radius;
    circleLineHeight_ = run.lineHeight;
    circleAngle_ = run.angle;
    circleSwept_ = run.swept;
    circleStopped_ = run.stopped;
}

template <class BaseImpl>
void TEffectDCImpl<BaseImpl>::setCircleText(bool on, int direction) {
    circleMode_ = on;
    circleDirection_ = direction;
    circleStopped_ = false;
    circleLineHeight_ = 0;
}

template <class BaseImpl>
CircleTextRun TEffectDCImpl<BaseImpl>::drawTextOnCircle(const wxString& text, int centreX, int centreY,
                                                        CircleTextRun run) {
    run.stopped = false;
    if (run.radius < smallestRadius) {
        run.stopped = true;
        return run;
    }
    const bool concave = circleDirection_ == static_cast<int>(CircleDirection::Concave);
    if (concave) {
        wxCoord width = 0, height = 0;
        DoGetTextExtent(wxT("Q"), &width, &height);
        run.lineHeight = height;
    }
    const double inner = run.radius - run.lineHeight;
    if (inner <= 0) { // no circle left to put characters on
        run.stopped = true;
        return run;
    }
    const double perPixel = fullTurn / (fullTurn * inner); // radians per pixel along the circle
    double px = centreX + inner * std::cos(run.angle);
    double py = centreY + inner * std::sin(run.angle);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxString character(*it);
        // A character beyond the first plane is two UTF-16 units, placed and drawn as one.
        if (const auto next = it + 1; isHighSurrogate(*it) && next != text.end() && isLowSurrogate(*next))
            character += *++it;
        character = shownText(character, splitsPairs()).text;
        if (character.empty())
            continue;
        wxCoord width = 0, height = 0;
        DoGetTextExtent(character, &width, &height);
        const double rotation = 270.0 - degrees(run.angle) + (concave ? 180.0 : 0.0);
        BaseImpl::DoDrawRotatedText(character, static_cast<wxCoord>(std::floor(px)),
                                    static_cast<wxCoord>(std::floor(py)), rotation);
        const double step = spacing * width * perPixel * (concave ? -1.0 : 1.0);
        run.angle += step;
        if (run.angle > fullTurn)
            run.angle -= fullTurn;
        if (run.angle < fullTurn)
            run.angle += fullTurn;
        run.swept += step;
        if (run.swept > ringEnd || run.swept < -ringEnd) {
            run.swept += run.swept > 0 ? -fullTurn : fullTurn;
            // The next ring's characters sit one line height inside its radius (concave text): none left stops.
            if (run.radius - height - run.lineHeight <= 0) {
                run.stopped = true;
                break;
            }
            run.radius -= height;
        }
        px = centreX + (run.radius - run.lineHeight) * std::cos(run.angle);
        py = centreY + (run.radius - run.lineHeight) * std::sin(run.angle);
    }
    return run;
}

template class TEffectDCImpl<CCoveredMemoryDCImpl>;
template class TEffectDCImpl<wxGCDCImpl>;

} // namespace graphics
