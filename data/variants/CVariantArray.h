#pragma once
#include "core/object/CObject.h"
#include "data/variants/IVariant.h"
#include <vector>

namespace tavo {

/// An ordered list of variants; its text joins the items' texts with ", ".
class CVariantArray : public CObject, public virtual IVariant {
public:
    CVariantArray();

    String toText() const override;
    P<IVariant> clone() const override;

    void add(const P<IVariant>& variant);
    std::int32_t getCount() const;
    /// The index must lie in [0, count); null when the slot holds no variant.
    P<IVariant> get(std::int32_t index) const;

private:
    std::vector<P<IVariant>> items_;
};

P<CVariantArray> newCVariantArray();

} // namespace tavo
