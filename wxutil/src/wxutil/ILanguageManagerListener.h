#pragma once
#include "core/object/IBase.h"
#include "wxutil/src/wxutil/CLanguageId.h"

namespace qel_lang {

/// Told when the user interface language changes.
class ILanguageManagerListener : public virtual tavo::IBase {
public:
    virtual void setCurrentlanguageID(const CLanguageId& language) = 0;
};

} // namespace qel_lang
