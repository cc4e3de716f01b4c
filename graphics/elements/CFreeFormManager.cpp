/*
 * Holds one instance of each built-in free form and serves as the shared place to look them up by
 * name.
 */
#include "graphics/elements/CFreeFormManager.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/Services.h"

namespace graphics {

CFreeFormManager::CFreeFormManager()
    : forms_{tavo::makeP<CFreeFormStar>(), tavo::makeP<CFreeFormTrapeze>(), tavo::makeP<CFreeFormTriangle>(),
             tavo::makeP<CFreeFormParallelogram>()} {}

// The result is the shared instance itself, so a change made to it shows in later lookups;
// findClone avoids that.
tavo::P<CFreeForm> CFreeFormManager::find(const wxString& name) const {
    for (const auto& form : forms_)
        if (form->getName() == name)
            return form;
    return nullptr;
}

tavo::P<CFreeForm> CFreeFormManager::findClone(const wxString& name) const {
    tavo::P<CFreeForm> form = find(name);
    return form ? form->clone() : nullptr;
}

tavo::P<CFreeFormManager>& createFreeFormManager(tavo::P<CFreeFormManager>& service) {
    service = tavo::makeP<CFreeFormManager>();
    return service;
}

tavo::P<CFreeFormManager>& getFreeFormManager() {
    // Only the address of this static matters: it identifies the service, and its value is not
    // used.
    static const char key = 0;
    return tavo::getService<CFreeFormManager>(&key, createFreeFormManager);
}

} // namespace graphics
