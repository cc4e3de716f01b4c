#pragma once
#include <cstdint>

namespace tavo {

/// Interlocked operations on a 32-bit cell; each is one locked instruction and a full barrier.
inline void atomicIncrement(volatile std::int32_t& cell) {
    __atomic_add_fetch(&cell, 1, __ATOMIC_SEQ_CST);
}

/// True while the new value is not 0.
inline bool atomicDecrement(volatile std::int32_t& cell) {
    return __atomic_sub_fetch(&cell, 1, __ATOMIC_SEQ_CST) != 0;
}

/// Returns the value the cell held before the addition.
inline std::int32_t atomicAdd(volatile std::int32_t& cell, std::int32_t n) {
    return __atomic_fetch_add(&cell, n, __ATOMIC_SEQ_CST);
}

/// Returns n, not the cell's value: the memory pool's byte counter relies on that.
inline std::int32_t atomicSubtract(volatile std::int32_t& cell, std::int32_t n) {
    __atomic_fetch_sub(&cell, n, __ATOMIC_SEQ_CST);
    return n;
}

} // namespace tavo
