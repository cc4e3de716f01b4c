#pragma once
#include "core/text/String.h"

namespace tavo {

/// The shared localiser's text for the key, or the default. Placeholders are filled by the caller.
String localized(const String& key, const String& defaultText);
String localize(const String& key, const String& defaultText);

} // namespace tavo
