#pragma once
#include "core/object/P.h"
#include <map>
#include <memory>
#include <mutex>

namespace tavo {

/// The one place where the text classes reach their shared objects: the cell kept for a key,
/// filled by the creator on the first request.
template <class T>
P<T>& textServiceCell(const void* key, P<T>& (*creator)(P<T>&)) {
    static std::recursive_mutex lock;
    static std::map<const void*, std::unique_ptr<P<T>>> cells;
    std::lock_guard<std::recursive_mutex> locked(lock);
    auto& cell = cells[key];
    if (!cell) {
        P<T> created;
        creator(created);
        cell = std::make_unique<P<T>>(created);
    }
    return *cell;
}

} // namespace tavo
