#pragma once
#include "core/text/String.h"

namespace tavo {

// Conversions: the source itself when it already has the encoding and a terminator, the target's
// null string for a null source, else a transcoded copy (characters the target cannot hold are
// left out; Latin-1 writes "?" for them).

/// Zero-terminated UTF-16 for Windows and toolkit calls.
String toWChar(const String& text);
/// Zero-terminated ANSI code-page text for the C runtime.
String toCP(const String& text);
String toLatin1(const String& text);
String toUTF8(const String& text);

// Makers. Lengths of -1 mean up to the terminating zero unit; a null pointer gives the null
// string of the class made (utf8ToWChar and utf16ToWChar give an empty string instead).

/// Copies `units` 16-bit units.
String fromWChar(const wchar_t* text, int units = -1);
String fromCP(const char* text, int byteLength = -1);
String fromLatin1(const char* text, int byteLength = -1);
String fromUTF8(const char* text, int byteLength = -1);
String fromUTF16(const void* bytes, int byteLength = -1);
/// Copies `count` code points.
String fromUTF32(const unsigned int* codePoints, int count = -1);
String utf8ToWChar(const char* text, int byteLength = -1);
String utf16ToWChar(const void* bytes, int byteLength = -1);
/// Takes ownership of a zero-terminated buffer from new[].
String adoptCP(char* buffer);
String adoptWChar(wchar_t* buffer);
/// Wraps `units` 16-bit units without copying; the result is not terminated.
String borrowWChar(const wchar_t* text, int units);

} // namespace tavo
