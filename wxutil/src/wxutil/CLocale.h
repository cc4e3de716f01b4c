#pragma once
#include "core/object/CObject.h"
#include <wx/intl.h>

namespace wxutil {

/// The toolkit locale of the user interface language, whose texts come from the language manager.
class CLocale : public wxLocale, public tavo::CObject {
public:
    /// The translation of the text through the language manager; the domain is not used. The toolkit's
    /// own GetString is not virtual, so callers that want our texts call this one.
    const wxString& GetString(const wxString& text, const wxString& domain = wxEmptyString) const;
};

} // namespace wxutil
