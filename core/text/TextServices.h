#pragma once
#include "core/object/P.h"
#include "core/text/IString.h"

namespace tavo {

class CLatin1CharEncoding;
class CUTF8CharEncoding;
class CUTF16CharEncoding;
class CUTF32CharEncoding;
class CCPCharEncoding;

// The shared encodings and the shared empty and null strings, each created once on first request
// and kept in the service registry until unload. Each accessor returns the registry's own cell.

P<CLatin1CharEncoding>& getLatin1CharEncoding();
P<CUTF8CharEncoding>& getUTF8CharEncoding();
P<CUTF16CharEncoding>& getUTF16CharEncoding();
P<CUTF32CharEncoding>& getUTF32CharEncoding();
/// The system's ANSI code page.
P<CCPCharEncoding>& getCPCharEncoding();

/// The shared empty UTF-8 string: the default value of a String.
P<IString>& getEmptyUTF8String();
/// One null string per string class; a missing value is recognised by isNull, not by identity.
P<IString>& getNullUTF8String();
P<IString>& getNullCPString();
P<IString>& getNullWCharString();
P<IString>& getNullUTF16String();
P<IString>& getNullUTF32String();
P<IString>& getNullLatin1String();

// Creators run by the registry: each fills the empty pointer and returns it.
P<CLatin1CharEncoding>& createLatin1CharEncoding(P<CLatin1CharEncoding>& object);
P<CUTF8CharEncoding>& createUTF8CharEncoding(P<CUTF8CharEncoding>& object);
P<CUTF16CharEncoding>& createUTF16CharEncoding(P<CUTF16CharEncoding>& object);
P<CUTF32CharEncoding>& createUTF32CharEncoding(P<CUTF32CharEncoding>& object);
P<CCPCharEncoding>& createCPCharEncoding(P<CCPCharEncoding>& object);
P<IString>& createEmptyUTF8String(P<IString>& object);
P<IString>& createNullUTF8String(P<IString>& object);
P<IString>& createNullCPString(P<IString>& object);
P<IString>& createNullWCharString(P<IString>& object);
P<IString>& createNullUTF16String(P<IString>& object);
P<IString>& createNullUTF32String(P<IString>& object);
P<IString>& createNullLatin1String(P<IString>& object);

} // namespace tavo
