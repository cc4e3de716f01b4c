/*
 * Turns a circle type's number into its stored word and back through one table, in which the index
 * of a word is its number.
 */
#include "graphics/xml/CircleType.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <iterator>

namespace graphics {

namespace {
// The order is part of the stored format: swapping the words would change what existing numbers
// are written as.
const wchar_t* const circleTypeNames[] = {L"convex", L"concav"};
constexpr int circleTypeCount = static_cast<int>(std::size(circleTypeNames));
} // namespace

wxString CircleTypeToXml(int type) {
    if (type < 0 || type >= circleTypeCount)
        throw wxutil::CWXError(L"CircleTypeToXml. Unknwown type");
    return circleTypeNames[type];
}

int CircleTypeFromXml(const wxString& name) {
    for (int type = 0; type < circleTypeCount; ++type)
        if (name.CmpNoCase(circleTypeNames[type]) == 0)
            return type;
    throw wxutil::CWXError(wxString(L"CircleTypeFromXml. Unknwown type:") + name);
}

} // namespace graphics
