/*
 * Routes a text lookup to the shared language manager, whose cache holds the string returned by
 * reference.
 */
#include "wxutil/src/wxutil/CLocale.h"
#include "core/text/StringConversions.h"
#include "wxutil/src/wxutil/CLanguageManager.h"

namespace wxutil {

const wxString& CLocale::GetString(const wxString& text, const wxString&) const {
    return getLanguageManager()->translateToWx(tavo::fromWChar(text.wc_str(), static_cast<int>(text.length())));
}

} // namespace wxutil
