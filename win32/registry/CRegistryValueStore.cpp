#include "win32/registry/CRegistryValueStore.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/localizer/Localized.h"
#include "core/memory/CMemoryBlock.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CConstArray.h"
#include "data/collections/CEmptyEnum.h"
#include "win32/system/SystemError.h"
#include "win32/system/WindowsVersion.h"
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

#include <shlwapi.h>

namespace tavo::win32 {

namespace {

/// The least room for one name in the name lists, in characters.
constexpr DWORD leastNameCapacity = 2048;
constexpr DWORD dwordSize = 4;
constexpr DWORD qwordSize = 8;

[[noreturn]] void fail(LONG code) {
    raiseError(static_cast<std::uint32_t>(code), String(String::null));
}

REGSAM rightsOf(std::int32_t flags) {
    REGSAM rights = 0;
    if (flags & StoreFlag::Read)
        rights |= KEY_READ;
    if (flags & StoreFlag::Write)
        rights |= KEY_WRITE;
    return rights;
}

/// A name or key path as the registry takes it: zero-terminated UTF-16, or nothing when the registry
/// would end it early at a U+0000. Every operation takes its name from here, so that making,
/// finding and removing a key or value all reach the same one, and an empty name is told by its
/// units, not by how many characters the text decodes to (a lone surrogate is a unit of its own).
std::optional<String> registryName(const String& name) {
    String text = toWChar(name);
    if (std::wcslen(text.wideData()) * sizeof(wchar_t) != static_cast<std::size_t>(text->byteLength()))
        return std::nullopt;
    return text;
}

bool isEmptyName(const String& registryText) {
    return registryText.wideData()[0] == 0;
}

struct RootKey {
    const char* name;
    HKEY key;
};

const RootKey rootKeys[] = {{"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                            {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                            {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                            {"HKEY_USERS", HKEY_USERS}};

std::uint32_t swapBytes(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

/// Creates the key, and its missing ancestors when the system will not create them itself; the path
/// is split into its ancestors by its UTF-16 units, as the registry reads it.
RegistryKey createKeyWithAncestors(HKEY parent, const std::wstring& path, REGSAM rights) {
    auto attempt = [&](HKEY& key) {
        return ::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights, nullptr, &key,
                                 nullptr);
    };
    HKEY key = nullptr;
    LONG result = attempt(key);
    if (result == ERROR_FILE_NOT_FOUND) {
        const std::size_t slash = path.rfind(L'\\');
        if (slash != std::wstring::npos) {
            // The ancestor is closed again at once: only its existence matters.
            createKeyWithAncestors(parent, path.substr(0, slash), rights);
            result = attempt(key);
        }
    }
    if (result != ERROR_SUCCESS)
        fail(result);
    return RegistryKey{key};
}

RegistryKey createKeyWithAncestors(HKEY parent, const String& path, REGSAM rights) {
    const std::optional<String> text = registryName(path);
    if (!text)
        throw CInvalidArgError(String("path"), String("CRegistryValueStore::createKey"));
    return createKeyWithAncestors(parent, std::wstring(text->wideData()), rights);
}

} // namespace

String registryText(const std::vector<std::uint8_t>& bytes) {
    std::size_t units = bytes.size() / sizeof(wchar_t);
    std::vector<wchar_t> text(units);
    if (units)
        std::memcpy(text.data(), bytes.data(), units * sizeof(wchar_t));
    if (units && text[units - 1] == 0)
        --units;
    return fromWChar(text.data(), static_cast<int>(units));
}

CRegistryValueStore::CRegistryValueStore(HKEY parent, const String& subKeyPath, std::int32_t flags) {
    const std::optional<String> path = registryName(subKeyPath);
    if (!path)
        throw CInvalidArgError(String("subKeyPath"), String("CRegistryValueStore"));
    const REGSAM rights = rightsOf(flags);
    if (flags & StoreFlag::Write) {
        key_ = createKeyWithAncestors(parent, std::wstring(path->wideData()), rights);
        return;
    }
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(parent, path->wideData(), 0, rights, &key);
    if (result == ERROR_FILE_NOT_FOUND)
        return;
    if (result != ERROR_SUCCESS)
        fail(result);
    key_.reset(key);
}

RegistryKey CRegistryValueStore::createKey(HKEY parent, const String& path, REGSAM rights) {
    return createKeyWithAncestors(parent, path, rights);
}

void CRegistryValueStore::setValue(const String& name, DWORD type, const void* data, DWORD size) {
    const std::optional<String> text = registryName(name);
    if (!text)
        throw CInvalidArgError(String("name"), String("CRegistryValueStore::setValue"), this);
    if (!key_)
        fail(ERROR_ACCESS_DENIED);
    const LONG result = ::RegSetValueExW(key_.get(), text->wideData(), 0, type, static_cast<const BYTE*>(data), size);
    if (result != ERROR_SUCCESS)
        fail(result);
}

void CRegistryValueStore::load(IInStream*) {
    throw CMethodNotImplementedError(String("CRegistryValueStore::load"));
}
void CRegistryValueStore::store(IOutStream*) {
    throw CMethodNotImplementedError(String("CRegistryValueStore::store"));
}

void CRegistryValueStore::setString(const String& name, const String& value) {
    const String text = toWChar(value);
    const DWORD size = static_cast<DWORD>(text->byteLength()) + sizeof(wchar_t);
    setValue(name, REG_SZ, text.wideData(), size);
}

void CRegistryValueStore::setInt(const String& name, std::int32_t value) {
    setValue(name, REG_DWORD, &value, dwordSize);
}
void CRegistryValueStore::setInt64(const String& name, std::int64_t value) {
    setValue(name, REG_QWORD, &value, qwordSize);
}
void CRegistryValueStore::setBool(const String& name, bool value) {
    setInt(name, value ? 1 : 0);
}
void CRegistryValueStore::setDouble(const String& name, double value) {
    setValue(name, REG_BINARY, &value, sizeof value);
}
void CRegistryValueStore::setBinary(const String& name, const IMemoryBlock* block) {
    if (!block)
        throw CInvalidArgError(String("block"), String("CRegistryValueStore::setBinary"), this);
    setValue(name, REG_BINARY, block->getData(), static_cast<DWORD>(block->getSize()));
}
void CRegistryValueStore::setBinary(const String& name, const void* data, std::int32_t length) {
    if (length < 0 || (!data && length > 0))
        throw CInvalidArgError(String("length"), String("CRegistryValueStore::setBinary"), this);
    setValue(name, REG_BINARY, data, static_cast<DWORD>(length));
}

bool CRegistryValueStore::queryFixed(const String& name, DWORD type, void* data, DWORD size) const {
    const std::optional<String> text = registryName(name);
    if (!key_ || !text)
        return false;
    DWORD gotType = REG_NONE;
    DWORD gotSize = size;
    const LONG result =
        ::RegQueryValueExW(key_.get(), text->wideData(), nullptr, &gotType, static_cast<BYTE*>(data), &gotSize);
    if (result == ERROR_FILE_NOT_FOUND || result == ERROR_MORE_DATA)
        return false;
    if (result != ERROR_SUCCESS)
        fail(result);
    return gotType == type && gotSize == size;
}

bool CRegistryValueStore::queryValue(const String& name, RegistryValue& value) const {
    const std::optional<String> text = registryName(name);
    if (!key_ || !text)
        return false;
    DWORD size = 0;
    LONG result = ::RegQueryValueExW(key_.get(), text->wideData(), nullptr, &value.type, nullptr, &size);
    // The value may change between the two queries: the second one's answer counts.
    for (;;) {
        if (result == ERROR_FILE_NOT_FOUND)
            return false;
        if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA)
            fail(result);
        value.bytes.resize(size);
        DWORD got = size;
        result = ::RegQueryValueExW(key_.get(), text->wideData(), nullptr, &value.type,
                                    value.bytes.empty() ? nullptr : value.bytes.data(), &got);
        if (result == ERROR_SUCCESS) {
            value.bytes.resize(std::min<DWORD>(got, size));
            return true;
        }
        size = got;
    }
}

String CRegistryValueStore::getString(const String& name, const String& defaultValue, bool* found) {
    RegistryValue value;
    const bool present = queryValue(name, value) && value.type == REG_SZ && value.bytes.size() > 1;
    if (found)
        *found = present;
    return present ? registryText(value.bytes) : defaultValue;
}

std::int32_t CRegistryValueStore::getInt(const String& name, std::int32_t defaultValue, bool* found) {
    std::int32_t value = 0;
    const bool present = queryFixed(name, REG_DWORD, &value, dwordSize);
    if (found)
        *found = present;
    return present ? value : defaultValue;
}

std::int64_t CRegistryValueStore::getInt64(const String& name, std::int64_t defaultValue, bool* found) {
    std::int64_t value = 0;
    const bool present = queryFixed(name, REG_QWORD, &value, qwordSize);
    if (found)
        *found = present;
    return present ? value : defaultValue;
}

bool CRegistryValueStore::getBool(const String& name, bool defaultValue, bool* found) {
    std::uint32_t value = 0;
    const bool present = queryFixed(name, REG_DWORD, &value, dwordSize);
    if (found)
        *found = present;
    return present ? value != 0 : defaultValue;
}

double CRegistryValueStore::getDouble(const String& name, double defaultValue, bool* found) {
    double value = 0;
    const bool present = queryFixed(name, REG_BINARY, &value, sizeof value);
    if (found)
        *found = present;
    return present ? value : defaultValue;
}

P<IMemoryBlock> CRegistryValueStore::getBinary(const String& name, const IMemoryBlock* defaultValue, bool* found) {
    RegistryValue value;
    const bool present = queryValue(name, value) && value.type == REG_BINARY;
    if (found)
        *found = present;
    if (!present)
        return P<IMemoryBlock>(const_cast<IMemoryBlock*>(defaultValue));
    return makeP<CMemoryBlock>(static_cast<std::int32_t>(value.bytes.size()), value.bytes.data());
}

P<IValueStore> CRegistryValueStore::openSubStore(const String& name, std::int32_t flags) {
    if (!key_)
        return nullptr;
    if (!registryName(name)) {
        if (flags & StoreFlag::Write)
            throw CInvalidArgError(String("name"), String("CRegistryValueStore::openSubStore"), this);
        return nullptr;
    }
    P<CRegistryValueStore> store = makeP<CRegistryValueStore>(key_.get(), name, flags);
    return store->hasKey() ? P<IValueStore>(store) : nullptr;
}

bool CRegistryValueStore::hasValue(const String& name) {
    const std::optional<String> text = registryName(name);
    return key_ && text &&
           ::RegQueryValueExW(key_.get(), text->wideData(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool CRegistryValueStore::hasSubStore(const String& name) {
    const std::optional<String> text = registryName(name);
    if (!key_ || !text)
        return false;
    HKEY sub = nullptr;
    if (::RegOpenKeyExW(key_.get(), text->wideData(), 0, KEY_QUERY_VALUE, &sub) != ERROR_SUCCESS)
        return false;
    const RegistryKey opened{sub};
    return true;
}

P<IConstEnum> CRegistryValueStore::names(bool subKeys) const {
    if (!key_)
        return makeP<CEmptyEnum>();
    DWORD longestSubKey = 0;
    DWORD longestValue = 0;
    const LONG info = ::RegQueryInfoKeyW(key_.get(), nullptr, nullptr, nullptr, nullptr, &longestSubKey, nullptr,
                                         nullptr, &longestValue, nullptr, nullptr, nullptr);
    if (info != ERROR_SUCCESS)
        fail(info);
    const DWORD capacity = std::max<DWORD>(2 * (subKeys ? longestSubKey : longestValue), leastNameCapacity);
    std::vector<wchar_t> buffer(capacity + 2);
    P<IConstArray> list = newArray();
    for (DWORD index = 0;; ++index) {
        DWORD length = capacity;
        const LONG result =
            subKeys ? ::RegEnumKeyExW(key_.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
                    : ::RegEnumValueW(key_.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        list->add(PC<IBase>(fromWChar(buffer.data(), static_cast<int>(length)).ptr().get()));
    }
    return enumerateArray(list);
}

P<IConstEnum> CRegistryValueStore::getValueNames() {
    return names(false);
}
P<IConstEnum> CRegistryValueStore::getSubStoreNames() {
    return names(true);
}

void CRegistryValueStore::removeValue(const String& name) {
    const std::optional<String> text = registryName(name);
    if (!key_ || !text)
        fail(ERROR_FILE_NOT_FOUND);
    const LONG result = ::RegDeleteValueW(key_.get(), text->wideData());
    if (result != ERROR_SUCCESS)
        fail(result);
}

void CRegistryValueStore::removeSubStore(const String& name) {
    // An empty name would name this store's own key.
    const std::optional<String> text = registryName(name);
    if (!key_ || !text || isEmptyName(*text))
        fail(ERROR_FILE_NOT_FOUND);
    const LONG result = isWindowsNT() ? static_cast<LONG>(::SHDeleteKeyW(key_.get(), text->wideData()))
                                      : ::RegDeleteKeyW(key_.get(), text->wideData());
    if (result != ERROR_SUCCESS)
        fail(result);
}

void CRegistryValueStore::assignTo(IValueStore* target) {
    P<IConstEnum> values = getValueNames();
    while (values->hasNext()) {
        const String name(interfaceCast<IString>(values->nextConst().get()));
        RegistryValue value;
        const LONG kind =
            ::RegQueryValueExW(key_.get(), toWChar(name).wideData(), nullptr, &value.type, nullptr, nullptr);
        if (kind == ERROR_FILE_NOT_FOUND)
            continue;
        if (kind != ERROR_SUCCESS)
            throw CException(String("CRegistryValueStore::assignTo failed with '") + CInt::toString(kind) + "'",
                             String(String::null));
        if (!queryValue(name, value))
            continue;
        const std::size_t size = value.bytes.size();
        std::uint32_t dword = 0;
        std::int64_t qword = 0;
        switch (value.type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            if (size > 1)
                target->setString(name, registryText(value.bytes));
            break;
        case REG_BINARY:
            target->setBinary(name, value.bytes.data(), static_cast<std::int32_t>(size));
            break;
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN:
            if (size == dwordSize) {
                std::memcpy(&dword, value.bytes.data(), dwordSize);
                if (value.type == REG_DWORD_BIG_ENDIAN)
                    dword = swapBytes(dword);
                target->setInt(name, static_cast<std::int32_t>(dword));
            }
            break;
        case REG_QWORD:
            if (size == qwordSize) {
                std::memcpy(&qword, value.bytes.data(), qwordSize);
                target->setInt64(name, qword);
            }
            break;
        default:
            break;
        }
    }
    P<IConstEnum> subKeys = getSubStoreNames();
    while (subKeys->hasNext()) {
        const String name(interfaceCast<IString>(subKeys->nextConst().get()));
        P<IValueStore> from = openSubStore(name, StoreFlag::Read);
        if (!from)
            continue;
        P<IValueStore> to = target->openSubStore(name, StoreFlag::Write);
        if (!to)
            throw CInvalidObjectStateError(String("the target made no sub-store '") + name + "'", target);
        from->assignTo(to.get());
    }
}

P<IValueStore> CRegistryValueStoreFactory::create(const IURI* uri, std::int32_t flags) {
    if (!uri || !uri->isScheme(String("registry")))
        return nullptr;
    const String path = uri->getPath();
    const StringPosition slash = path->find(CodePoint('/'));
    const String root = slash.isNpos() ? path : path.substring(0, slash.charIndex);
    String subKeys = slash.isNpos() ? String() : path.substring(slash.charIndex + 1, -1);
    subKeys = subKeys.replace(L"/", L"\\");
    for (const RootKey& candidate : rootKeys)
        if (root == String(candidate.name))
            return makeP<CRegistryValueStore>(candidate.key, subKeys, flags);
    throw CError(
        localized(String("tavo.win32.CRegistryValueStore.unknownBaseKey"), String("Unknown registry base key: %KEY%"))
            .replace(String("%KEY%"), root),
        String("Error"));
}

} // namespace tavo::win32

namespace tavo {

P<IValueStoreFactory> makeRegistryValueStoreFactory() {
    return makeP<win32::CRegistryValueStoreFactory>();
}

} // namespace tavo
