#pragma once
#include "core/object/CObject.h"
#include "data/streams/IStreamFactory.h"

namespace tavo {

/// The nine throwing forms of a stream factory, each over its own try form.
class CStreamFactoryBase : public CObject, public virtual IStreamFactory {
public:
    P<IInStream> openInStream(const IURI* uri, std::int32_t shareMode) override;
    P<IResetableInStream> openResetableInStream(const IURI* uri, std::int32_t shareMode) override;
    P<ISeekableInStream> openSeekableInStream(const IURI* uri, std::int32_t shareMode) override;
    P<IOutStream> openOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                bool deleteOnClose) override;
    P<IResetableOutStream> openResetableOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                  bool deleteOnClose) override;
    P<ISeekableOutStream> openSeekableOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                bool deleteOnClose) override;
    P<IIOStream> openIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                              bool deleteOnClose) override;
    P<IResetableIOStream> openResetableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                bool deleteOnClose) override;
    P<ISeekableIOStream> openSeekableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                              bool deleteOnClose) override;
};

} // namespace tavo
