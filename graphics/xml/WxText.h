#pragma once
#include "core/text/String.h"
#include <wx/string.h>

namespace graphics {

/// The characters of a foundation text as toolkit text.
wxString localizeToWx(const tavo::String& text);
/// The localised text of a message key, or the English default, as toolkit text.
wxString localize(const tavo::String& key, const tavo::String& defaultText);
/// Toolkit text as a foundation text (a UTF-16 copy).
tavo::String fromWx(const wxString& text);

} // namespace graphics
