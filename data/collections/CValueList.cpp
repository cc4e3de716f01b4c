/*
 * Keeps named counted objects in a hash table under keys made by keyOf, while each entry also
 * remembers the name as first given. Typed getters fetch through get and convert what they find;
 * typed setters wrap their value as an object and end in set, which alone inserts or replaces.
 * Copying, whether by constructor, clone or assign, ends in assign, which reads the source only
 * through its interface and shares the value objects.
 */
#include "data/collections/CValueList.h"
#include "core/errors/CObjectError.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/numbers/NumberGetters.h"
#include "core/object/InterfaceCast.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"

namespace tavo {

// Running past the end throws before next_ moves, so further calls throw too until reset.
PC<IBase> CValueList::CNameEnum::nextConst() {
    if (!hasNext())
        throw CEndOfEnumError();
    return PC<IBase>(names_[next_++].ptr().get());
}

CValueList::CValueList(bool caseSensitive) : caseSensitive_(caseSensitive) {}

CValueList::CValueList(const IValueList& source) : caseSensitive_(source.isCaseSensitive()) {
    CValueList::assign(source);
}

// True also for an entry that holds null. get gives a null pointer both for that and for a missing
// name, so this call is what tells them apart.
bool CValueList::has(const String& name) const {
    return table_.find(keyOf(name)) != nullptr;
}

P<IBase> CValueList::get(const String& name) const {
    const Entry* entry = table_.find(keyOf(name));
    return entry ? entry->value : P<IBase>();
}

bool CValueList::getBool(const String& name, bool defaultValue) const {
    // The tavo:: prefix is needed here and in the numeric getters below, because the member of the
    // same name hides the namespace function. The temporary from get holds its reference until the
    // conversion has returned.
    return tavo::getBool(get(name).get(), defaultValue);
}

std::int32_t CValueList::getInt(const String& name, std::int32_t defaultValue) const {
    return tavo::getInt(get(name).get(), defaultValue);
}

std::int64_t CValueList::getInt64(const String& name, std::int64_t defaultValue) const {
    return tavo::getInt64(get(name).get(), defaultValue);
}

float CValueList::getFloat(const String& name, float defaultValue) const {
    return tavo::getFloat(get(name).get(), defaultValue);
}

double CValueList::getDouble(const String& name, double defaultValue) const {
    return tavo::getDouble(get(name).get(), defaultValue);
}

String CValueList::getString(const String& name, const String& defaultValue) const {
    // Keeps a reference while the interface pointer taken from it is in use.
    const P<IBase> value = get(name);
    IString* text = interfaceCast<IString>(value.get());
    return text && !text->isNull() ? String(text) : defaultValue;
}

P<IURI> CValueList::getURI(const String& name, const P<IURI>& defaultValue) const {
    const P<IBase> value = get(name);
    IURI* uri = interfaceCast<IURI>(value.get());
    return uri ? P<IURI>(uri) : defaultValue;
}

P<IValueList> CValueList::getValueList(const String& name, const P<IValueList>& defaultValue) const {
    const P<IBase> value = get(name);
    IValueList* list = interfaceCast<IValueList>(value.get());
    return list ? P<IValueList>(list) : defaultValue;
}

P<IArray> CValueList::getValueListArray(const String& name) const {
    P<IArray> result = makeEmptyArray();
    const P<IBase> value = get(name);
    if (const IArray* array = interfaceCast<IArray>(value.get()))
        for (std::int32_t i = 0; i < array->getCount(); ++i)
            result->add(P<IBase>(interfaceCastOrThrow<IValueList>(array->get(i))));
    return result;
}

// In a list that ignores case, set("Width", a) files the entry under "width" and returns true; a
// later set("WIDTH", b) finds that key, replaces the value and returns false, and getNames still
// lists "Width".
bool CValueList::set(const String& name, const P<IBase>& value) {
    const String key = keyOf(name);
    if (Entry* entry = table_.find(key)) {
        entry->value = value;
        return false;
    }
    table_.insert(key, Entry{name, value});
    return true;
}

bool CValueList::setInt(const String& name, std::int32_t value) {
    return set(name, makeP<CInt>(value));
}
bool CValueList::setInt64(const String& name, std::int64_t value) {
    return set(name, makeP<CInt64>(value));
}
bool CValueList::setBool(const String& name, bool value) {
    return set(name, makeP<CBool>(value));
}
bool CValueList::setDouble(const String& name, double value) {
    return set(name, makeP<CDouble>(value));
}
bool CValueList::setFloat(const String& name, float value) {
    return set(name, makeP<CFloat>(value));
}
bool CValueList::setString(const String& name, const String& value) {
    return set(name, P<IBase>(value.ptr().get()));
}
bool CValueList::setValueList(const String& name, IValueList* value) {
    return set(name, P<IBase>(value));
}

// A null array stores an empty array, not a null value. Elements of another kind become null
// instead of being dropped, so positions match the source.
bool CValueList::setArray(const String& name, const IArray* array) {
    P<IArray> lists = makeEmptyArray();
    for (std::int32_t i = 0; array && i < array->getCount(); ++i)
        lists->add(P<IBase>(dynamic_cast<IValueList*>(array->elementAt(i))));
    return set(name, lists);
}

bool CValueList::remove(const String& name) {
    return table_.remove(keyOf(name));
}

P<IConstEnum> CValueList::getNames() const {
    std::vector<String> names;
    names.reserve(static_cast<std::size_t>(table_.entryCount()));
    table_.forEach([&](const auto& node) { names.push_back(node.value.name); });
    return makeP<CNameEnum>(std::move(names));
}

P<IValueList> CValueList::clone() const {
    return makeP<CValueList>(static_cast<const IValueList&>(*this));
}

IValueList& CValueList::assign(const IValueList& source) {
    // Without this test clear would empty the source before it is read.
    if (&source == static_cast<const IValueList*>(this))
        return *this;
    // Also run by the constructor, where CValueList's own clear and set are the ones meant.
    clear(); // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    // Must follow clear, since keys already in the table were folded under the old flag, and must
    // precede the copying, since set folds by the new one: "A" and "a" from a case-sensitive
    // source could otherwise collapse into one entry.
    caseSensitive_ = source.isCaseSensitive();
    const P<IConstEnum> names = source.getNames();
    while (names->hasNext()) {
        const String name(const_cast<IString*>(interfaceCast<const IString>(names->nextConst().get())));
        set(name, source.get(name)); // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    }
    return *this;
}

String valueListGetString(const IValueList& list, const String& name) {
    const P<IBase> value = list.get(name);
    return String(interfaceCast<IString>(value.get()));
}

} // namespace tavo
