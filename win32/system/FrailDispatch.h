#pragma once
#include "core/object/P.h"
#include "data/collections/TFrailArray.h"
#include <algorithm>
#include <vector>

namespace tavo::win32 {

enum class DispatchOrder { FirstToLast, LastToFirst };

/// Whether an entry of the list points at the object.
template <class T>
bool frailContains(const TFrailArray<T>& list, const T* object) {
    for (std::int32_t i = 0; i < list.getCount(); ++i)
        if (list.get(i).get() == object)
            return true;
    return false;
}

/// Asks the entries of a listener list as it stood when the walk began, until one answers true. A
/// callback may add or remove entries: one removed before its turn is skipped, one added waits for
/// the next walk. Every entry of the walk is held by a reference until the walk ends, so a callback
/// may drop the last other reference to itself or to the object that walks.
template <class T, class Ask>
bool findLiveEntry(const TFrailArray<T>& list, DispatchOrder order, Ask ask) {
    std::vector<P<T>> snapshot;
    snapshot.reserve(static_cast<std::size_t>(list.getCount()));
    for (std::int32_t i = 0; i < list.getCount(); ++i)
        snapshot.push_back(list.get(i));
    if (order == DispatchOrder::LastToFirst)
        std::reverse(snapshot.begin(), snapshot.end());
    for (const P<T>& entry : snapshot)
        if (entry && frailContains(list, entry.get()) && ask(*entry))
            return true;
    return false;
}

/// Calls every entry as findLiveEntry walks them.
template <class T, class Call>
void forEachLiveEntry(const TFrailArray<T>& list, DispatchOrder order, Call call) {
    findLiveEntry(list, order, [&](T& entry) {
        call(entry);
        return false;
    });
}

} // namespace tavo::win32
