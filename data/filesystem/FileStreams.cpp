/*
 * Opens streams through the process's stream manager and copies between two open ones by repeating
 * read, report and write with one reused buffer; the copy starts at the streams' current positions
 * and closes neither.
 */
#include "data/filesystem/FileStreams.h"
#include "core/services/Services.h"
#include "data/filesystem/IProgress.h"
#include "data/streams/IStreamFactory.h"
#include "data/streams/StreamErrors.h"
#include <new>
#include <vector>

namespace tavo {

namespace {

constexpr std::int32_t defaultCopyChunk = 0x10000;

} // namespace

P<IInStream> openInStream(const IURI* uri, std::int32_t shareMode) {
    P<IStreamManager> manager = getStreamManager();
    return manager->openInStream(uri, shareMode);
}

P<IOutStream> openOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, bool deleteOnClose) {
    P<IStreamManager> manager = getStreamManager();
    return manager->openOutStream(uri, shareMode, disposition, deleteOnClose);
}

bool copyStreamWithProgress(IInStream* input, IOutStream* output, IProgress* progress, std::int32_t chunkSize) {
    const std::int32_t chunk = chunkSize > 0 ? chunkSize : defaultCopyChunk;
    std::vector<std::uint8_t> buffer;
    try {
        // Allocated before the first read, so a failed allocation leaves both streams untouched.
        buffer.resize(static_cast<std::size_t>(chunk));
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory("copy buffer");
    }
    const std::int64_t total = input->getSize();
    while (!input->isEOF()) {
        const std::int32_t n = input->read(buffer.data(), chunk);
        // Reported before the write, so the position runs one chunk ahead: stopping at the third
        // full 65,536-byte read reports 196,608 with 131,072 bytes written.
        if (progress && !progress->reportProgress(input->getPosition(), total))
            return false;
        if (n > 0)
            output->write(buffer.data(), n);
    }
    return true;
}

} // namespace tavo
