/*
 * Converts between element type numbers, their XML names and the names shown to users, all from
 * one table indexed by the type's number. Conversions from a number check its range before
 * indexing; those from a name scan the table without regard to case.
 */
#include "graphics/document/GraphicElementType.h"
#include "graphics/xml/WxText.h"
#include "wxutil/src/wxutil/CWXError.h"

namespace graphics {

namespace {

// One row per type; key and english are either both set or both null.
struct TypeNames {
    const wchar_t* xml;
    /// Null when the kind shows the fixed "Unknown".
    const wchar_t* key;
    const wchar_t* english;
};

// Rows must stay in the order of the enum, since the position is the number: row 4 is
// "text-circle" and TextCircle is 4. A row too many does not compile, but a missing one does and
// leaves null names at the end.
const TypeNames typeNames[graphicElementTypeCount] = {
    {L"base", nullptr, nullptr},
    {L"paper", L"graphics.GraphicElementType.Paper", L"Paper"},
    {L"image", L"graphics.GraphicElementType.Image", L"Image"},
    {L"text", L"graphics.GraphicElementType.Text", L"Text"},
    {L"text-circle", L"graphics.GraphicElementType.TextCircle", L"Circular Text"},
    {L"table", L"graphics.GraphicElementType.Table", L"Table"},
    {L"line", L"graphics.GraphicElementType.Line", L"Line"},
    {L"point", L"graphics.GraphicElementType.Point", L"Point"},
    {L"circle", L"graphics.GraphicElementType.Circle", L"Circle"},
    {L"rectangle", nullptr, nullptr},
    {L"shape", L"graphics.GraphicElementType.Shape", L"Shape"},
    {L"arrow", nullptr, nullptr},
    {L"dimension", L"graphics.GraphicElementType.Dimension", L"Dimension"},
    {L"custom", nullptr, nullptr},
    {L"dummy", nullptr, nullptr},
    {L"state-button", L"graphics.GraphicElementType.StateButton", L"Button"},
    {L"animation", nullptr, nullptr},
    {L"mirror", L"graphics.GraphicElementType.Mirror", L"Mirror"},
    {L"label", nullptr, nullptr},
};

// The underlying type is signed, so negative values need their own test; 0 to 18 pass.
bool isListed(GraphicElementType type) {
    auto n = static_cast<std::int32_t>(type);
    return n >= 0 && n < graphicElementTypeCount;
}

} // namespace

wxString GraphicTypeToXml(GraphicElementType type) {
    if (!isListed(type))
        throw wxutil::CWXError(L"GraphicTypeToXml. Unknwown type");
    return typeNames[static_cast<int>(type)].xml;
}

GraphicElementType GraphicTypeFromXml(const wxString& name) {
    // The row index is itself the result: "Mirror" matches "mirror" in row 17 and gives Mirror.
    for (int n = 0; n < graphicElementTypeCount; ++n)
        if (name.CmpNoCase(typeNames[n].xml) == 0)
            return static_cast<GraphicElementType>(n);
    throw wxutil::CWXError(wxString(L"GraphicTypeFromXml. Unknwown type:") + name);
}

// Lets callers test a name without an exception. True also for "base", "custom" and "animation",
// which no element class stands behind.
bool isGraphicElementTypeName(const wxString& name) {
    for (const TypeNames& names : typeNames)
        if (name.CmpNoCase(names.xml) == 0)
            return true;
    return false;
}

wxString graphicElementTypeDisplayName(GraphicElementType type) {
    // The range test must come first, as it stops the table from being indexed with an unlisted
    // value. Rectangle (9) is listed but has a null key, so it too gives "Unknown".
    if (!isListed(type) || !typeNames[static_cast<int>(type)].key)
        return L"Unknown";
    const TypeNames& names = typeNames[static_cast<int>(type)];
    return localize(names.key, names.english);
}

} // namespace graphics
