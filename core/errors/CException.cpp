#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/memory/CMemoryBlock.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "core/text/ICharEncoding.h"
#include "core/text/StringConversions.h"
#include "core/threading/CThreadLocalStorage.h"
#include <limits>

namespace tavo {

namespace {

constexpr std::int32_t codePageTerminatorSize = 1;
/// Shown when the message cannot be converted: what must not throw.
constexpr const char* unconvertibleMessage = "The error message could not be converted.";

String orDefault(const String& text, const char* fallback) {
    return text->isNull() ? String(fallback) : text;
}

} // namespace

CException::CException(const String& message, const String& title) : title_(title), message_(message) {}

const char* CException::what() const noexcept {
    try {
        if (message_->hasEncoding(EncodingId::codePage) && message_->isTerminated())
            return message_.narrowData();
        String text = toCP(message_);
        std::int32_t length = text->byteLength() + codePageTerminatorSize;
        CThreadLocalStorage& storage = *getThreadLocalStorage();
        IMemoryBlock* block = nullptr;
        if (IBase* kept = storage.getObject()) {
            block = interfaceCast<IMemoryBlock>(kept);
            if (!block)
                return unconvertibleMessage;
        } else {
            P<CMemoryBlock> made = makeMemoryBlock(length);
            storage.setObject(made.get());
            block = made.get();
        }
        block->setData(text->data(), length);
        return reinterpret_cast<const char*>(block->getData());
    } catch (...) {
        return unconvertibleMessage;
    }
}

P<CException> CException::clone() const {
    return makeP<CException>(message_, title_);
}

CError::CError(const String& message, const String& title)
    : CException(orDefault(message, "Unspecified error"), orDefault(title, "Error")) {}

COutOfmemoryException::COutOfmemoryException(const String& message)
    : CException(orDefault(message, "Unspecified error"), String("OutOfMemory")) {}

void raiseOutOfMemory(const char* what) {
    throw COutOfmemoryException(String("Out of memory: ") + what);
}

std::int32_t bufferSizeOrRaise(std::int64_t size, const char* what) {
    if (size > std::numeric_limits<std::int32_t>::max())
        raiseOutOfMemory(what);
    return static_cast<std::int32_t>(size);
}

CParseError::CParseError(const String& message) : CError(message, String("Parse error")) {}

CInvalidVolumeIDError::CInvalidVolumeIDError(const String& volumeID)
    : CError(String("Invalid volume id: ") + volumeID, String("Invalid Volume ID Error")) {}

CNoSuchObjectError::CNoSuchObjectError(const String& message)
    : CError(message->isNull() ? localized(String("tavo.CNoSuchObjectError.desc"), String("No such object."))
                               : message) {}

} // namespace tavo
