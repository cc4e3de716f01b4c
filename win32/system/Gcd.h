#pragma once
#include <cstdint>

namespace tavo {

/// The remainder of signed division; 0 for a divisor of -1, where INT32_MIN % -1 would trap.
constexpr std::int32_t signedRemainder(std::int32_t a, std::int32_t b) {
    return b == -1 ? 0 : a % b;
}

/// Euclid's algorithm on signed remainders, for combining periods; 1 when either argument is 0.
constexpr std::int32_t gcd(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0)
        return 1;
    for (std::int32_t r = signedRemainder(a, b); r != 0; r = signedRemainder(a, b)) {
        a = b;
        b = r;
    }
    return b;
}

} // namespace tavo
