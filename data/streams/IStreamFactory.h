#pragma once
#include "data/streams/IStream.h"

namespace tavo {

/// Opens streams by URI. Each try form returns empty when this factory does not serve the URI; a
/// factory that serves it and cannot open it raises its error from the try form too. Each throwing
/// form raises CFileNotFoundError for the URI instead of returning empty.
class IStreamFactory : public virtual IBase {
public:
    virtual P<IInStream> tryOpenInStream(const IURI* uri, std::int32_t shareMode) = 0;
    virtual P<IInStream> openInStream(const IURI* uri, std::int32_t shareMode) = 0;
    virtual P<IResetableInStream> tryOpenResetableInStream(const IURI* uri, std::int32_t shareMode) = 0;
    virtual P<IResetableInStream> openResetableInStream(const IURI* uri, std::int32_t shareMode) = 0;
    virtual P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, std::int32_t shareMode) = 0;
    virtual P<ISeekableInStream> openSeekableInStream(const IURI* uri, std::int32_t shareMode) = 0;
    virtual P<IOutStream> tryOpenOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                           bool deleteOnClose) = 0;
    virtual P<IOutStream> openOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                        bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> tryOpenResetableOutStream(const IURI* uri, std::int32_t shareMode,
                                                             std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> openResetableOutStream(const IURI* uri, std::int32_t shareMode,
                                                          std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, std::int32_t shareMode,
                                                           std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> openSeekableOutStream(const IURI* uri, std::int32_t shareMode,
                                                        std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<IIOStream> tryOpenIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                         bool deleteOnClose) = 0;
    virtual P<IIOStream> openIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                      bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> tryOpenResetableIOStream(const IURI* uri, std::int32_t shareMode,
                                                           std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> openResetableIOStream(const IURI* uri, std::int32_t shareMode,
                                                        std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI* uri, std::int32_t shareMode,
                                                         std::int32_t disposition, bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> openSeekableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                      bool deleteOnClose) = 0;
};

/// A stream factory that asks the factories registered in it, first registered first.
class IStreamManager : public virtual IStreamFactory {
public:
    /// A null factory is ignored.
    virtual void registerFactory(IStreamFactory* factory) = 0;
    /// Removes the first registration of this very factory; nothing happens when there is none.
    virtual void unregisterFactory(IStreamFactory* factory) = 0;
};

} // namespace tavo
