#pragma once
#include "core/object/CObject.h"
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace graphics {

/// Resources prepared for drawing, one per paint-context mode and flag, owned until cleared.
template <class Resource, class Flag>
class TResourceBuffer : public tavo::CObject {
public:
    using Key = std::pair<std::uint32_t, Flag>;

    /// The entry for the key; a new entry holds nothing.
    std::unique_ptr<Resource>& entry(std::int32_t mode, Flag flag) {
        return entries_[Key{static_cast<std::uint32_t>(mode), flag}];
    }
    /// Puts a newly prepared resource in the key's place, dropping the one held there.
    Resource* store(std::int32_t mode, Flag flag, std::unique_ptr<Resource> resource) {
        ++stored_;
        std::unique_ptr<Resource>& slot = entry(mode, flag);
        slot = std::move(resource);
        return slot.get();
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    /// How many resources have been prepared over the buffer's life.
    std::size_t storedCount() const { return stored_; }

private:
    std::map<Key, std::unique_ptr<Resource>> entries_;
    std::size_t stored_ = 0;
};

} // namespace graphics
