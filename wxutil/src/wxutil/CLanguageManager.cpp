#include "wxutil/src/wxutil/CLanguageManager.h"
#include "core/localizer/Localized.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/text/StringConversions.h"
#include "wxutil/src/wxutil/localize.h"
#include <wx/log.h>

namespace wxutil {

namespace {

// The number under which the current language is registered with the toolkit.
constexpr int customLanguage = 9999999;
constexpr const wchar_t* sourcePath = L"wxutil/src/wxutil/CLanguageManager";
constexpr int traceLineSwitching = 27;
constexpr int traceLineSwitched = 74;

// "de-de" as the toolkit names it: "de_DE".
wxString toolkitLanguageName(const std::wstring& id) {
    wxString name(id);
    name.Replace(wxT("-"), wxT("_"));
    const int separator = name.Find(wxT('_'));
    if (separator != wxNOT_FOUND)
        name = name.Left(separator + 1) + name.Mid(separator + 1).Upper();
    return name;
}

// Logging stays off while the locale starts, so an unknown language reports nothing.
class CLogPause {
public:
    CLogPause() : previous_(wxLog::EnableLogging(false)) {}
    ~CLogPause() { wxLog::EnableLogging(previous_); }
    CLogPause(const CLogPause&) = delete;
    CLogPause& operator=(const CLogPause&) = delete;

private:
    bool previous_;
};

} // namespace

CLanguageManager::~CLanguageManager() {
    cache_.clear();
    locale_ = nullptr;
}

void CLanguageManager::setCurrentlanguageID(const qel_lang::CLanguageId& language) {
    if (qel_lang::qelTraceEnabled)
        qel_lang::qel_trace(traceLineSwitching, sourcePath,
                            (L"wxutil::CLanguageManager::setCurrentlanguageID to " + language.toString()).c_str());
    cache_.clear();
    current_ = language;
    const wxLanguageInfo* known = wxLocale::FindLanguageInfo(toolkitLanguageName(language.toString()));
    const int number = known ? known->Language : wxLANGUAGE_DEFAULT;
    locale_ = nullptr;
    locale_ = tavo::makeP<CLocale>();
    if (const wxLanguageInfo* description = wxLocale::GetLanguageInfo(number)) {
        wxLanguageInfo custom(*description);
        custom.Language = customLanguage;
        custom.LayoutDirection = wxLayout_LeftToRight;
        wxLocale::AddLanguage(custom);
    }
    {
        CLogPause quiet;
        locale_->Init(customLanguage, wxLOCALE_LOAD_DEFAULT);
    }
    if (qel_lang::qelTraceEnabled)
        qel_lang::qel_trace(traceLineSwitched, sourcePath, L"");
}

const wxString& CLanguageManager::translateToWx(const tavo::String& text) {
    const tavo::String key = tavo::String(L"id:").append(text);
    wxCriticalSectionLocker locked(lock_);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        const tavo::String value = tavo::toWChar(tavo::localized(key, text));
        found =
            cache_.emplace(tavo::toWChar(key), wxString(value.wideData(), static_cast<size_t>(value->length()))).first;
    }
    return found->second;
}

const wchar_t* CLanguageManager::translate(const tavo::String& text) {
    return translateToWx(text).wc_str();
}

tavo::P<CLanguageManager>& createLanguageManager(tavo::P<CLanguageManager>& service) {
    service = tavo::makeP<CLanguageManager>();
    return service;
}

tavo::P<CLanguageManager>& getLanguageManager() {
    static const char key = 0;
    return tavo::getService<CLanguageManager>(&key, createLanguageManager);
}

} // namespace wxutil
