#pragma once
#include "core/text/String.h"

// The errors the text classes raise, kept behind three functions so the string code needs no
// error headers.

namespace tavo {

/// CMethodNotImplementedError with an empty method text and no object.
[[noreturn]] void raiseMethodNotImplemented();
/// CInvalidArgError with the message as its argument text, the method and no object.
[[noreturn]] void raiseInvalidArgument(const String& message, const String& method);
/// CInvalidObjectStateError with the detail and no object.
[[noreturn]] void raiseInvalidObjectState(const String& detail);

} // namespace tavo
