#include "wxutil/src/wxutil/CLanguageManager.h"
#include "core/localizer/Localized.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/text/StringConversions.h"
#include "wxutil/src/wxutil/ToolkitText.h"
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

// The toolkit keeps every language ever added and finds the first of a number: the entry of the custom
// number is added once and then rewritten, so the newest language is the one found.
void registerCustomLanguage(const wxLanguageInfo& description) {
    wxLanguageInfo custom(description);
    custom.Language = customLanguage;
    custom.LayoutDirection = wxLayout_LeftToRight;
    if (const wxLanguageInfo* registered = wxLocale::GetLanguageInfo(customLanguage))
        *const_cast<wxLanguageInfo*>(registered) = custom; // an entry of the toolkit's own table, not a constant
    else
        wxLocale::AddLanguage(custom);
}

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
    if (const wxLanguageInfo* description = wxLocale::GetLanguageInfo(number))
        registerCustomLanguage(*description);
    {
        wxLogNull quiet; // an unknown language reports nothing
        locale_->Init(customLanguage, wxLOCALE_LOAD_DEFAULT);
    }
    if (qel_lang::qelTraceEnabled)
        qel_lang::qel_trace(traceLineSwitched, sourcePath, L"");
}

const wxString& CLanguageManager::translateToWx(const tavo::String& text) {
    const tavo::String key = tavo::String(L"id:").append(text);
    wxCriticalSectionLocker locked(lock_);
    auto found = cache_.find(key);
    if (found == cache_.end())
        found = cache_.emplace(tavo::toWChar(key), toWxString(tavo::localized(key, text))).first;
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
