#pragma once
#include "core/object/CObject.h"
#include "data/streams/IStream.h"
#include <cstdint>

namespace tavo {

/// The marker face of the streams of kind Stream: a position that only such streams accept.
template <class Stream>
class TPositionMarkerFace : public virtual IStreamMarker {
public:
    virtual std::int64_t getPosition() const = 0;
};

template <class Stream>
class TPositionMarker : public CObject, public virtual TPositionMarkerFace<Stream> {
public:
    explicit TPositionMarker(std::int64_t position) : position_(position) {}
    void touch() const override {}
    std::int64_t getPosition() const override { return position_; }

private:
    std::int64_t position_;
};

} // namespace tavo
