#pragma once
#include <optional>
#include <utility>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

namespace graphics {

/// Where the next character of circle text goes, and whether the circle has run out of radius.
struct CircleTextRun {
    double radius = 0;
    double lineHeight = 0;
    double angle = 0;
    double swept = 0;
    bool stopped = false;
};

/// The circle-text directions: concave text hangs inside the circle and reads counter-clockwise.
enum class CircleDirection { Convex = 0, Concave = 1 };

/// The drawing side of an effect DC, layered over a toolkit DC implementation: it changes pens, brushes,
/// text colours, fonts, bitmaps and text before they reach the implementation below.
template <class BaseImpl>
class TEffectDCImpl : public BaseImpl {
public:
    template <class... Args>
    explicit TEffectDCImpl(wxDC* owner, Args&&... args) : BaseImpl(owner, std::forward<Args>(args)...) {}

    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetTextForeground(const wxColour& colour) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override;

    bool isBrushFixed() const { return brushFixed_; }
    bool isPenFixed() const { return penFixed_; }
    void setFixedBrush(const wxBrush* brush);
    void setFixedPen(const wxPen* pen);
    void setMaskMode(bool on);
    bool isMaskMode() const { return maskMode_; }
    void setFontCaching(bool on);
    bool isFontCaching() const { return fontCaching_; }
    void setGreyscale(bool on) { greyscale_ = on; }
    bool isGreyscale() const { return greyscale_; }

    void setCircleText(bool on, int direction);
    bool isCircleText() const { return circleMode_; }
    void setCircleAngle(double radians) { circleAngle_ = radians; }
    double getCircleAngle() const { return circleAngle_; }
    void setCircleRadius(double radius) { circleRadius_ = radius; }
    double getCircleRadius() const { return circleRadius_; }
    void setCircleCenter(double x, double y) { circleCenter_ = {x, y}; }
    std::pair<double, double> getCircleCenter() const { return circleCenter_; }
    /// Draws the text character by character along the circle from the given running values.
    CircleTextRun drawTextOnCircle(const wxString& text, int centreX, int centreY, CircleTextRun from);

private:
    wxPen maskPen(const wxPen& pen) const;
    /// Hands a text about to be drawn through GDI+ to the recorder in place, if any.
    void record(const wxString& text) const;
    wxColour shown(const wxColour& colour) const;
    /// Whether this surface draws the halves of a surrogate pair as two characters; measured once.
    bool splitsPairs() const;

    bool maskMode_ = false;
    bool greyscale_ = false;
    bool penFixed_ = false;
    bool brushFixed_ = false;
    bool fontCaching_ = false;
    wxString cachedFontDesc_;
    mutable std::optional<bool> splitsPairs_;
    bool circleMode_ = false;
    int circleDirection_ = static_cast<int>(CircleDirection::Concave);
    bool circleStopped_ = false;
    double circleLineHeight_ = 0;
    double circleAngle_ = 0;
    double circleRadius_ = 0;
    double circleSwept_ = 0;
    std::pair<double, double> circleCenter_{0, 0};
};

} // namespace graphics
