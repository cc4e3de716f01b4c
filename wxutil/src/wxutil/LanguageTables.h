#pragma once
#include <span>

namespace qel_lang {

/// An ISO 639-2 language: its code (bibliographic and terminology codes joined by "/" where they differ),
/// its ISO 639-1 code (empty where there is none) and its English name.
struct LanguageRow {
    const wchar_t* code;
    const wchar_t* code1;
    const wchar_t* name;
};

/// An ISO 3166-1 country: its two-letter code and English short name.
struct CountryRow {
    const wchar_t* code;
    const wchar_t* name;
};

/// The languages in the order of their codes and the countries in the order of their names.
extern const std::span<const LanguageRow> languageTable;
extern const std::span<const CountryRow> countryTable;

} // namespace qel_lang
