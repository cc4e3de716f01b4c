#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include <cstdint>
#include <mutex>
#include <random>

namespace tavo {

/// The 32-bit Mersenne twister (MT19937) as published, shared by the process through the registry.
/// Every operation takes the generator's lock, so threads may draw from the shared one at once.
class CMersenneTwisterRandomNumberGenerator : public CObject {
public:
    /// Seeded with the low 32 bits of the time manager's millisecond clock.
    CMersenneTwisterRandomNumberGenerator();

    /// The published single-word initialisation.
    void seed(std::uint32_t value);
    std::uint32_t next();

private:
    std::mutex lock_;
    std::mt19937 engine_;
};

/// The registry's creator of the shared generator: fills the empty pointer and returns it.
P<CMersenneTwisterRandomNumberGenerator>&
createRandomNumberGenerator(P<CMersenneTwisterRandomNumberGenerator>& service);

} // namespace tavo
