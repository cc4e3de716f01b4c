#include "win32/shell/CReadOnlyError.h"
#include "core/localizer/Localized.h"

namespace tavo {

CReadOnlyError::CReadOnlyError(const String& description)
    : CError(localized(String("tavo.readOnlyErrorObjectDesc"),
                       String("The object (%DESC%) is read-only and cannot be changed."))
                 .replace(String("%DESC%"), description)) {}

} // namespace tavo
