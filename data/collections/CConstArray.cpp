#include "data/collections/CConstArray.h"

namespace tavo {

P<IConstEnum> CConstArray::createConstEnum() const {
    return makeP<CConstEnum>(storage_);
}

void CConstArray::insertAllFromArray(std::int32_t index, const IConstArray& elements) {
    insertItems(index, collections::collectArray<PC<IBase>>(elements));
}

void CConstArray::insertAllFromArray(std::int32_t index, const IArray& elements) {
    insertItems(index, collections::collectArray<PC<IBase>>(elements));
}

void CConstArray::insertAllBeforeFromArray(const PC<IBase>& anchor, const IConstArray& elements) {
    insertAllFromArray(indexOf(anchor), elements);
}

void CConstArray::insertAllBeforeFromArray(const PC<IBase>& anchor, const IArray& elements) {
    insertAllFromArray(indexOf(anchor), elements);
}

P<IConstArray> newArray() {
    return makeP<CConstArray>();
}
P<IConstEnum> enumerateArray(const P<IConstArray>& array) {
    return array->createConstEnum();
}

} // namespace tavo
