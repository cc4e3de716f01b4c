#include "data/collections/CMultiEnum.h"
#include "core/errors/CObjectError.h"
#include "core/localizer/Localized.h"

namespace tavo {

template <class Sub, class Face>
void TMultiEnum<Sub, Face>::addSubEnum(const P<Sub>& enumeration, const char* lockedKey, const char* lockedText) {
    if (locked_)
        throw CInvalidObjectStateError(localized(String(lockedKey), String(lockedText)), this);
    subs_.push_back(enumeration);
    const std::int32_t count = enumeration->getCount();
    if (count < 0)
        total_ = -1;
    else if (total_ >= 0)
        total_ += count;
}

template <class Sub, class Face>
void TMultiEnum<Sub, Face>::advance() {
    locked_ = true;
    if (current_ && !current_->hasNext()) {
        current_.reset();
        ++nextIndex_;
    }
    while (!current_ && nextIndex_ < subs_.size()) {
        current_ = subs_[nextIndex_];
        if (!current_->hasNext()) {
            current_.reset();
            ++nextIndex_;
        }
    }
}

template <class Sub, class Face>
Sub& TMultiEnum<Sub, Face>::current() {
    advance();
    if (!current_)
        throw CEndOfEnumError(this);
    return *current_;
}

template <class Sub, class Face>
bool TMultiEnum<Sub, Face>::hasNext() {
    advance();
    return static_cast<bool>(current_);
}

template <class Sub, class Face>
std::int32_t TMultiEnum<Sub, Face>::getCount() {
    locked_ = true;
    return total_;
}

template <class Sub, class Face>
PC<IBase> TMultiEnum<Sub, Face>::nextConst() {
    return current().nextConst();
}

template <class Sub, class Face>
void TMultiEnum<Sub, Face>::reset() {
    locked_ = true;
    current_.reset();
    nextIndex_ = 0;
    for (const P<Sub>& sub : subs_)
        sub->reset();
}

template class TMultiEnum<IEnum, IEnum>;
template class TMultiEnum<IConstEnum, IConstEnum>;

void CMultiEnum::addEnum(const P<IEnum>& enumeration) {
    addSubEnum(enumeration, "tavo.CMultiEnum.addLocked",
               "No more sub enums can be added to a multi enum after one of its IEnum methods has been called.");
}

P<IBase> CMultiEnum::next() {
    return current().next();
}

void CConstMultiEnum::addEnum(const P<IConstEnum>& enumeration) {
    addSubEnum(enumeration, "tavo.CConstMultiEnum.addLocked",
               "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called.");
}

} // namespace tavo
