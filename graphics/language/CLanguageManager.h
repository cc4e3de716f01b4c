#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "wxutil/src/wxutil/ILanguageManagerListener.h"
#include <vector>

namespace qel_lang {

/// Holds the current user interface language and the listeners told of a change.
class CLanguageManager : public tavo::CObject {
public:
    /// Appends the listener, holding a reference; the same listener may be added twice.
    void addListener(ILanguageManagerListener* listener);
    CLanguageId getCurrentLanguage() const { return current_; }

private:
    CLanguageId current_;
    std::vector<tavo::P<ILanguageManagerListener>> listeners_;
};

} // namespace qel_lang

namespace graphics {

tavo::P<qel_lang::CLanguageManager>& getLanguageManager();
tavo::P<qel_lang::CLanguageManager>& createLanguageManager(tavo::P<qel_lang::CLanguageManager>& service);

} // namespace graphics
