#pragma once
// The URI first: the error header copies URI pointers inline.
#include "core/uri/IURI.h"

#include "core/errors/CURIError.h"

namespace tavo {

/// The stream errors carry fixed English texts, no message keys.
class CStreamError : public CURIError {
public:
    CStreamError(const String& message, const IURI* uri);
};

/// "Unexpected end of data stream.", or with a URI the same text naming it.
class CEndOfStreamError : public CStreamError {
public:
    explicit CEndOfStreamError(const IURI* uri = nullptr);
};

/// "The stream has been closed."
class CStreamClosedError : public CStreamError {
public:
    CStreamClosedError();
};

/// Raises CInvalidArgError for a negative count of a read, write or skip.
void checkCount(std::int32_t n, const char* method);

} // namespace tavo
