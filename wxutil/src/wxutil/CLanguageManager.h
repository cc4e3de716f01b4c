#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include "wxutil/src/wxutil/CLocale.h"
#include "wxutil/src/wxutil/ILanguageManagerListener.h"
#include <map>
#include <wx/string.h>
#include <wx/thread.h>

namespace wxutil {

/// Follows the user interface language: switches the toolkit locale to it and answers translations through
/// the string localiser, caching them under a lock.
class CLanguageManager : public tavo::CObject, public qel_lang::ILanguageManagerListener {
public:
    CLanguageManager() = default;
    ~CLanguageManager() override;

    /// Empties the cache and makes a new locale for the language; must not run while another thread translates.
    void setCurrentlanguageID(const qel_lang::CLanguageId& language) override;
    /// The text's translation (the localiser's text for "id:" followed by it, or the text itself); valid until
    /// the language changes or the manager goes.
    const wchar_t* translate(const tavo::String& text);
    /// The same translation as toolkit text.
    const wxString& translateToWx(const tavo::String& text);

private:
    tavo::P<CLocale> locale_;
    std::map<tavo::String, wxString> cache_;
    wxCriticalSection lock_;
    qel_lang::CLanguageId current_;
};

tavo::P<CLanguageManager>& getLanguageManager();
tavo::P<CLanguageManager>& createLanguageManager(tavo::P<CLanguageManager>& service);

} // namespace wxutil
