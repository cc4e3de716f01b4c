/*
 * Adds listeners to the language manager and gives access to the shared one, which
 * tavo::getService obtains with createLanguageManager as its maker.
 */
#include "graphics/language/CLanguageManager.h"
#include "core/services/CGlobalObjFactory.h"

namespace qel_lang {

void CLanguageManager::addListener(ILanguageManagerListener* listener) {
    listeners_.emplace_back(listener);
}

} // namespace qel_lang

namespace graphics {

tavo::P<qel_lang::CLanguageManager>& createLanguageManager(tavo::P<qel_lang::CLanguageManager>& service) {
    service = tavo::makeP<qel_lang::CLanguageManager>();
    return service;
}

tavo::P<qel_lang::CLanguageManager>& getLanguageManager() {
    // The address of `key` is what is handed on, not its value.
    static const char key = 0;
    return tavo::getService<qel_lang::CLanguageManager>(&key, createLanguageManager);
}

} // namespace graphics
