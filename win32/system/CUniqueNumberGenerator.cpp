#include "win32/system/CUniqueNumberGenerator.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Services.h"
#include "win32/system/CGUID.h"
#include <cstring>

namespace tavo::win32 {

namespace {
constexpr std::size_t firstNumberByte = 8;
constexpr std::size_t numberBytes = 8;
} // namespace

std::int64_t uniqueNumberFromGUIDBytes(const std::array<std::uint8_t, 16>& bytes) {
    std::uint64_t number = 0;
    for (std::size_t i = numberBytes; i-- > 0;)
        number = (number << 8) | bytes[firstNumberByte + i];
    return static_cast<std::int64_t>(number);
}

std::int64_t CUniqueNumberGenerator::getUniqueNumber() {
    CMutexLocker guard(lock_);
    CGUID guid;
    std::array<std::uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), &guid.value(), bytes.size());
    return uniqueNumberFromGUIDBytes(bytes);
}

} // namespace tavo::win32

namespace tavo {

P<IUniqueNumberGenerator> makeUniqueNumberGenerator() {
    return makeP<win32::CUniqueNumberGenerator>();
}

P<IUniqueNumberGenerator>& createUniqueNumberGeneratorService(P<IUniqueNumberGenerator>& service) {
    service = makeUniqueNumberGenerator();
    return service;
}

} // namespace tavo
