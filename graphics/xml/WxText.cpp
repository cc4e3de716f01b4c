/*
 * Carries text between the foundation's string type and the toolkit's; localize looks its key up
 * first, then converts the result.
 */
#include "graphics/xml/WxText.h"
#include "core/localizer/Localized.h"
#include "core/text/StringConversions.h"
#include "wxutil/src/wxutil/ToolkitText.h"

namespace graphics {

// Only converts; no translation is looked up here.
wxString localizeToWx(const tavo::String& text) {
    return wxutil::toWxString(text);
}

wxString localize(const tavo::String& key, const tavo::String& defaultText) {
    return localizeToWx(tavo::localized(key, defaultText));
}

tavo::String fromWx(const wxString& text) {
    return tavo::fromWChar(text.wc_str(), static_cast<int>(text.length()));
}

} // namespace graphics
