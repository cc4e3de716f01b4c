/*
 * Parses language and country names or codes into pointers to rows of the static tables, and
 * writes them back as text. The constructor picks the column to compare by kind; the combined form
 * is split at hyphens and looked up in two steps. Validity is kept apart from the pointers, and
 * toString reads only the pointers.
 */
#include "wxutil/src/wxutil/CLanguageId.h"
#include <algorithm>
#include <cwctype>
#include <vector>

namespace qel_lang {

namespace {

constexpr std::size_t codeLength = 3;
constexpr std::size_t joinedCodesLength = 7; // "ger/deu"

bool equalIgnoringCase(const std::wstring& a, const wchar_t* b) {
    const std::wstring other(b);
    // The sizes must be compared first, because std::equal reads as many characters from the
    // second text as the first one has.
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

// Returns the first match as a pointer into the table itself, or null; ids keep that pointer
// without owning the row.
template <class Row, class Matches>
const Row* findRow(std::span<const Row> table, Matches matches) {
    auto found = std::find_if(table.begin(), table.end(), matches);
    return found == table.end() ? nullptr : &*found;
}

std::vector<std::wstring> hyphenTokens(const std::wstring& text) {
    std::vector<std::wstring> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without another hyphen, find returns npos, and min turns it into the end of the text.
        // Empty pieces are dropped, so "de--DE" gives two tokens and "de-" one.
        const std::size_t end = std::min(text.find(L'-', start), text.size());
        if (end > start)
            tokens.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

} // namespace

std::wstring terminologyCode(const LanguageRow& row) {
    const std::wstring code(row.code);
    // The length alone tells a joined code: "ger/deu" has 7 characters, and the last 3 are "deu".
    return code.size() == joinedCodesLength ? code.substr(code.size() - codeLength) : code;
}

CLanguageId::CLanguageId(const std::wstring& text, int kind) : valid_(false) {
    // Empty text has to stop here, or it would match a language row whose two-letter code is
    // empty.
    if (text.empty())
        return;
    auto language = [&](auto matches) {
        language_ = findRow(languageTable, matches);
        valid_ = language_ != nullptr;
    };
    auto country = [&](auto matches) {
        country_ = findRow(countryTable, matches);
        valid_ = country_ != nullptr;
    };
    // A number outside the enumeration matches no case and leaves the id invalid.
    switch (static_cast<LanguageIdKind>(kind)) {
    case LanguageIdKind::LanguageName:
        language([&](const LanguageRow& row) { return equalIgnoringCase(text, row.name); });
        break;
    case LanguageIdKind::LanguageCode1:
        language([&](const LanguageRow& row) { return equalIgnoringCase(text, row.code1); });
        break;
    case LanguageIdKind::LanguageCode:
        // Compared with the whole column, so a joined row matches "ger/deu" but not "deu".
        language([&](const LanguageRow& row) { return equalIgnoringCase(text, row.code); });
        break;
    case LanguageIdKind::CountryName:
        country([&](const CountryRow& row) { return equalIgnoringCase(text, row.name); });
        break;
    case LanguageIdKind::CountryCode:
        // An exact comparison: case counts here, unlike in the country part of the combined form.
        country([&](const CountryRow& row) { return text == row.code; });
        break;
    case LanguageIdKind::LanguageAndCountry:
        parseLanguageAndCountry(text);
        break;
    }
}

void CLanguageId::parseLanguageAndCountry(const std::wstring& text) {
    const std::vector<std::wstring> tokens = hyphenTokens(text);
    if (!tokens.empty()) {
        const std::wstring& code = tokens[0];
        language_ = findRow(languageTable, [&](const LanguageRow& row) { return equalIgnoringCase(code, row.code1); });
        // Falls back to the terminology code: "deu-DE" finds the row "ger/deu", while "ger" does
        // not match that row.
        if (!language_)
            language_ = findRow(languageTable, [&](const LanguageRow& row) {
                return equalIgnoringCase(code, terminologyCode(row).c_str());
            });
        valid_ = language_ != nullptr;
    }
    if (valid_ && tokens.size() > 1) {
        country_ = findRow(countryTable, [&](const CountryRow& row) { return equalIgnoringCase(tokens[1], row.code); });
        // An unknown country makes the id invalid but leaves the language row set.
        valid_ = country_ != nullptr;
    }
    // Exactly two tokens are accepted, so a lone "de" ends up invalid even though its language was
    // found.
    if (tokens.size() == 1 || tokens.size() > 2)
        reset();
}

// Leaves an invalid id, unlike the default constructor, whose empty id is valid.
void CLanguageId::reset() {
    valid_ = false;
    language_ = nullptr;
    country_ = nullptr;
}

std::wstring CLanguageId::toString() const {
    std::wstring code1 = language_ ? language_->code1 : L"";
    std::wstring code = language_ ? terminologyCode(*language_) : L"";
    std::wstring countryCode = country_ ? country_->code : L"";
    // With the row "ger/deu", "de" and country DE this gives "de-DE"; a language without a
    // two-letter code puts its terminology code in front.
    if (language_ && !countryCode.empty())
        return (code1.empty() ? code : code1) + L"-" + countryCode;
    if (!code1.empty())
        return code1;
    if (language_)
        return code;
    return countryCode;
}

} // namespace qel_lang
