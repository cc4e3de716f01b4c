#pragma once
#include "core/object/CObject.h"
#include <array>
#include <cstdint>
#include <memory>

namespace tavo::gui {

/// One 16.16 fixed-point factor per 8-bit opacity: factor(a) = floor(a * 65536 / 255) + 1, so a full
/// opacity gives 65537, just above 1.0.
class COpacityFactorTable : public CObject {
public:
    static constexpr std::size_t opacityCount = 256;

    COpacityFactorTable();

    std::uint32_t factor(std::uint8_t opacity) const { return (*factors_)[opacity]; }

private:
    std::unique_ptr<std::array<std::uint32_t, opacityCount>> factors_;
};

/// The process-wide table, built while the module loads.
extern const COpacityFactorTable opacityFactors;

} // namespace tavo::gui
