#include "graphics/xml/WxText.h"
#include "core/localizer/Localized.h"
#include "core/text/StringConversions.h"

namespace graphics {

wxString localizeToWx(const tavo::String& text) {
    tavo::String wide = tavo::toWChar(text);
    return wxString(wide.wideData(), static_cast<size_t>(wide->length()));
}

wxString localize(const tavo::String& key, const tavo::String& defaultText) {
    return localizeToWx(tavo::localized(key, defaultText));
}

tavo::String fromWx(const wxString& text) {
    return tavo::fromWChar(text.wc_str(), static_cast<int>(text.length()));
}

} // namespace graphics
