#include "data/json/CJsonPrinter.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "data/variants/DoubleText.h"
#include <cmath>

namespace tavo {

namespace {

/// Characters below this one are written as hex escapes.
constexpr wchar_t firstPrintable = 0x20;

void appendText(std::wstring& out, const String& text) {
    const String wide = toWChar(text);
    out.append(wide.wideData(), static_cast<std::size_t>(wide->byteLength()) / sizeof(wchar_t));
}

} // namespace

String CJsonPrinter::print(const IVariant* value) {
    out_.clear();
    indent_.clear();
    printValue(value);
    return fromWChar(out_.data(), static_cast<int>(out_.size()));
}

void CJsonPrinter::escape(const wchar_t* text, std::size_t length, std::wstring& out) {
    static constexpr wchar_t hex[] = L"0123456789abcdef";
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'"':
            out += L"\\\"";
            break;
        case L'\b':
            out += L"\\b";
            break;
        case L'\f':
            out += L"\\f";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'\t':
            out += L"\\t";
            break;
        default:
            if (c < firstPrintable) {
                out += L"\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += c;
            }
        }
    }
}

void CJsonPrinter::printString(const String& text) {
    const String wide = toWChar(text);
    out_ += L'"';
    escape(wide.wideData(), static_cast<std::size_t>(wide->byteLength()) / sizeof(wchar_t), out_);
    out_ += L'"';
}

void CJsonPrinter::printValue(const IVariant* value) {
    if (const auto* map = interfaceCast<const CVariantMap>(value))
        return printMap(*map);
    if (const auto* array = interfaceCast<const CVariantArray>(value))
        return printArray(*array);
    if (const auto* string = interfaceCast<const CVariantString>(value))
        return printString(string->getValue());
    if (const auto* int32 = interfaceCast<const CVariantInt32>(value))
        return appendText(out_, CInt::toString(int32->getValue()));
    if (const auto* int64 = interfaceCast<const CVariantInt64>(value))
        return appendText(out_, CInt64::toString(int64->getValue()));
    if (const auto* uint64 = interfaceCast<const CVariantUInt64>(value))
        return appendText(out_, CInt64::toString(static_cast<std::int64_t>(uint64->getValue())));
    if (const auto* boolean = interfaceCast<const CVariantBoolean>(value)) {
        out_ += boolean->getValue() ? L"true" : L"false";
        return;
    }
    if (const auto* number = interfaceCast<const CVariantDouble>(value)) {
        if (std::isfinite(number->getValue()))
            return appendText(out_, formatDoubleExactly(number->getValue()));
    }
    out_ += L"null";
}

void CJsonPrinter::openLevel(wchar_t bracket) {
    out_ += bracket;
    if (pretty_) {
        out_ += L'\n';
        indent_ += L'\t';
    }
}

void CJsonPrinter::closeLevel(wchar_t bracket) {
    if (pretty_) {
        indent_.pop_back();
        out_ += L'\n';
        out_ += indent_;
    }
    out_ += bracket;
}

void CJsonPrinter::beginItem(std::int32_t index) {
    if (index > 0) {
        out_ += L',';
        if (pretty_)
            out_ += L'\n';
    }
    if (pretty_)
        out_ += indent_;
}

void CJsonPrinter::printArray(const CVariantArray& array) {
    openLevel(L'[');
    for (std::int32_t i = 0; i < array.getCount(); ++i) {
        beginItem(i);
        printValue(array.get(i).get());
    }
    closeLevel(L']');
}

void CJsonPrinter::printMap(const CVariantMap& map) {
    openLevel(L'{');
    std::int32_t index = 0;
    for (const auto& [key, value] : map.entries()) {
        beginItem(index++);
        printString(key);
        out_ += pretty_ ? L": " : L":";
        printValue(value.get());
    }
    closeLevel(L'}');
}

} // namespace tavo
