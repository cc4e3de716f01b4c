#pragma once
#include "wxutil/src/wxutil/LanguageTables.h"
#include <string>

namespace qel_lang {

/// What the text of a language id is compared with.
enum class LanguageIdKind {
    LanguageName = 0,
    LanguageCode1 = 1,
    LanguageCode = 2,
    CountryName = 3,
    CountryCode = 4,
    LanguageAndCountry = 5, ///< "de-DE": a two- or three-letter language code, a hyphen, a country code
};

/// Names a language, a country or both, as in "de-DE". The default id is the default language: valid,
/// with neither.
class CLanguageId {
public:
    CLanguageId() = default;
    /// Parses the text as the kind (a LanguageIdKind value); what matches nothing gives an invalid id.
    CLanguageId(const std::wstring& text, int kind);

    void reset();
    /// The two-letter (else terminology) language code, a hyphen and the country code, or what there is.
    std::wstring toString() const;

    bool isValid() const { return valid_; }
    const LanguageRow* getLanguage() const { return language_; }
    const CountryRow* getCountry() const { return country_; }

private:
    void parseLanguageAndCountry(const std::wstring& text);

    bool valid_ = true;
    const LanguageRow* language_ = nullptr;
    const CountryRow* country_ = nullptr;
};

/// The terminology code of a language: its code, or the part after the "/".
std::wstring terminologyCode(const LanguageRow& row);

} // namespace qel_lang
