/*
 * Translates pen, brush and font styles and font weights between the numbers kept in documents and
 * the toolkit's enums. Each kind has one table of pairs that serves both directions, so a pair
 * added there is read and written alike. A number or style that its table lacks falls back to
 * solid, upright or normal instead of failing. Font weights go further: numbers outside the table
 * can pass through as themselves, which works because the stored codes 90 to 92 are kept out of
 * that range.
 */
#include "graphics/xml/StoredStyles.h"
#include <iterator>
#include <utility>

namespace graphics::xml {

namespace {

const std::pair<int, wxPenStyle> penStyles[] = {
    {stored::Solid, wxPENSTYLE_SOLID},
    {stored::Dot, wxPENSTYLE_DOT},
    {stored::LongDash, wxPENSTYLE_LONG_DASH},
    {stored::ShortDash, wxPENSTYLE_SHORT_DASH},
    {stored::DotDash, wxPENSTYLE_DOT_DASH},
    {stored::UserDash, wxPENSTYLE_USER_DASH},
    {stored::Transparent, wxPENSTYLE_TRANSPARENT},
    {stored::StippleMaskOpaque, wxPENSTYLE_STIPPLE_MASK_OPAQUE},
    {stored::StippleMask, wxPENSTYLE_STIPPLE_MASK},
    {stored::Stipple, wxPENSTYLE_STIPPLE},
    {stored::BDiagonalHatch, wxPENSTYLE_BDIAGONAL_HATCH},
    {stored::CrossDiagHatch, wxPENSTYLE_CROSSDIAG_HATCH},
    {stored::FDiagonalHatch, wxPENSTYLE_FDIAGONAL_HATCH},
    {stored::CrossHatch, wxPENSTYLE_CROSS_HATCH},
    {stored::HorizontalHatch, wxPENSTYLE_HORIZONTAL_HATCH},
    {stored::VerticalHatch, wxPENSTYLE_VERTICAL_HATCH},
};

// The dashes and dots of pens have no brush counterpart, so a brush stored with 101 (Dot) reads as
// solid.
const std::pair<int, wxBrushStyle> brushStyles[] = {
    {stored::Solid, wxBRUSHSTYLE_SOLID},
    {stored::Transparent, wxBRUSHSTYLE_TRANSPARENT},
    {stored::StippleMaskOpaque, wxBRUSHSTYLE_STIPPLE_MASK_OPAQUE},
    {stored::StippleMask, wxBRUSHSTYLE_STIPPLE_MASK},
    {stored::Stipple, wxBRUSHSTYLE_STIPPLE},
    {stored::BDiagonalHatch, wxBRUSHSTYLE_BDIAGONAL_HATCH},
    {stored::CrossDiagHatch, wxBRUSHSTYLE_CROSSDIAG_HATCH},
    {stored::FDiagonalHatch, wxBRUSHSTYLE_FDIAGONAL_HATCH},
    {stored::CrossHatch, wxBRUSHSTYLE_CROSS_HATCH},
    {stored::HorizontalHatch, wxBRUSHSTYLE_HORIZONTAL_HATCH},
    {stored::VerticalHatch, wxBRUSHSTYLE_VERTICAL_HATCH},
};

const std::pair<int, wxFontStyle> fontStyles[] = {
    {stored::FontNormal, wxFONTSTYLE_NORMAL},
    {stored::FontItalic, wxFONTSTYLE_ITALIC},
    {stored::FontSlant, wxFONTSTYLE_SLANT},
};

const std::pair<int, wxFontWeight> fontWeights[] = {
    {stored::WeightNormal, wxFONTWEIGHT_NORMAL},
    {stored::WeightLight, wxFONTWEIGHT_LIGHT},
    {stored::WeightBold, wxFONTWEIGHT_BOLD},
};

// Linear search by stored number; the first match wins, so a number must stand only once in a
// table.
template <class Table, class Value>
Value fromStored(const Table& table, int number, Value fallback) {
    for (const auto& [stored, value] : table)
        if (stored == number)
            return value;
    return fallback;
}

// The reverse search by toolkit value. The loop variable named stored hides the namespace of that
// name, but only inside the loop.
template <class Table, class Value>
int toStored(const Table& table, Value value, int fallback) {
    for (const auto& [stored, known] : table)
        if (known == value)
            return stored;
    return fallback;
}

} // namespace

wxPenStyle penStyleFromStored(int style) {
    return fromStored(penStyles, style, wxPENSTYLE_SOLID);
}

int penStyleToStored(wxPenStyle style) {
    return toStored(penStyles, style, stored::Solid);
}

wxBrushStyle brushStyleFromStored(int style) {
    return fromStored(brushStyles, style, wxBRUSHSTYLE_SOLID);
}

int brushStyleToStored(wxBrushStyle style) {
    return toStored(brushStyles, style, stored::Solid);
}

wxFontStyle fontStyleFromStored(int style) {
    return fromStored(fontStyles, style, wxFONTSTYLE_NORMAL);
}

int fontStyleToStored(wxFontStyle style) {
    return toStored(fontStyles, style, stored::FontNormal);
}

namespace {
// True for a weight of 1..1000 that is not one of the codes 90, 91 and 92. Both directions ask
// this one test, so a weight written as itself is also read as itself: 600 stays 600 both ways.
bool isKeptNumeric(int weight) {
    return weight > 0 && weight <= wxFONTWEIGHT_MAX && (weight < stored::WeightNormal || weight > stored::WeightBold);
}
} // namespace

// 92 is a code and gives bold (700), 600 is kept as 600, and 0, negative numbers and those above
// 1000 end as normal.
wxFontWeight fontWeightFromStored(int weight) {
    if (isKeptNumeric(weight))
        return static_cast<wxFontWeight>(weight);
    return fromStored(fontWeights, weight, wxFONTWEIGHT_NORMAL);
}

int fontWeightToStored(int numericWeight) {
    // The three weights that the older numbering has are written in it; any other keeps its own number, which
    // no stored weight equals.
    for (const auto& [stored, weight] : fontWeights)
        if (numericWeight == weight)
            return stored;
    if (isKeptNumeric(numericWeight))
        return numericWeight;
    // What gets this far is 0 or less, above 1000, or 90 to 92 taken as real weights. The last
    // cannot be written as themselves, since they would read back as codes: a true weight of 92 is
    // stored as light (91), and 1200 as bold (92).
    constexpr int lightAtMost = 350;
    constexpr int boldFrom = 550;
    if (numericWeight <= 0)
        return stored::WeightNormal;
    if (numericWeight <= lightAtMost)
        return stored::WeightLight;
    return numericWeight >= boldFrom ? stored::WeightBold : stored::WeightNormal;
}

} // namespace graphics::xml
