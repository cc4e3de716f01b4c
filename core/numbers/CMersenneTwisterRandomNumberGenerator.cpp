#include "core/numbers/CMersenneTwisterRandomNumberGenerator.h"
#include "core/object/P.h"
#include "core/services/ITimeManager.h"
#include "core/services/Services.h"

namespace tavo {

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator() {
    seed(static_cast<std::uint32_t>(getTimeManager()->nowMilliseconds()));
}

void CMersenneTwisterRandomNumberGenerator::seed(std::uint32_t value) {
    std::lock_guard guard(lock_);
    engine_.seed(value);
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
