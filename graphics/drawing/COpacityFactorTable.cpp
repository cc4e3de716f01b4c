/*
 * Fills the opacity factor table once, when the global instance is constructed.
 */
#include "graphics/drawing/COpacityFactorTable.h"

namespace tavo::gui {

namespace {
constexpr std::uint32_t fixedOne = 65536;
constexpr std::uint32_t opaque = 255;
} // namespace

COpacityFactorTable::COpacityFactorTable() : factors_(std::make_unique<std::array<std::uint32_t, opacityCount>>()) {
    // The product stays within 32 bits; opacity 128 gives 32896 + 1 = 32897.
    for (std::uint32_t a = 0; a < opacityCount; ++a)
        (*factors_)[a] = a * fixedOne / opaque + 1;
}

const COpacityFactorTable opacityFactors;

} // namespace tavo::gui
