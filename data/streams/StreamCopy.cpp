#include "core/errors/CObjectError.h"
#include "core/services/Services.h"
#include "core/threading/IThreadManager.h"
#include "data/streams/IStream.h"
#include "data/streams/StreamErrors.h"
#include <vector>

namespace tavo {

namespace {

/// The wait of writeFrom while its source has nothing to give before its end.
constexpr std::uint32_t idleSourceWaitMilliseconds = 100;

/// The caller's buffer, or one of the asked size owned here.
class CopyBuffer {
public:
    CopyBuffer(void* buffer, std::int32_t size) : data_(static_cast<std::uint8_t*>(buffer)), size_(size) {
        if (size <= 0)
            throw CInvalidArgError("bufferSize", "copy loop");
        if (!data_) {
            allocateOrRaise("copy buffer", [&] { owned_.resize(static_cast<std::size_t>(size)); });
            data_ = owned_.data();
        }
    }
    std::uint8_t* data() const { return data_; }
    std::int32_t size() const { return size_; }

private:
    std::vector<std::uint8_t> owned_;
    std::uint8_t* data_;
    std::int32_t size_;
};

bool cancelled(ICancel* cancel) {
    return cancel && cancel->isCancelled();
}

} // namespace

void IInStream::copyTo(IOutStream* target, void* buffer, std::int32_t bufferSize, ICancel* cancel) {
    CopyBuffer chunk(buffer, bufferSize);
    while (!isEOF()) {
        if (cancelled(cancel))
            return;
        const std::int32_t n = read(chunk.data(), chunk.size());
        target->write(chunk.data(), n > 0 ? n : 0);
    }
}

void IOutStream::writeFrom(IInStream* source, void* buffer, std::int32_t bufferSize, ICancel* cancel) {
    CopyBuffer chunk(buffer, bufferSize);
    while (!source->isEOF()) {
        if (cancelled(cancel))
            return;
        const std::int32_t n = source->read(chunk.data(), chunk.size());
        if (n < 1) {
            getThreadManager()->sleep(idleSourceWaitMilliseconds);
            continue;
        }
        write(chunk.data(), n);
    }
}

} // namespace tavo
