#pragma once
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include "core/services/IUniqueNumberGenerator.h"
#include <array>
#include <cstdint>

namespace tavo::win32 {

/// Numbers made from new GUIDs, one caller at a time.
class CUniqueNumberGenerator : public CObject, public virtual IUniqueNumberGenerator {
public:
    std::int64_t getUniqueNumber() override;

private:
    CMutexHolder lock_;
};

/// Bytes 8 to 15 of a GUID's memory layout as a little-endian number.
std::int64_t uniqueNumberFromGUIDBytes(const std::array<std::uint8_t, 16>& bytes);

} // namespace tavo::win32
