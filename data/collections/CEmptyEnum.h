#pragma once
#include "core/object/CObject.h"
#include "data/collections/IEnum.h"

namespace tavo {

/// An enumeration of nothing.
class CEmptyEnum : public CObject, public virtual IEnum {
public:
    bool hasNext() override { return false; }
    std::int32_t getCount() override { return 0; }
    P<IBase> next() override;
    PC<IBase> nextConst() override;
    void reset() override {}
};

} // namespace tavo
