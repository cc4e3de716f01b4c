/*
 * Converts foundation text to toolkit text, passing an explicit length counted in wide characters,
 * not bytes.
 */
#include "wxutil/src/wxutil/ToolkitText.h"
#include "core/text/StringConversions.h"

namespace wxutil {

wxString toWxString(const tavo::String& text) {
    const tavo::String wide = tavo::toWChar(text);
    return wxString(wide.wideData(), static_cast<size_t>(wide->byteLength()) / sizeof(wchar_t));
}

} // namespace wxutil
