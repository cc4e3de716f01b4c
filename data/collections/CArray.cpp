#include "data/collections/CArray.h"

namespace tavo {

P<IEnum> CArray::createEnum() const {
    return makeP<CEnum>(storage_, false);
}
P<IConstEnum> CArray::createConstEnum() const {
    return makeP<CConstEnum>(storage_, false);
}
P<IEnum> CArray::createReverseEnum() const {
    return makeP<CEnum>(storage_, true);
}
P<IConstEnum> CArray::createReverseConstEnum() const {
    return makeP<CConstEnum>(storage_, true);
}

void CArray::addAllFromArray(const IArray& elements) {
    appendItems(collections::collectArray<P<IBase>>(elements));
}

void CArray::insertAllFromArray(std::int32_t index, const IArray& elements) {
    insertItems(index, collections::collectArray<P<IBase>>(elements));
}

void CArray::insertAllBeforeFromArray(const P<IBase>& anchor, const IArray& elements) {
    insertAllFromArray(indexOf(anchor), elements);
}

void CArray::removeAllFromArray(const IArray& elements) {
    const auto items = collections::collectArray<P<IBase>>(elements);
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        remove(*item);
}

P<CArray> makeArray() {
    return makeP<CArray>();
}
P<IArray> makeEmptyArray() {
    return makeP<CArray>();
}
P<IConstEnum> enumerateArray(const P<IArray>& array) {
    return array->createConstEnum();
}

} // namespace tavo
