#include "data/streams/CStreamFactoryBase.h"
#include "core/errors/CURIError.h"
#include "core/uri/IURI.h"

namespace tavo {

namespace {

template <class Stream>
P<Stream> orNotFound(P<Stream> stream, const IURI* uri) {
    if (!stream) {
        if (uri)
            throw CFileNotFoundError(*uri);
        throw CFileNotFoundError();
    }
    return stream;
}

} // namespace

P<IInStream> CStreamFactoryBase::openInStream(const IURI* uri, std::int32_t shareMode) {
    return orNotFound(tryOpenInStream(uri, shareMode), uri);
}
P<IResetableInStream> CStreamFactoryBase::openResetableInStream(const IURI* uri, std::int32_t shareMode) {
    return orNotFound(tryOpenResetableInStream(uri, shareMode), uri);
}
P<ISeekableInStream> CStreamFactoryBase::openSeekableInStream(const IURI* uri, std::int32_t shareMode) {
    return orNotFound(tryOpenSeekableInStream(uri, shareMode), uri);
}
P<IOutStream> CStreamFactoryBase::openOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                bool deleteOnClose) {
    return orNotFound(tryOpenOutStream(uri, shareMode, disposition, deleteOnClose), uri);
}
P<IResetableOutStream> CStreamFactoryBase::openResetableOutStream(const IURI* uri, std::int32_t shareMode,
                                                                  std::int32_t disposition, bool deleteOnClose) {
    return orNotFound(tryOpenResetableOutStream(uri, shareMode, disposition, deleteOnClose), uri);
}
P<ISeekableOutStream> CStreamFactoryBase::openSeekableOutStream(const IURI* uri, std::int32_t shareMode,
                                                                std::int32_t disposition, bool deleteOnClose) {
    return orNotFound(tryOpenSeekableOutStream(uri, shareMode, disposition, deleteOnClose), uri);
}
P<IIOStream> CStreamFactoryBase::openIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                              bool deleteOnClose) {
    return orNotFound(tryOpenIOStream(uri, shareMode, disposition, deleteOnClose), uri);
}
P<IResetableIOStream> CStreamFactoryBase::openResetableIOStream(const IURI* uri, std::int32_t shareMode,
                                                                std::int32_t disposition, bool deleteOnClose) {
    return orNotFound(tryOpenResetableIOStream(uri, shareMode, disposition, deleteOnClose), uri);
}
P<ISeekableIOStream> CStreamFactoryBase::openSeekableIOStream(const IURI* uri, std::int32_t shareMode,
                                                              std::int32_t disposition, bool deleteOnClose) {
    return orNotFound(tryOpenSeekableIOStream(uri, shareMode, disposition, deleteOnClose), uri);
}

} // namespace tavo
