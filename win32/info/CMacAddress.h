#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include <array>
#include <cstdint>

namespace tavo {

/// A network adapter's hardware address: eight bytes as the system keeps them, of which the first
/// six are the address.
class CMacAddress : public CObject {
public:
    explicit CMacAddress(const std::uint8_t (&bytes)[8]);
    /// Reads "00-1A-2B-3C-4D-5E", "00:1a:2b:3c:4d:5e" or "001A2B3C4D5E"; any other text raises
    /// CException "Could not parse mac address '...'".
    explicit CMacAddress(const String& text);

    const std::array<std::uint8_t, 8>& getBytes() const { return bytes_; }
    /// The six address bytes as upper-case hex pairs joined by "-".
    String toString() const override;

private:
    std::array<std::uint8_t, 8> bytes_{};
};

} // namespace tavo
