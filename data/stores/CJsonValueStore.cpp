/*
 * Keeps named settings in a CVariantMap that is read from a JSON file and written back to it.
 * Setters and removals change only the map in memory; flush prints the whole map and replaces the
 * file, and reload discards the map for what the file holds. A sub-store works directly on the
 * nested map of its parent, so its changes are part of the parent's next flush. Without uri_, as
 * in sub-stores and after load, flush and reload do nothing.
 */
#include "data/stores/CJsonValueStore.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/CConstArray.h"
#include "data/filesystem/FileReplacement.h"
#include "data/filesystem/FileStreams.h"
#include "data/json/CJsonParser.h"
#include "data/json/CJsonPrinter.h"
#include "data/streams/CTextFileReader.h"
#include "data/variants/CVariant.h"
#include <cmath>
#include <limits>

// Strictly less, because the root object takes up a level of its own besides those of the
// sub-stores.
static_assert(tavo::maxSubStoreDepth < tavo::CJsonParser::maxDepth, "a file of the deepest sub-stores reads back");

namespace tavo {

namespace {

/// The flags values that act on the file: 1 never writes, 2 never reads.
constexpr std::int32_t readOnlyFlags = StoreFlag::Read;
constexpr std::int32_t writeOnlyFlags = StoreFlag::Write;

// The noreturn attribute lets getBinary end without a return value.
[[noreturn]] void notImplemented() {
    throw CException(String("Not implemented"), String());
}

/// A copy that owns its text: a String made from a const pointer only borrows the caller's buffer,
/// which may be gone by the time the map is printed.
String owned(const String& text) {
    if (text->isNull())
        return text;
    const String wide = toWChar(text);
    return fromWChar(wide.wideData(), wide->byteLength() / static_cast<int>(sizeof(wchar_t)));
}

void report(bool* found, bool present) {
    if (found)
        *found = present;
}

} // namespace

// The map exists before reload runs, so a write-only store, for which reload returns at once,
// starts out empty rather than without a map. The qualified call names this class's reload, since
// a constructor does not dispatch to a derived class.
CJsonValueStore::CJsonValueStore(const IURI* uri, std::int32_t flags)
    : flags_(flags), uri_(cloneURI(uri)), map_(makeP<CVariantMap>()) {
    CJsonValueStore::reload();
}

// Shares the map instead of copying it and leaves uri_ unset. The setters do not look at flags_,
// so a sub-store can be changed although it is marked Read.
CJsonValueStore::CJsonValueStore(const P<CVariantMap>& map, std::int32_t depth)
    : flags_(StoreFlag::Read), map_(map), depth_(depth) {}

P<CVariantMap> CJsonValueStore::mapOfText(const String& text) {
    CJsonParser parser;
    P<IVariant> root = parser.parse(text);
    // A root of another kind, such as an array, gives an empty map. Errors of the parser pass
    // through to the caller.
    if (auto* map = interfaceCast<CVariantMap>(root.get()))
        return P<CVariantMap>(map);
    return makeP<CVariantMap>();
}

void CJsonValueStore::load(IInStream* input) {
    P<CTextFileReader> reader = makeP<CTextFileReader>(input, TextEncoding::UTF8);
    // Parsed before any member changes, so a text that raises leaves the store as it was. On
    // success the store lets go of its file, and a later flush does not write there.
    P<CVariantMap> map = mapOfText(reader->getText());
    uri_ = nullptr;
    map_ = map;
}

String CJsonValueStore::printed() const {
    CJsonPrinter printer(pretty_);
    return toUTF8(printer.print(map_.get()));
}

void CJsonValueStore::store(IOutStream* output) {
    const String text = printed();
    output->write(text->data(), text->byteLength());
    output->flush();
}

void CJsonValueStore::setString(const String& name, const String& value) {
    map_->set(owned(name), newCVariantString(owned(value)));
}
// Stored as an int64, the one integer kind that the parser makes and getInt64 looks for.
void CJsonValueStore::setInt(const String& name, std::int32_t value) {
    map_->setInt64(owned(name), value);
}
void CJsonValueStore::setInt64(const String& name, std::int64_t value) {
    map_->setInt64(owned(name), value);
}
void CJsonValueStore::setBool(const String& name, bool value) {
    map_->set(owned(name), newCVariantBoolean(value));
}
void CJsonValueStore::setDouble(const String& name, double value) {
    // JSON has no text for them: the file would hold null, which reads back as no double.
    if (!std::isfinite(value))
        throw CInvalidArgError(String("value"), String("CJsonValueStore::setDouble"), this);
    map_->setDouble(owned(name), value);
}
void CJsonValueStore::setBinary(const String&, const IMemoryBlock*) {
    notImplemented();
}
void CJsonValueStore::setBinary(const String&, const void*, std::int32_t) {
    notImplemented();
}
P<IMemoryBlock> CJsonValueStore::getBinary(const String&, const IMemoryBlock*, bool*) {
    notImplemented();
}

// There is no conversion: a member of another kind, such as the number 5, counts as not found and
// gives the default.
String CJsonValueStore::getString(const String& name, const String& defaultValue, bool* found) {
    const auto* value = interfaceCast<const CVariantString>(map_->get(name).get());
    report(found, value != nullptr);
    return value ? value->getValue() : defaultValue;
}

std::int64_t CJsonValueStore::getInt64(const String& name, std::int64_t defaultValue, bool* found) {
    const auto* value = interfaceCast<const CVariantInt64>(map_->get(name).get());
    report(found, value != nullptr);
    return value ? value->getValue() : defaultValue;
}

std::int32_t CJsonValueStore::getInt(const String& name, std::int32_t defaultValue, bool* found) {
    bool present = false;
    const std::int64_t value = getInt64(name, defaultValue, &present);
    // A stored 3000000000 does not fit and is reported as not found, with the default returned.
    // For an absent member getInt64 hands back the default, which fits, so present has to be
    // tested as well.
    const bool fits =
        value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    report(found, present && fits);
    return fits ? static_cast<std::int32_t>(value) : defaultValue;
}

double CJsonValueStore::getDouble(const String& name, double defaultValue, bool* found) {
    P<IVariant> member = map_->get(name);
    if (const auto* value = interfaceCast<const CVariantDouble>(member.get())) {
        report(found, true);
        return value->getValue();
    }
    // A whole double comes back from the file as an integer.
    if (const auto* value = interfaceCast<const CVariantInt64>(member.get())) {
        report(found, true);
        // Beyond 2^53 a double cannot hold every integer, so 9007199254740993 comes back as
        // 9007199254740992.
        return static_cast<double>(value->getValue());
    }
    report(found, false);
    return defaultValue;
}

bool CJsonValueStore::getBool(const String& name, bool defaultValue, bool* found) {
    P<IVariant> member = map_->get(name);
    if (const auto* value = interfaceCast<const CVariantBoolean>(member.get())) {
        report(found, true);
        return value->getValue();
    }
    // Text is accepted as a boolean too. Any string other than "true" counts as found and gives
    // false, not the default.
    if (const auto* text = interfaceCast<const CVariantString>(member.get())) {
        report(found, true);
        return text->getValue() == String("true");
    }
    report(found, false);
    return defaultValue;
}

P<IValueStore> CJsonValueStore::openSubStore(const String& name, std::int32_t flags) {
    P<IVariant> member = map_->get(name);
    if (auto* nested = interfaceCast<CVariantMap>(member.get()))
        return makeP<CJsonValueStore>(P<CVariantMap>(nested), depth_ + 1);
    P<CVariantMap> fresh = makeP<CVariantMap>();
    // An absent name gets a new map in the parent, even when opened for reading. A plain value of
    // that name is replaced only when Write is asked for; otherwise it stays, and the caller gets
    // an empty store whose changes reach no parent.
    if (!member || (flags & StoreFlag::Write)) {
        // Deeper objects would make a file that the reader refuses, and the whole store with it.
        if (depth_ >= maxSubStoreDepth)
            throw CInvalidArgError(String("name"), String("CJsonValueStore::openSubStore"), this);
        // Set only after the depth test, so a refused call leaves the parent unchanged. The new
        // store below shares this same map.
        map_->set(owned(name), fresh);
    }
    return makeP<CJsonValueStore>(fresh, depth_ + 1);
}

// True for a member of any kind, sub-stores included; getValueNames likewise lists the names of
// both.
bool CJsonValueStore::hasValue(const String& name) {
    return map_->has(name);
}

bool CJsonValueStore::hasSubStore(const String& name) {
    return bool(map_->getMap(name));
}

P<IConstEnum> CJsonValueStore::getValueNames() {
    return map_->getKeys()->createConstEnum();
}

P<IConstEnum> CJsonValueStore::getSubStoreNames() {
    P<IArray> keys = map_->getKeys();
    P<IArray> names = makeEmptyArray();
    for (std::int32_t i = 0; i < keys->getCount(); ++i) {
        const String key(interfaceCast<IString>(keys->get(i)));
        // Only members that are maps are kept, the same test as in hasSubStore.
        if (map_->getMap(key))
            names->add(P<IBase>(keys->get(i)));
    }
    return names->createConstEnum();
}

void CJsonValueStore::removeValue(const String& name) {
    map_->remove(name);
}
// Removes whatever has the name, a plain value too. A sub-store opened earlier keeps its map
// alive, but changes to it no longer reach this store.
void CJsonValueStore::removeSubStore(const String& name) {
    map_->remove(name);
}

void CJsonValueStore::flush() {
    // The flags are compared as a whole, so a store opened with both Read and Write does write.
    if (flags_ == readOnlyFlags || !uri_)
        return;
    // Printed before the replacement begins, so a value that cannot be printed raises while the
    // file still has its old content.
    const String text = printed();
    replaceFileContent(*uri_, [&](IOutStream& output) { output.write(text->data(), text->byteLength()); });
}

void CJsonValueStore::reload() {
    if (!uri_ || flags_ == writeOnlyFlags)
        return;
    // Opening tells a missing file from one that exists: one that cannot be read raises rather
    // than reading as empty, so that the next flush cannot overwrite it.
    P<IInStream> input;
    try {
        input = openInStream(uri_.get(), ShareMode::ReadWrite);
    } catch (const CFileNotFoundError&) {
        // A missing file is no error: the store becomes empty, and a flush may create the file.
        map_ = makeP<CVariantMap>();
        return;
    }
    P<CTextFileReader> reader = makeP<CTextFileReader>(input.get(), TextEncoding::UTF8);
    input->close();
    // If the text does not parse, the assignment is not reached and the earlier map stays.
    // Sub-stores opened before a reload keep the old map, so their later changes are not flushed
    // with this store.
    map_ = mapOfText(reader->getText());
}

// Copies member by member through the target's own setters, so the target may be another kind of
// store. Names that only the target has stay there, and members of other kinds, such as arrays and
// nulls, are left out.
void CJsonValueStore::assignTo(IValueStore* target) {
    P<IArray> keys = map_->getKeys();
    for (std::int32_t i = 0; i < keys->getCount(); ++i) {
        const String key(interfaceCast<IString>(keys->get(i)));
        P<IVariant> value = map_->get(key);
        if (const auto* integer = interfaceCast<const CVariantInt64>(value.get()))
            target->setInt64(key, integer->getValue());
        else if (const auto* text = interfaceCast<const CVariantString>(value.get()))
            target->setString(key, text->getValue());
        else if (const auto* number = interfaceCast<const CVariantDouble>(value.get()))
            target->setDouble(key, number->getValue());
        else if (const auto* boolean = interfaceCast<const CVariantBoolean>(value.get()))
            target->setBool(key, boolean->getValue());
        else if (interfaceCast<const CVariantMap>(value.get())) {
            // The member is known to be a map, so this opens the existing one and creates nothing.
            // The recursion then copies its members into the target's sub-store of the same name.
            P<IValueStore> from = openSubStore(key, StoreFlag::Read);
            P<IValueStore> to = target->openSubStore(key, StoreFlag::ReadWrite);
            if (to)
                from->assignTo(to.get());
        }
    }
}

} // namespace tavo
