#pragma once
#include "core/object/CObject.h"
#include "win32/info/ISystemInformation.h"
#include <array>
#include <cstdint>

namespace tavo::win32 {

/// The four registers of one processor identification query.
struct CpuidRegisters {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};
/// Asks the processor for one leaf and sub-leaf.
using CpuidQuery = CpuidRegisters (*)(std::uint32_t leaf, std::uint32_t subLeaf);
CpuidRegisters queryCpuid(std::uint32_t leaf, std::uint32_t subLeaf);

/// The processor as its own identification describes it, with the number of processors the system
/// reports. Leaves beyond the highest one the processor names are never asked.
class CProcessorInformation : public CObject, public virtual IProcessorInformation {
public:
    CProcessorInformation();
    CProcessorInformation(CpuidQuery cpuid, std::int32_t processorCount);

    String getVendor() const override { return vendor_; }
    String getBrand() const override { return brand_; }
    std::int32_t getStepping() const override { return stepping_; }
    std::int32_t getModel() const override { return model_; }
    std::int32_t getFamily() const override { return family_; }
    std::int32_t getProcessorType() const override { return processorType_; }
    std::int32_t getExtendedModel() const override { return extendedModel_; }
    std::int32_t getExtendedFamily() const override { return extendedFamily_; }
    std::int32_t getBrandIndex() const override { return brandIndex_; }
    std::int32_t getL2CacheLineSize() const override { return l2CacheLineSize_; }
    std::int32_t getL2CacheAssociativity() const override { return l2CacheAssociativity_; }
    std::int32_t getL2CacheSizeKB() const override { return l2CacheSizeKB_; }
    std::int32_t getProcessorCount() const override { return processorCount_; }
    std::int32_t getCoresPerPackage() const override { return coresPerPackage_; }

private:
    String vendor_;
    String brand_;
    std::int32_t stepping_ = 0;
    std::int32_t model_ = 0;
    std::int32_t family_ = 0;
    std::int32_t processorType_ = 0;
    std::int32_t extendedModel_ = 0;
    std::int32_t extendedFamily_ = 0;
    std::int32_t brandIndex_ = 0;
    std::int32_t l2CacheLineSize_ = 0;
    std::int32_t l2CacheAssociativity_ = 0;
    std::int32_t l2CacheSizeKB_ = 0;
    std::int32_t processorCount_ = 0;
    std::int32_t coresPerPackage_ = 0;
};

} // namespace tavo::win32
