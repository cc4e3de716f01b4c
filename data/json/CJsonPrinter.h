#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "data/variants/IVariant.h"
#include <string>

namespace tavo {

/// Writes variants as JSON: compact without any white space, or pretty with one member per line
/// and one TAB per level. Map members come in key order; a double in the shortest text that reads
/// back to it. What JSON cannot hold (no value, a non-finite double, an object of another kind) is
/// written as null. Nesting deeper than the reader takes (a value that holds itself, say) raises
/// CInvalidArgError.
class CJsonPrinter : public CObject {
public:
    explicit CJsonPrinter(bool pretty) : pretty_(pretty) {}

    String print(const IVariant* value);

    /// Backslash, quote and the named control characters as their escapes, every other character
    /// below U+0020 and half of a surrogate pair as \uXXXX; everything else unchanged.
    static void escape(const wchar_t* text, std::size_t length, std::wstring& out);

private:
    void printValue(const IVariant* value);
    void printMap(const class CVariantMap& map);
    void printArray(const class CVariantArray& array);
    void printString(const String& text);
    void printDouble(double value);
    /// Decimal, with a minus sign when negative.
    void appendInteger(long long value);
    void openLevel(wchar_t bracket);
    void closeLevel(wchar_t bracket);
    void beginItem(std::int32_t index);

    bool pretty_;
    std::int32_t depth_ = 0;
    std::wstring indent_;
    std::wstring out_;
};

} // namespace tavo
