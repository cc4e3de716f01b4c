/*
 * Holds independent helpers for effect and placeholder drawing: grey conversion, masking by alpha,
 * fonts without smoothing, pen widths in millimetres and a centred icon with label.
 */
#include "graphics/drawing/DrawingUtilities.h"
#include "core/services/Services.h"
#include "graphics/skin/CSkinManager.h"
#include <cmath>
#include <wx/fontutil.h>
#include <wx/image.h>

#include <windows.h>

namespace graphics {

namespace {
constexpr double inchesPerMm = 0.03937007874015748;
constexpr double thinnestMm = 0.0001;
} // namespace

wxColour toGrey(const wxColour& colour, double wr, double wg, double wb, unsigned char alpha) {
    // Pure red with the weight 0.299 gives 76.245 and so grey 76. Weights that are not negative
    // and add up to at most 1 keep the level within a byte.
    const double level = colour.Red() * wr + colour.Green() * wg + colour.Blue() * wb;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): the level is never negative, so adding a half rounds it
    auto g = static_cast<unsigned char>(static_cast<int>(level + 0.5));
    return wxColour(g, g, g, alpha);
}

// The result is allocated with new and belongs to the caller. It is never null: a picture that
// cannot be converted gives an empty bitmap.
wxBitmap* alphaFromRedChannel(const wxBitmap& picture, const wxBitmap& mask, int maximum) {
    wxImage image = picture.ConvertToImage();
    wxImage maskImage = mask.ConvertToImage();
    if (!image.IsOk())
        return new wxBitmap();
    // Creates the alpha channel if the picture has none, so that GetAlpha below returns a buffer
    // to write to.
    image.SetAlpha();
    if (!image.HasAlpha())
        return new wxBitmap();
    unsigned char* alpha = image.GetAlpha();
    const int width = image.GetWidth(), height = image.GetHeight();
    const bool maskOk = maskImage.IsOk();
    // An unusable mask counts as 0 by 0, which makes the whole picture transparent.
    const int maskWidth = maskOk ? maskImage.GetWidth() : 0, maskHeight = maskOk ? maskImage.GetHeight() : 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int red = x < maskWidth && y < maskHeight ? maskImage.GetRed(x, y) : 0;
            // With a maximum of 128, a red of 200 becomes 128 and a red of 40 stays 40.
            alpha[y * width + x] = static_cast<unsigned char>(red < maximum ? red : maximum);
        }
    return new wxBitmap(image, -1);
}

wxFont copyFontWithQuality(const wxFont& font) {
    wxFont copy(font);
    // An invalid font has no native info to dereference below.
    if (!copy.IsOk())
        return copy;
    wxNativeFontInfo info = *copy.GetNativeFontInfo();
    info.lf.lfQuality = NONANTIALIASED_QUALITY;
    copy.SetNativeFontInfo(info);
    return copy;
}

int penPixelsFromMm(double widthMm, int pixelsPerInch) {
    // 0.5 mm at 96 pixels per inch is about 1.89 pixels and rounds to 2.
    return static_cast<int>(std::floor(pixelsPerInch * inchesPerMm * widthMm + 0.5));
}

wxPen penWidthFromMm(const wxDC& dc, const wxPen& pen, double widthMm) {
    if (std::fabs(widthMm) < thinnestMm || !pen.IsOk())
        return pen;
    // Only colour and style are carried over to the new pen; its other attributes, such as cap and
    // join, are the defaults.
    return wxPen(pen.GetColour(), penPixelsFromMm(widthMm, dc.GetPPI().x), pen.GetStyle());
}

void drawCenteredBitmapLabel(wxDC& dc, const wxString& text, const CDoubleRect& rect, bool secondStyle,
                             const wxBitmap* icon) {
    const CDoublePoint c = rect.center();
    const wxBitmap* label = getSkinManager()->GetStyledText(
        text, secondStyle ? CSkinManager::LabelHighlighted : CSkinManager::LabelNormal, static_cast<int>(rect.width));
    const bool labelOk = label && label->IsOk();
    const double labelWidth = labelOk ? label->GetWidth() : 0.0, labelHeight = labelOk ? label->GetHeight() : 0.0;
    const double iconHeight = icon && icon->IsOk() ? icon->GetHeight() : 0.0;
    // The icon needs room for the label too, even if the label is not shown. With a label 20 high
    // and an icon 32 high, a rectangle 50 high drops the icon and can still show the label.
    const bool showIcon = icon && icon->IsOk() && rect.height > labelHeight + iconHeight;
    const bool showLabel = labelOk && !text.empty() && rect.height > labelHeight && rect.width > labelWidth;
    // Only the parts that are shown count, so a label alone is centred by itself.
    const double total = (showIcon ? iconHeight : 0.0) + (showLabel ? labelHeight : 0.0);
    int y = static_cast<int>(std::floor(c.y - total * 0.5));
    if (showIcon) {
        dc.DrawBitmap(*icon, static_cast<int>(c.x - icon->GetWidth() * 0.5), y, true);
        y += icon->GetHeight();
    }
    // The label stands back by whole pixels of its half width, the icon by exactly half of its own.
    if (showLabel)
        // NOLINTNEXTLINE(bugprone-integer-division)
        dc.DrawBitmap(*label, static_cast<int>(c.x - label->GetWidth() / 2), y, true);
}

} // namespace graphics
