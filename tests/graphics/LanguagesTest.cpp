/*
 * Checks how language identifiers are parsed and printed, what the two name tables hold, and how
 * the language managers translate text and pass the chosen language to wxWidgets. The identifier
 * tests work on plain values. The manager tests lean on process-wide state, namely the shared
 * manager and the current wxLocale, and expect start-up initialisation to have run before them.
 */
#include "graphics/language/CLanguageManager.h"
#include "graphics/language/IniWXLanguageManager.h"
#include "graphics/xml/WxText.h"
#include "wxutil/src/wxutil/CLanguageId.h"
#include "wxutil/src/wxutil/CLanguageManager.h"
#include <gtest/gtest.h>
#include <string>
#include <wx/intl.h>

using qel_lang::CLanguageId;
using qel_lang::LanguageIdKind;

namespace {

// The kind travels as an int, so a value outside the enumeration, such as the 9 in the last case
// below, reaches the constructor and has to come out invalid there.
CLanguageId parsed(const std::wstring& text, LanguageIdKind kind) {
    return CLanguageId(text, static_cast<int>(kind));
}

TEST(LanguageId, ReadsEachKindAndPrintsCodes) {
    struct Case {
        std::wstring text;
        LanguageIdKind kind;
        bool valid;
        std::wstring printed;
    };
    // Validity and printed text are checked apart because they can disagree: de-XX is invalid for
    // its country yet still prints de. Empty pieces between hyphens are skipped, so -de--DE-
    // passes, while the third piece of de-DE-x makes it fail. A lone country code must be upper
    // case: JP passes, jp does not.
    for (const Case& c :
         {Case{L"de-DE", LanguageIdKind::LanguageAndCountry, true, L"de-DE"},
          Case{L"DE-de", LanguageIdKind::LanguageAndCountry, true, L"de-DE"},
          Case{L"deu-DE", LanguageIdKind::LanguageAndCountry, true, L"de-DE"},
          Case{L"ger-DE", LanguageIdKind::LanguageAndCountry, false, L""},
          Case{L"de", LanguageIdKind::LanguageAndCountry, false, L""},
          Case{L"de-DE-x", LanguageIdKind::LanguageAndCountry, false, L""},
          Case{L"-de--DE-", LanguageIdKind::LanguageAndCountry, true, L"de-DE"},
          Case{L"de-XX", LanguageIdKind::LanguageAndCountry, false, L"de"},
          Case{L"Japanese", LanguageIdKind::LanguageName, true, L"ja"},
          Case{L"spanish; castilian", LanguageIdKind::LanguageName, true, L"es"},
          Case{L"JA", LanguageIdKind::LanguageCode1, true, L"ja"},
          Case{L"ger/deu", LanguageIdKind::LanguageCode, true, L"de"},
          Case{L"ace", LanguageIdKind::LanguageCode, true, L"ace"},
          Case{L"JP", LanguageIdKind::CountryCode, true, L"JP"}, Case{L"jp", LanguageIdKind::CountryCode, false, L""},
          Case{L"yugoslavia", LanguageIdKind::CountryName, true, L"YU"},
          Case{L"", LanguageIdKind::LanguageName, false, L""},
          Case{L"de", static_cast<LanguageIdKind>(9), false, L""}}) {
        const CLanguageId id = parsed(c.text, c.kind);
        EXPECT_EQ(id.isValid(), c.valid) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(id.toString(), c.printed) << std::string(c.text.begin(), c.text.end());
    }
    // A default id prints nothing and is still valid, unlike the empty language name above, so an
    // empty toString() does not prove an id invalid.
    const CLanguageId defaultId;
    EXPECT_TRUE(defaultId.isValid());
    EXPECT_EQ(defaultId.toString(), L"");
}

TEST(LanguageTables, HoldTheRowsOf2010WithTheirSpellings) {
    EXPECT_EQ(qel_lang::languageTable.size(), 485u);
    EXPECT_EQ(qel_lang::countryTable.size(), 247u);
    for (auto [code, name] : {std::pair{L"KP", L"Korea, Democratic People'S Republic Of"},
                              {L"HM", L"Heard Island And Mcdonald Islands"},
                              {L"CI", L"C\u00f4te D'Ivoire"},
                              {L"AN", L"Netherlands Antilles"},
                              {L"BO", L"Bolivia, Plurinational State Of"}})
        EXPECT_EQ(parsed(name, LanguageIdKind::CountryName).toString(), code);
    EXPECT_EQ(std::wstring(qel_lang::countryTable.front().name), L"Afghanistan");
    EXPECT_EQ(std::wstring(qel_lang::countryTable[1].name), L"\u00c5land Islands");
    EXPECT_EQ(std::wstring(qel_lang::languageTable.back().code), L"zza");
}

TEST(LanguageManagers, TranslationsComeFromTheLocaliserAndAreCached) {
    EXPECT_FALSE(IniWXLanguageManager::_init()); // the set-up ran while the program loaded
    EXPECT_EQ(graphics::getLanguageManager()->getCurrentLanguage().toString(), L"");
    tavo::P<wxutil::CLanguageManager> manager = wxutil::getLanguageManager();
    const wchar_t* first = manager->translate(tavo::String(L"Untranslated text"));
    EXPECT_EQ(std::wstring(first), L"Untranslated text");
    // Both sides are pointers, so addresses are compared, not characters: the second call has to
    // return the very buffer of the first.
    EXPECT_EQ(manager->translate(tavo::String(L"Untranslated text")), first);
}

TEST(LanguageManagers, TextsAboveTheBasicPlaneKeepTheirEnds) {
    // With a 16-bit wchar_t this is three characters in four units. A conversion that confused the
    // two counts would lose the final y.
    const tavo::String text(L"x\U0001F600y");
    EXPECT_EQ(graphics::localizeToWx(text), wxString(L"x\U0001F600y"));
    EXPECT_EQ(std::wstring(wxutil::getLanguageManager()->translate(text)), L"x\U0001F600y");
}

TEST(LanguageManagers, TheNewestLanguageIsTheToolkitsLocale) {
    // A manager of its own: the locale it sets goes with it, so no other test runs under French rules.
    tavo::P<wxutil::CLanguageManager> manager = tavo::makeP<wxutil::CLanguageManager>();
    manager->setCurrentlanguageID(parsed(L"de-DE", LanguageIdKind::LanguageAndCountry));
    // German was set first so that a leftover would show: both the lookup by number and the
    // current locale must now report French.
    manager->setCurrentlanguageID(parsed(L"fr-FR", LanguageIdKind::LanguageAndCountry));
    const wxLanguageInfo* custom = wxLocale::GetLanguageInfo(9999999);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->CanonicalName, "fr_FR");
    ASSERT_NE(wxGetLocale(), nullptr);
    EXPECT_EQ(wxGetLocale()->GetCanonicalName(), "fr_FR");
    manager.reset();
}

} // namespace
