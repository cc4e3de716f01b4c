/*
 * Builds the CSystem object behind ISystem and puts it in the caller's service slot, replacing
 * what was there.
 */
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "win32/system/CSystem.h"

namespace tavo {

P<ISystem> makeSystem() {
    return makeP<win32::CSystem>();
}

P<ISystem>& createSystemService(P<ISystem>& system) {
    system = makeSystem();
    return system;
}

} // namespace tavo
