#include "core/localizer/CStringLocalizer.h"
#include "core/localizer/Localized.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Services.h"

namespace tavo {

void CStringLocalizer::clear() {
    CMutexLocker guard(lock_);
    texts_.clear();
}

void CStringLocalizer::setFallback(IStringLocalizer* fallback) {
    fallback_ = fallback;
}

void CStringLocalizer::set(const String& key, const String& text) {
    CMutexLocker guard(lock_);
    texts_.insert_or_assign(key, text);
}

String CStringLocalizer::localize(const String& key, const String& defaultText) {
    CMutexLocker guard(lock_);
    if (auto found = texts_.find(key); found != texts_.end() && !found->second->isNull())
        return found->second;
    if (fallback_)
        return fallback_->localize(key, defaultText);
    return defaultText;
}

P<IStringLocalizer> makeStringLocalizer() {
    return makeP<CStringLocalizer>();
}

P<IStringLocalizer>& createStringLocalizerService(P<IStringLocalizer>& service) {
    service = makeStringLocalizer();
    return service;
}

P<IStringLocalizer>& getStringLocalizer() {
    static const char key = 0;
    return getService<IStringLocalizer>(&key, createStringLocalizerService);
}

String localize(const String& key, const String& defaultText) {
    return getStringLocalizer()->localize(key, defaultText);
}

String localized(const String& key, const String& defaultText) {
    return localize(key, defaultText);
}

} // namespace tavo
