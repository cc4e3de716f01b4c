#pragma once
#include "core/object/CObject.h"
#include "data/stores/IValueStore.h"
#include "win32/system/Handle.h"
#include <cstdint>
#include <vector>

#include <windows.h>

namespace tavo::win32 {

/// The bytes and type of one registry value as the registry reported them.
struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> bytes;
};

/// The text of REG_SZ or REG_EXPAND_SZ bytes: UTF-16 up to one terminating zero unit, which is
/// dropped only when it is there; an odd last byte is ignored.
String registryText(const std::vector<std::uint8_t>& bytes);

/// A value store on one registry key: values are the key's values, sub-stores its sub-keys. A store
/// made on a key that did not exist keeps no key: its getters give defaults, its lists are empty,
/// its setters fail with access denied and its removals with "The file was not found.". The registry
/// ends a name at U+0000, where it would reach another value or key: such a name is never present,
/// setting or making it raises CInvalidArgError and removing it "The file was not found.".
class CRegistryValueStore : public CObject, public virtual IValueStore {
public:
    /// StoreFlag::Read asks for reading, StoreFlag::Write for writing and creating the key with its
    /// ancestors. A path holding U+0000 raises CInvalidArgError.
    CRegistryValueStore(HKEY parent, const String& subKeyPath, std::int32_t flags);

    virtual void setValue(const String& name, DWORD type, const void* data, DWORD size);
    virtual RegistryKey createKey(HKEY parent, const String& path, REGSAM rights);

    void load(IInStream* input) override;
    void store(IOutStream* output) override;
    void setString(const String& name, const String& value) override;
    void setInt(const String& name, std::int32_t value) override;
    void setInt64(const String& name, std::int64_t value) override;
    void setBool(const String& name, bool value) override;
    void setDouble(const String& name, double value) override;
    void setBinary(const String& name, const IMemoryBlock* block) override;
    void setBinary(const String& name, const void* data, std::int32_t length) override;
    String getString(const String& name, const String& defaultValue, bool* found) override;
    std::int32_t getInt(const String& name, std::int32_t defaultValue, bool* found) override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found) override;
    bool getBool(const String& name, bool defaultValue, bool* found) override;
    double getDouble(const String& name, double defaultValue, bool* found) override;
    P<IMemoryBlock> getBinary(const String& name, const IMemoryBlock* defaultValue, bool* found) override;
    P<IValueStore> openSubStore(const String& name, std::int32_t flags) override;
    bool hasValue(const String& name) override;
    bool hasSubStore(const String& name) override;
    P<IConstEnum> getValueNames() override;
    P<IConstEnum> getSubStoreNames() override;
    void removeValue(const String& name) override;
    /// An empty name names no sub-key: it is reported as not found.
    void removeSubStore(const String& name) override;
    void flush() override {}
    void reload() override {}
    /// Strings (REG_EXPAND_SZ unexpanded), DWORDs (big-endian ones turned), QWORDs and binary values,
    /// then every sub-key; values that are malformed or vanish meanwhile are skipped.
    void assignTo(IValueStore* target) override;

    bool hasKey() const { return static_cast<bool>(key_); }

private:
    /// The value whatever its type; false when it is missing (or there is no key).
    bool queryValue(const String& name, RegistryValue& value) const;
    /// A fixed-size value of the type; false when missing, of another type or size.
    bool queryFixed(const String& name, DWORD type, void* data, DWORD size) const;
    P<IConstEnum> names(bool subKeys) const;

    RegistryKey key_;
};

/// Stores for "registry:" URIs: the root key's name (exact case), then "/" and the sub-key path.
class CRegistryValueStoreFactory : public CObject, public virtual IValueStoreFactory {
public:
    P<IValueStore> create(const IURI* uri, std::int32_t flags) override;
};

} // namespace tavo::win32
