#include "data/collections/CEmptyEnum.h"
#include "core/errors/CObjectError.h"

namespace tavo {

P<IBase> CEmptyEnum::next() {
    throw CEndOfEnumError(this);
}
PC<IBase> CEmptyEnum::nextConst() {
    throw CEndOfEnumError(this);
}

} // namespace tavo
