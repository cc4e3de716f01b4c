#include "graphics/language/IniWXLanguageManager.h"
#include "graphics/language/CLanguageManager.h"
#include "wxutil/src/wxutil/CLanguageManager.h"
#include "wxutil/src/wxutil/localize.h"
#include <atomic>

namespace {

constexpr int traceLineCalled = 16;
constexpr int traceLineInitialising = 19;

std::atomic<bool> languagesReady{false};

} // namespace

bool IniWXLanguageManager::_init() {
    using namespace qel_lang;
    if (qelTraceEnabled)
        qel_trace(traceLineCalled, localizeSourcePath, L"IniWXLanguageManager::_init");
    if (languagesReady.load())
        return false;
    if (qelTraceEnabled)
        qel_trace(traceLineInitialising, localizeSourcePath, L"IniWXLanguageManager::_init initialize");
    tavo::P<wxutil::CLanguageManager> toolkitManager = wxutil::getLanguageManager();
    graphics::getLanguageManager()->addListener(toolkitManager.get());
    languagesReady = true;
    return true;
}

namespace {

// The identifiers of the languages the module knows by name, and the set-up, made while the module loads.
const qel_lang::CLanguageId defaultLanguage;
const qel_lang::CLanguageId german(L"de-DE", static_cast<int>(qel_lang::LanguageIdKind::LanguageAndCountry));
const qel_lang::CLanguageId britishEnglish(L"en-GB", static_cast<int>(qel_lang::LanguageIdKind::LanguageAndCountry));
const qel_lang::CLanguageId americanEnglish(L"en-US", static_cast<int>(qel_lang::LanguageIdKind::LanguageAndCountry));
const qel_lang::CLanguageId spanish(L"es-ES", static_cast<int>(qel_lang::LanguageIdKind::LanguageAndCountry));
const qel_lang::CLanguageId ukrainian(L"uk-UA", static_cast<int>(qel_lang::LanguageIdKind::LanguageAndCountry));
} // namespace

// Nothing calls into this file, so the build names this flag to every link of the library (see CMakeLists.txt):
// without that, a module would leave the set-up out.
extern "C" const bool rollcastLanguagesSetUpAtLoad = IniWXLanguageManager::_init();
