#pragma once
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

namespace graphics::xml {

/// The numbers that documents store for pen, brush and font styles and font weights. Documents
/// were first written with an older toolkit whose numbering they keep; the toolkit's own values are
/// reached by meaning, never by number.
namespace stored {
enum Style {
    Solid = 100,
    Dot = 101,
    LongDash = 102,
    ShortDash = 103,
    DotDash = 104,
    UserDash = 105,
    Transparent = 106,
    StippleMaskOpaque = 107,
    StippleMask = 108,
    Stipple = 110,
    BDiagonalHatch = 111,
    CrossDiagHatch = 112,
    FDiagonalHatch = 113,
    CrossHatch = 114,
    HorizontalHatch = 115,
    VerticalHatch = 116,
};
enum FontStyle { FontNormal = 90, FontItalic = 93, FontSlant = 94 };
enum FontWeight { WeightNormal = 90, WeightLight = 91, WeightBold = 92 };
} // namespace stored

/// Unknown numbers read as solid.
wxPenStyle penStyleFromStored(int style);
int penStyleToStored(wxPenStyle style);
wxBrushStyle brushStyleFromStored(int style);
int brushStyleToStored(wxBrushStyle style);
/// Unknown numbers read as upright.
wxFontStyle fontStyleFromStored(int style);
int fontStyleToStored(wxFontStyle style);
/// The three stored weights by meaning, any other weight of 1..1000 as the number itself; the rest as normal.
wxFontWeight fontWeightFromStored(int weight);
/// Light, normal and bold (300, 400, 700) as their stored numbers; any other weight of 1..1000 as itself.
int fontWeightToStored(int numericWeight);

} // namespace graphics::xml
