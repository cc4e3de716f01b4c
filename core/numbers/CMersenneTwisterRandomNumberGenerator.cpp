#include "core/numbers/CMersenneTwisterRandomNumberGenerator.h"
#include "core/object/P.h"
#include "core/services/ITimeManager.h"
#include "core/services/Services.h"

namespace tavo {

namespace {

/// Feeds the engine the state that the published array initialisation computes; the engine takes the
/// generated words as its state unchanged.
class ArrayInitialisation {
public:
    using result_type = std::uint32_t;

    explicit ArrayInitialisation(std::span<const std::uint32_t> key) : key_(key) {}

    template <class Iterator>
    void generate(Iterator first, Iterator last) const {
        constexpr std::size_t n = std::mt19937::state_size;
        std::uint32_t state[n];
        state[0] = 19650218u;
        for (std::size_t i = 1; i < n; ++i)
            state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
        const std::size_t length = key_.size();
        std::size_t i = 1;
        std::size_t j = 0;
        for (std::size_t k = n > length ? n : length; k; --k) {
            state[i] = (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1664525u)) + (length ? key_[j] : 0u) +
                       static_cast<std::uint32_t>(j);
            if (++i >= n) {
                state[0] = state[n - 1];
                i = 1;
            }
            if (length && ++j >= length)
                j = 0;
        }
        for (std::size_t k = n - 1; k; --k) {
            state[i] =
                (state[i] ^ ((state[i - 1] ^ (state[i - 1] >> 30)) * 1566083941u)) - static_cast<std::uint32_t>(i);
            if (++i >= n) {
                state[0] = state[n - 1];
                i = 1;
            }
        }
        state[0] = 0x80000000u;
        for (std::size_t k = 0; first != last && k < n; ++first, ++k)
            *first = state[k];
    }

private:
    std::span<const std::uint32_t> key_;
};

} // namespace

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator() {
    seed(static_cast<std::uint32_t>(getTimeManager()->nowMilliseconds()));
}

void CMersenneTwisterRandomNumberGenerator::seed(std::uint32_t value) {
    std::lock_guard guard(lock_);
    engine_.seed(value);
}

void CMersenneTwisterRandomNumberGenerator::seed(std::span<const std::uint32_t> key) {
    ArrayInitialisation initialisation(key);
    std::lock_guard guard(lock_);
    engine_.seed(initialisation);
}

std::uint32_t CMersenneTwisterRandomNumberGenerator::next() {
    std::lock_guard guard(lock_);
    return static_cast<std::uint32_t>(engine_());
}

P<CMersenneTwisterRandomNumberGenerator>&
createRandomNumberGenerator(P<CMersenneTwisterRandomNumberGenerator>& service) {
    service = makeP<CMersenneTwisterRandomNumberGenerator>();
    return service;
}

} // namespace tavo
