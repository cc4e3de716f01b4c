#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/text/ICharEncoding.h"
#include "core/text/StringConversions.h"
#include "data/collections/CArray.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "data/variants/DoubleText.h"
#include "data/variants/Surrogates.h"
#include <algorithm>

namespace tavo {

namespace {

/// Room for the first items of an array at once, rather than growing by one, two and four.
constexpr std::size_t firstCapacity = 8;

} // namespace

String CVariantNull::toText() const {
    return String("null");
}
P<IVariant> CVariantNull::clone() const {
    return newCVariantNull();
}

String CVariantBoolean::toText() const {
    return String(getValue() ? "true" : "false");
}
P<IVariant> CVariantBoolean::clone() const {
    return newCVariantBoolean(getValue());
}

String CVariantInt64::toText() const {
    return CInt64::toString(getValue());
}
P<IVariant> CVariantInt64::clone() const {
    return newCVariantInt64(getValue());
}

String CVariantDouble::toText() const {
    return formatDouble(getValue());
}
P<IVariant> CVariantDouble::clone() const {
    return newCVariantDouble(getValue());
}

P<IVariant> CVariantString::clone() const {
    return newCVariantString(getValue());
}

String CVariantInt32::toText() const {
    return CInt::toString(getValue());
}
P<IVariant> CVariantInt32::clone() const {
    return makeP<CVariantInt32>(getValue());
}
String CVariantUInt64::toText() const {
    return CInt64::toString(static_cast<std::int64_t>(getValue()));
}
P<IVariant> CVariantUInt64::clone() const {
    return makeP<CVariantUInt64>(getValue());
}

P<CVariantNull> newCVariantNull() {
    return makeP<CVariantNull>();
}
P<CVariantBoolean> newCVariantBoolean(bool value) {
    return makeP<CVariantBoolean>(value);
}
P<CVariantInt64> newCVariantInt64(long long value) {
    return makeP<CVariantInt64>(value);
}
P<CVariantDouble> newCVariantDouble(double value) {
    return makeP<CVariantDouble>(value);
}
P<CVariantString> newCVariantString(const String& value) {
    return makeP<CVariantString>(value);
}

CVariantArray::CVariantArray() = default;

String CVariantArray::toText() const {
    String text;
    for (std::int32_t i = 0; i < getCount(); ++i) {
        if (i > 0)
            text += ", ";
        if (P<IVariant> item = get(i))
            text += item->toText();
    }
    return text;
}

P<IVariant> CVariantArray::clone() const {
    P<CVariantArray> copy = newCVariantArray();
    for (std::int32_t i = 0; i < getCount(); ++i) {
        P<IVariant> item = get(i);
        copy->add(item ? item->clone() : nullptr);
    }
    return copy;
}

void CVariantArray::add(const P<IVariant>& variant) {
    if (items_.empty())
        items_.reserve(firstCapacity);
    items_.push_back(variant);
}
std::int32_t CVariantArray::getCount() const {
    return static_cast<std::int32_t>(items_.size());
}
P<IVariant> CVariantArray::get(std::int32_t index) const {
    return items_[static_cast<std::size_t>(index)];
}

P<CVariantArray> newCVariantArray() {
    return makeP<CVariantArray>();
}

// A copy is a new object with a reference count of its own; only the entries are copied, deeply.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
CVariantMap::CVariantMap(const CVariantMap& source) : IBase(), IVariant(), CObject() {
    for (const auto& [key, value] : source.entries_)
        set(key, value ? value->clone() : nullptr);
}

String CVariantMap::toText() const {
    String text;
    for (const auto& [key, value] : entries_) {
        text += "Key: ";
        text += key;
        text += "\nValue: ";
        if (value)
            text += value->toText();
        text += "\n";
    }
    return text;
}

P<IVariant> CVariantMap::clone() const {
    return newCVariantMap(*this);
}

namespace {

constexpr unsigned firstAfterSurrogates = lastLowSurrogate + 1;
constexpr unsigned surrogateUnits = firstAfterSurrogates - firstHighSurrogate;
constexpr unsigned unitsAfterSurrogates = 0x10000 - firstAfterSurrogates;

/// Code units moved so that unit order is code-point order: surrogates, which stand for code points
/// above U+FFFF, go after the units from U+E000 on.
unsigned orderOfUnit(wchar_t unit) {
    const unsigned u = unit;
    if (u < firstHighSurrogate)
        return u;
    return u >= firstAfterSurrogates ? u - surrogateUnits : u + unitsAfterSurrogates;
}

std::size_t unitsOf(const String& text) {
    return static_cast<std::size_t>(text->byteLength()) / sizeof(wchar_t);
}

} // namespace

bool CodePointOrder::operator()(const String& a, const String& b) const {
    if (!a->hasEncoding(EncodingId::utf16) || !b->hasEncoding(EncodingId::utf16))
        return a < b;
    const wchar_t* x = a.wideData();
    const wchar_t* y = b.wideData();
    const std::size_t m = unitsOf(a);
    const std::size_t n = unitsOf(b);
    const std::size_t common = std::min(m, n);
    for (std::size_t i = 0; i < common; ++i)
        if (x[i] != y[i])
            return orderOfUnit(x[i]) < orderOfUnit(y[i]);
    return m < n;
}

P<IArray> CVariantMap::getKeys() const {
    P<IArray> keys = makeEmptyArray();
    for (const auto& entry : entries_)
        keys->add(P<IBase>(entry.first.ptr().get()));
    return keys;
}

P<IVariant> CVariantMap::get(const String& key) const {
    auto found = entries_.find(toWChar(key));
    return found == entries_.end() ? nullptr : found->second;
}

bool CVariantMap::has(const String& key) const {
    return entries_.count(toWChar(key)) != 0;
}

bool CVariantMap::remove(const String& key) {
    return entries_.erase(toWChar(key)) != 0;
}

void CVariantMap::set(const String& key, const P<IVariant>& value) {
    entries_[toWChar(key)] = value;
}
void CVariantMap::setDouble(const String& key, double value) {
    set(key, newCVariantDouble(value));
}
void CVariantMap::setInt64(const String& key, long long value) {
    set(key, newCVariantInt64(value));
}

namespace {

template <class Kind, class Value>
Value valueOf(const P<IVariant>& variant, Value defaultValue) {
    const Kind* kind = interfaceCast<const Kind>(variant.get());
    return kind ? kind->getValue() : defaultValue;
}

} // namespace

bool CVariantMap::getBool(const String& key, bool defaultValue) const {
    return valueOf<CVariantBoolean>(get(key), defaultValue);
}
long long CVariantMap::getInt64(const String& key, long long defaultValue) const {
    return valueOf<CVariantInt64>(get(key), defaultValue);
}
double CVariantMap::getDouble(const String& key, double defaultValue) const {
    return valueOf<CVariantDouble>(get(key), defaultValue);
}
String CVariantMap::getString(const String& key, const String& defaultValue) const {
    return valueOf<CVariantString>(get(key), defaultValue);
}
P<CVariantMap> CVariantMap::getMap(const String& key) const {
    return P<CVariantMap>(interfaceCast<CVariantMap>(get(key).get()));
}

P<CVariantMap> newCVariantMap(const CVariantMap& source) {
    return makeP<CVariantMap>(source);
}

} // namespace tavo
