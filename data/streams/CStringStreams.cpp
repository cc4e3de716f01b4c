#include "data/streams/CStringStreams.h"
#include "core/memory/CMemoryBlock.h"
#include "core/text/StringConversions.h"
#include "data/streams/StreamErrors.h"
#include <cstring>
#include <cwchar>

namespace tavo {

namespace {

constexpr std::int32_t defaultStringOutSize = 65535;

P<CMemoryIOStream> streamOver(const void* bytes, std::size_t length) {
    return makeP<CMemoryIOStream>(P<IMemoryBlock>(makeP<CMemoryBlock>(static_cast<std::int32_t>(length), bytes)));
}

} // namespace

CStringInStream::CStringInStream(const char* text) : stream_(streamOver(text, std::strlen(text))) {}

CStringInStream::CStringInStream(const wchar_t* text)
    : stream_(streamOver(text, std::wcslen(text) * sizeof(wchar_t))) {}

CStringInStream::CStringInStream(const void* bytes, std::int32_t length)
    : stream_(streamOver(bytes, static_cast<std::size_t>(length))) {}

CStringOutStream::CStringOutStream(std::int32_t initialSize)
    : stream_(makeP<CMemoryIOStream>(
          P<IMemoryBlock>(makeMemoryBlock(initialSize == 0 ? defaultStringOutSize : initialSize)))) {}

void CStringOutStream::write(const void* data, std::int32_t n) {
    checkCount(n, "CStringOutStream::write");
    stream_->write(data, n); // may raise: only what was written counts
    count_ += n;
}

std::int32_t CStringOutStream::writeCounted(const void* data, std::int32_t n) {
    write(data, n);
    return n;
}

String CStringOutStream::getString() {
    P<IMemoryBlock> block = stream_->getMemoryBlock();
    return fromCP(reinterpret_cast<const char*>(block->getData()), count_);
}

} // namespace tavo
