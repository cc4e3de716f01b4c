#include "core/object/CObject.h"
#include "core/text/String.h"

namespace tavo {

String CObject::toString() const {
    return String(typeid(*this).name()) + " object";
}

} // namespace tavo
