#pragma once
#include <cstdint>

namespace tavo {

/// Euclid's algorithm on signed remainders, for combining periods; 1 when either argument is 0.
constexpr std::int32_t gcd(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0)
        return 1;
    for (std::int32_t r = a % b; r != 0; r = a % b) {
        a = b;
        b = r;
    }
    return b;
}

} // namespace tavo
