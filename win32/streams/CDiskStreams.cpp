#include "win32/streams/CDiskStreams.h"
#include "core/services/Services.h"
#include "win32/streams/DiskOpenFlags.h"

namespace tavo::win32 {

namespace {

bool serves(const IURI* uri) {
    return uri && (!uri->hasScheme() || uri->isScheme(String("file")));
}

P<CDiskIOStream> ioStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, bool deleteOnClose) {
    return makeP<CDiskIOStream>(uri, shareMode, disposition, DiskAccess::Read | DiskAccess::Write, deleteOnClose);
}

} // namespace

CDiskInStream::CDiskInStream(const IURI* uri, std::int32_t shareMode)
    : TDiskStreamView(makeP<CDiskIOStream>(uri, shareMode, Disposition::OpenExisting, DiskAccess::Read, false)) {}

CDiskOutStream::CDiskOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, bool deleteOnClose)
    : TDiskStreamView(makeP<CDiskIOStream>(uri, shareMode, disposition, DiskAccess::Write, deleteOnClose)) {}

P<IInStream> CDiskStreamFactory::tryOpenInStream(const IURI* uri, std::int32_t shareMode) {
    return serves(uri) ? P<IInStream>(makeP<CDiskInStream>(uri, shareMode)) : nullptr;
}
P<IResetableInStream> CDiskStreamFactory::tryOpenResetableInStream(const IURI* uri, std::int32_t shareMode) {
    return serves(uri) ? P<IResetableInStream>(makeP<CDiskInStream>(uri, shareMode)) : nullptr;
}
P<ISeekableInStream> CDiskStreamFactory::tryOpenSeekableInStream(const IURI* uri, std::int32_t shareMode) {
    return serves(uri) ? P<ISeekableInStream>(makeP<CDiskInStream>(uri, shareMode)) : nullptr;
}
P<IOutStream> CDiskStreamFactory::tryOpenOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                   bool deleteOnClose) {
    return serves(uri) ? P<IOutStream>(makeP<CDiskOutStream>(uri, shareMode, disposition, deleteOnClose)) : nullptr;
}
P<IResetableOutStream> CDiskStreamFactory::tryOpenResetableOutStream(const IURI* uri, std::int32_t shareMode,
                                                                     std::int32_t disposition, bool deleteOnClose) {
    return serves(uri) ? P<IResetableOutStream>(makeP<CDiskOutStream>(uri, shareMode, disposition, deleteOnClose))
                       : nullptr;
}
P<ISeekableOutStream> CDiskStreamFactory::tryOpenSeekableOutStream(const IURI* uri, std::int32_t shareMode,
                                                                   std::int32_t disposition, bool deleteOnClose) {
    return serves(uri) ? P<ISeekableOutStream>(makeP<CDiskOutStream>(uri, shareMode, disposition, deleteOnClose))
                       : nullptr;
}
P<IIOStream> CDiskStreamFactory::tryOpenIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                 bool deleteOnClose) {
    return serves(uri) ? P<IIOStream>(ioStream(uri, shareMode, disposition, deleteOnClose)) : nullptr;
}
P<IResetableIOStream> CDiskStreamFactory::tryOpenResetableIOStream(const IURI* uri, std::int32_t shareMode,
                                                                   std::int32_t disposition, bool deleteOnClose) {
    return serves(uri) ? P<IResetableIOStream>(ioStream(uri, shareMode, disposition, deleteOnClose)) : nullptr;
}
P<ISeekableIOStream> CDiskStreamFactory::tryOpenSeekableIOStream(const IURI* uri, std::int32_t shareMode,
                                                                 std::int32_t disposition, bool deleteOnClose) {
    return serves(uri) ? P<ISeekableIOStream>(ioStream(uri, shareMode, disposition, deleteOnClose)) : nullptr;
}

} // namespace tavo::win32

namespace tavo {

P<IStreamFactory> makeDiskStreamFactory() {
    return makeP<win32::CDiskStreamFactory>();
}

} // namespace tavo
