/*
 * Converts a cell's vertical alignment to its stored word and back through one table of words.
 */
#include "graphics/xml/VerticalAlign.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <iterator>

namespace graphics {

namespace {
// Indexed by the verticalAlign values, so the order must follow that enum: Bottom is 2 and gives
// "bottom".
const wchar_t* const alignNames[] = {L"top", L"center", L"bottom"};
constexpr int alignCount = static_cast<int>(std::size(alignNames));
} // namespace

wxString VerticalAlignToXml(int align) {
    return align >= 0 && align < alignCount ? alignNames[align] : L"unknown";
}

int VerticalAlignFromXml(const wxString& name) {
    for (int align = 0; align < alignCount; ++align)
        if (name.CmpNoCase(alignNames[align]) == 0)
            return align;
    throw wxutil::CWXError(L"VerticalAlignFromXml. Unknown Align String");
}

} // namespace graphics
