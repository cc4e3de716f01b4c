#include "data/json/CJsonPrinter.h"
#include "core/errors/CObjectError.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "data/json/CJsonParser.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "data/variants/DoubleText.h"
#include "data/variants/Surrogates.h"
#include <charconv>
#include <cmath>
#include <typeinfo>

namespace tavo {

namespace {

/// Characters below this one are written as hex escapes.
constexpr wchar_t firstPrintable = 0x20;

/// The value as Kind when that is its very class, else null: cheaper than asking for the interface.
template <class Kind>
const Kind* exactly(const IVariant& value, const std::type_info& type) {
    // The whole object is a Kind, so its address is that of the Kind.
    return type == typeid(Kind) ? static_cast<const Kind*>(dynamic_cast<const void*>(&value)) : nullptr;
}

} // namespace

String CJsonPrinter::print(const IVariant* value) {
    out_.clear();
    indent_.clear();
    depth_ = 0;
    printValue(value);
    return fromWChar(out_.data(), static_cast<int>(out_.size()));
}

void CJsonPrinter::escape(const wchar_t* text, std::size_t length, std::wstring& out) {
    static constexpr wchar_t hex[] = L"0123456789abcdef";
    std::size_t plain = 0; // the start of the run of characters written as they are
    for (std::size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c >= firstPrintable && c != L'\\' && c != L'"' && !isSurrogate(c))
            continue;
        if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(text[i + 1])) {
            ++i; // a whole pair stays as it is
            continue;
        }
        out.append(text + plain, i - plain);
        plain = i + 1;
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
        default: // other control characters and half pairs, which UTF-8 could not hold
            out += L"\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 15];
        }
    }
    out.append(text + plain, length - plain);
}

void CJsonPrinter::printString(const String& text) {
    const String wide = toWChar(text);
    out_ += L'"';
    escape(wide.wideData(), static_cast<std::size_t>(wide->byteLength()) / sizeof(wchar_t), out_);
    out_ += L'"';
}

void CJsonPrinter::appendInteger(long long value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.append(text, result.ptr);
}

void CJsonPrinter::printValue(const IVariant* value) {
    // The kinds the parser and the stores make, told by their exact type; anything else (a class
    // derived from one of them, an object that delegates) by asking it for each kind in turn.
    if (value) {
        const std::type_info& type = typeid(*value);
        if (const auto* map = exactly<CVariantMap>(*value, type))
            return printMap(*map);
        if (const auto* string = exactly<CVariantString>(*value, type))
            return printString(string->getValue());
        if (const auto* int64 = exactly<CVariantInt64>(*value, type))
            return appendInteger(int64->getValue());
        if (const auto* array = exactly<CVariantArray>(*value, type))
            return printArray(*array);
        if (const auto* boolean = exactly<CVariantBoolean>(*value, type)) {
            out_ += boolean->getValue() ? L"true" : L"false";
            return;
        }
        if (const auto* number = exactly<CVariantDouble>(*value, type))
            return printDouble(number->getValue());
        if (exactly<CVariantNull>(*value, type)) {
            out_ += L"null";
            return;
        }
    }
    if (const auto* map = interfaceCast<const CVariantMap>(value))
        return printMap(*map);
    if (const auto* array = interfaceCast<const CVariantArray>(value))
        return printArray(*array);
    if (const auto* string = interfaceCast<const CVariantString>(value))
        return printString(string->getValue());
    if (const auto* int32 = interfaceCast<const CVariantInt32>(value))
        return appendInteger(int32->getValue());
    if (const auto* int64 = interfaceCast<const CVariantInt64>(value))
        return appendInteger(int64->getValue());
    if (const auto* uint64 = interfaceCast<const CVariantUInt64>(value))
        return appendInteger(static_cast<std::int64_t>(uint64->getValue()));
    if (const auto* boolean = interfaceCast<const CVariantBoolean>(value)) {
        out_ += boolean->getValue() ? L"true" : L"false";
        return;
    }
    if (const auto* number = interfaceCast<const CVariantDouble>(value))
        return printDouble(number->getValue());
    out_ += L"null";
}

void CJsonPrinter::printDouble(double value) {
    if (!std::isfinite(value)) {
        out_ += L"null";
        return;
    }
    // "-0" would read back as the integer 0; an exponent of two digit values keeps it a double.
    if (value == 0 && std::signbit(value)) {
        out_ += L"-0e2";
        return;
    }
    char text[exactDoubleTextCapacity];
    out_.append(text, text + writeDoubleExactly(value, text));
}

void CJsonPrinter::openLevel(wchar_t bracket) {
    if (++depth_ > CJsonParser::maxDepth)
        throw CInvalidArgError(String("value nested too deep"), String("CJsonPrinter::print"), this);
    out_ += bracket;
    if (pretty_) {
        out_ += L'\n';
        indent_ += L'\t';
    }
}

void CJsonPrinter::closeLevel(wchar_t bracket) {
    --depth_;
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
