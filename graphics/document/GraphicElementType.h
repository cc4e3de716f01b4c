#pragma once
#include <cstdint>
#include <wx/string.h>

namespace graphics {

/// The element kinds; the numbers are those that documents and callers use.
enum class GraphicElementType : std::int32_t {
    Base = 0,
    Paper = 1,
    Image = 2,
    Text = 3,
    TextCircle = 4,
    Table = 5,
    Line = 6,
    Point = 7,
    Circle = 8,
    Rectangle = 9,
    Shape = 10,
    Arrow = 11,
    Dimension = 12,
    Custom = 13,
    Dummy = 14,
    StateButton = 15,
    Animation = 16,
    Mirror = 17,
    Label = 18,
};
constexpr int graphicElementTypeCount = 19;

/// The XML name of a type; a value outside 0..18 raises CWXError.
wxString GraphicTypeToXml(GraphicElementType type);
/// The first type whose XML name matches without regard to case; no match raises CWXError.
GraphicElementType GraphicTypeFromXml(const wxString& name);
bool isGraphicElementTypeName(const wxString& name);
/// The localised name shown to users; "Unknown" for kinds without one and for unlisted values.
wxString graphicElementTypeDisplayName(GraphicElementType type);

} // namespace graphics
