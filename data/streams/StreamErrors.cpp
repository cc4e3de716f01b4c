#include "data/streams/StreamErrors.h"
#include "core/errors/CObjectError.h"
#include "core/uri/IURI.h"

namespace tavo {

namespace {

String endOfStreamText(const IURI* uri) {
    if (!uri)
        return String("Unexpected end of data stream.");
    return String("Unexpected end of data stream (uri: '") + uri->toString() + "').";
}

} // namespace

CStreamError::CStreamError(const String& message, const IURI* uri) : CURIError(message, uri) {}

CEndOfStreamError::CEndOfStreamError(const IURI* uri) : CStreamError(endOfStreamText(uri), uri) {}

CStreamClosedError::CStreamClosedError() : CStreamError(String("The stream has been closed."), nullptr) {}

void checkCount(std::int32_t n, const char* method) {
    if (n < 0)
        throw CInvalidArgError(String("negative count"), String(method));
}

} // namespace tavo
