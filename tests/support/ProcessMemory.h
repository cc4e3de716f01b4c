#pragma once
#include <cstddef>

#include <windows.h>

namespace tests {

/// The memory committed in the process, private or mapped (bitmaps live in mapped sections), walked region by
/// region.
inline std::size_t committedMemory() {
    std::size_t used = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* address = static_cast<unsigned char*>(nullptr);
         ::VirtualQuery(address, &region, sizeof region) == sizeof region; address += region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE)
            used += region.RegionSize;
        if (region.RegionSize == 0)
            break;
    }
    return used;
}

} // namespace tests
