#pragma once
#include "core/object/CObject.h"
#include "data/collections/IEnum.h"
#include <vector>

namespace tavo {

/// Chains enumerations in the order they were added. Sub-enumerations may be added only until the
/// first enumeration operation; reset resets every sub-enumeration too.
template <class Sub, class Face>
class TMultiEnum : public CObject, public virtual Face {
public:
    bool hasNext() override;
    /// The sum of the sub-enumerations' counts, -1 when any of them announces none.
    std::int32_t getCount() override;
    PC<IBase> nextConst() override;
    void reset() override;

protected:
    TMultiEnum() = default;

    /// Raises CInvalidObjectStateError with the given text once the enumeration is locked.
    void addSubEnum(const P<Sub>& enumeration, const char* lockedKey, const char* lockedText);
    /// The current sub-enumeration after advancing past exhausted ones; raises CEndOfEnumError at the end.
    Sub& current();

private:
    void advance();

    std::vector<P<Sub>> subs_;
    P<Sub> current_;
    std::size_t nextIndex_ = 0;
    std::int32_t total_ = 0;
    bool locked_ = false;
};

/// Chains enumerations of objects.
class CMultiEnum : public TMultiEnum<IEnum, IEnum> {
public:
    void addEnum(const P<IEnum>& enumeration);
    P<IBase> next() override;
};

/// Chains enumerations of const objects.
class CConstMultiEnum : public TMultiEnum<IConstEnum, IConstEnum> {
public:
    void addEnum(const P<IConstEnum>& enumeration);
};

} // namespace tavo
