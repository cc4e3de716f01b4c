#pragma once
#include "core/text/String.h"
#include <cstdint>

namespace tavo {
class IBase;
}

namespace tavo::win32 {

/// The one conversion of a Windows error code into an exception. Codes for a missing file or path
/// raise CFileNotFoundError for the object's URI; any other code raises CError. "%ERRORDESC%" in
/// the message becomes the system's text for the code; a null message is that text alone.
[[noreturn]] void raiseError(std::uint32_t code, const String& message, const IBase* object = nullptr);

/// The system's text for the code without its final line break; empty when it has none.
String getSystemErrorText(std::uint32_t code);

/// The text without one final CR LF pair, or else without one final LF.
String withoutFinalLineBreak(const String& text);

} // namespace tavo::win32
