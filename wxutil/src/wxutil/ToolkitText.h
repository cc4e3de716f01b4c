#pragma once
#include "core/text/String.h"
#include <wx/string.h>

namespace wxutil {

/// The characters of a foundation text as toolkit text, every UTF-16 unit of it (a character above
/// U+FFFF takes two).
wxString toWxString(const tavo::String& text);

} // namespace wxutil
