#include "win32/info/CProcessorInformation.h"
#include "core/text/StringConversions.h"
#include <cpuid.h>
#include <cstring>
#include <windows.h>

namespace tavo::win32 {

namespace {

constexpr std::uint32_t vendorLeaf = 0;
constexpr std::uint32_t signatureLeaf = 1;
constexpr std::uint32_t cacheParametersLeaf = 4;
constexpr std::uint32_t extendedBase = 0x80000000;
constexpr std::uint32_t brandFirstLeaf = 0x80000002;
constexpr std::uint32_t brandLastLeaf = 0x80000004;
constexpr std::uint32_t l2CacheLeaf = 0x80000006;

std::int32_t bits(std::uint32_t value, int first, int count) {
    return static_cast<std::int32_t>((value >> first) & ((1u << count) - 1));
}

std::int32_t systemProcessorCount() {
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    return static_cast<std::int32_t>(system.dwNumberOfProcessors);
}

} // namespace

CpuidRegisters queryCpuid(std::uint32_t leaf, std::uint32_t subLeaf) {
    CpuidRegisters r;
    __cpuid_count(leaf, subLeaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
}

CProcessorInformation::CProcessorInformation() : CProcessorInformation(queryCpuid, systemProcessorCount()) {}

CProcessorInformation::CProcessorInformation(CpuidQuery cpuid, std::int32_t processorCount)
    : processorCount_(processorCount) {
    const CpuidRegisters vendor = cpuid(vendorLeaf, 0);
    const std::uint32_t highestLeaf = vendor.eax;
    char vendorText[13] = {};
    std::memcpy(vendorText, &vendor.ebx, 4);
    std::memcpy(vendorText + 4, &vendor.edx, 4);
    std::memcpy(vendorText + 8, &vendor.ecx, 4);
    vendor_ = fromCP(vendorText);

    if (highestLeaf >= signatureLeaf) {
        const CpuidRegisters signature = cpuid(signatureLeaf, 0);
        stepping_ = bits(signature.eax, 0, 4);
        model_ = bits(signature.eax, 4, 4);
        family_ = bits(signature.eax, 8, 4);
        processorType_ = bits(signature.eax, 12, 2);
        extendedModel_ = bits(signature.eax, 16, 4);
        extendedFamily_ = bits(signature.eax, 20, 8);
        brandIndex_ = bits(signature.ebx, 0, 8);
    }

    const std::uint32_t highestExtended = cpuid(extendedBase, 0).eax;
    char brandText[49] = {};
    for (std::uint32_t leaf = brandFirstLeaf; leaf <= brandLastLeaf && leaf <= highestExtended; ++leaf) {
        const CpuidRegisters part = cpuid(leaf, 0);
        const std::uint32_t words[] = {part.eax, part.ebx, part.ecx, part.edx};
        std::memcpy(brandText + 16 * (leaf - brandFirstLeaf), words, sizeof words);
    }
    if (highestExtended >= l2CacheLeaf) {
        const CpuidRegisters cache = cpuid(l2CacheLeaf, 0);
        l2CacheLineSize_ = bits(cache.ecx, 0, 8);
        l2CacheAssociativity_ = bits(cache.ecx, 12, 4);
        l2CacheSizeKB_ = bits(cache.ecx, 16, 16);
    }
    if (highestExtended >= brandLastLeaf)
        brand_ = fromCP(brandText).trim(CodePoint(' '));

    if (highestLeaf >= cacheParametersLeaf) {
        const CpuidRegisters firstCache = cpuid(cacheParametersLeaf, 0);
        if (bits(firstCache.eax, 4, 4) != 0)
            coresPerPackage_ = static_cast<std::int32_t>((firstCache.eax >> 26) + 1);
    }
}

} // namespace tavo::win32
