#pragma once
#include "core/services/CMutexHolder.h"
#include "data/streams/CStreamFactoryBase.h"
#include "data/streams/IStreamFactory.h"
#include <vector>

namespace tavo {

/// The process's stream manager: asks its factories in registration order under its own re-entrant
/// lock and takes the first stream one of them opens.
class CStreamManager : public CStreamFactoryBase, public virtual IStreamManager {
public:
    CStreamManager() = default;

    void registerFactory(IStreamFactory* factory) override;
    void unregisterFactory(IStreamFactory* factory) override;

    P<IInStream> tryOpenInStream(const IURI* uri, std::int32_t shareMode) override;
    P<IResetableInStream> tryOpenResetableInStream(const IURI* uri, std::int32_t shareMode) override;
    P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, std::int32_t shareMode) override;
    P<IOutStream> tryOpenOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                   bool deleteOnClose) override;
    P<IResetableOutStream> tryOpenResetableOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                     bool deleteOnClose) override;
    P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                   bool deleteOnClose) override;
    P<IIOStream> tryOpenIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                 bool deleteOnClose) override;
    P<IResetableIOStream> tryOpenResetableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                   bool deleteOnClose) override;
    P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                 bool deleteOnClose) override;

private:
    /// Asks a snapshot of the list, so that a factory that unregisters while it runs changes only
    /// the next request.
    template <class Stream, class Open>
    P<Stream> firstOpened(Open open);

    CMutexHolder lock_;
    std::vector<P<IStreamFactory>> factories_;
};

} // namespace tavo
