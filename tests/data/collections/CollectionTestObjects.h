/*
 * Supplies elements that can be told apart and ordered by a number, and an enumeration whose
 * announced count is independent of what it delivers.
 */
#pragma once
#include "core/object/CObject.h"
#include "core/object/IComparable.h"
#include "core/object/InterfaceCast.h"
#include "data/collections/IEnum.h"
#include <vector>

namespace tests {

/// An element that orders by its number.
class CNumbered : public tavo::CObject, public virtual tavo::IComparable {
public:
    explicit CNumbered(int number) : number(number) {}
    // The sign gives the order: 1 compared with 3 yields -2. The difference must fit into an int,
    // which the small numbers used here ensure.
    std::int32_t compareTo(const tavo::IBase* other) const override {
        return number - tavo::interfaceCast<const CNumbered>(other)->number;
    }
    const int number;
};

/// An enumeration over given elements that announces a count of its choice.
class CAnnouncingEnum : public tavo::CObject, public virtual tavo::IEnum {
public:
    CAnnouncingEnum(std::vector<tavo::P<tavo::IBase>> items, std::int32_t announced)
        : items_(std::move(items)), announced_(announced) {}
    bool hasNext() override { return next_ < items_.size(); }
    std::int32_t getCount() override { return announced_; }
    // Past the end, at() throws std::out_of_range, so callers should ask hasNext() first.
    tavo::P<tavo::IBase> next() override { return items_.at(next_++); }
    // Shares its position with next(), so mixing the two skips and repeats nothing.
    tavo::PC<tavo::IBase> nextConst() override { return next(); }
    void reset() override { next_ = 0; }

private:
    std::vector<tavo::P<tavo::IBase>> items_;
    std::int32_t announced_;
    std::size_t next_ = 0;
};

} // namespace tests
