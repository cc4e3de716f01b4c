#pragma once
#include "core/memory/IMemoryBlock.h"
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

class IInStream;
class IOutStream;
class IConstEnum;
class IURI;

/// The flag bits of a store's create and openSubStore.
namespace StoreFlag {
inline constexpr std::int32_t Read = 1;
/// Create and write.
inline constexpr std::int32_t Write = 2;
inline constexpr std::int32_t ReadWrite = 3;
} // namespace StoreFlag

/// How many levels of sub-stores the file stores make below their root: as deep as their files
/// read back without straining the reader's stack.
inline constexpr std::int32_t maxSubStoreDepth = 500;

/// A hierarchical settings store: named, typed values and named sub-stores. A getter returns its
/// default when the value is absent; found, when given, may report whether it was present (each
/// store says whether it writes it).
class IValueStore : public virtual IBase {
public:
    virtual void load(IInStream* input) = 0;
    virtual void store(IOutStream* output) = 0;
    virtual void setString(const String& name, const String& value) = 0;
    virtual void setInt(const String& name, std::int32_t value) = 0;
    virtual void setInt64(const String& name, std::int64_t value) = 0;
    virtual void setBool(const String& name, bool value) = 0;
    virtual void setDouble(const String& name, double value) = 0;
    virtual void setBinary(const String& name, const IMemoryBlock* block) = 0;
    virtual void setBinary(const String& name, const void* data, std::int32_t length) = 0;
    virtual String getString(const String& name, const String& defaultValue, bool* found = nullptr) = 0;
    virtual std::int32_t getInt(const String& name, std::int32_t defaultValue, bool* found = nullptr) = 0;
    virtual std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found = nullptr) = 0;
    virtual bool getBool(const String& name, bool defaultValue, bool* found = nullptr) = 0;
    virtual double getDouble(const String& name, double defaultValue, bool* found = nullptr) = 0;
    virtual P<IMemoryBlock> getBinary(const String& name, const IMemoryBlock* defaultValue, bool* found = nullptr) = 0;
    /// Empty when there is no such sub-store and none is made.
    virtual P<IValueStore> openSubStore(const String& name, std::int32_t flags) = 0;
    virtual bool hasValue(const String& name) = 0;
    virtual bool hasSubStore(const String& name) = 0;
    /// Strings.
    virtual P<IConstEnum> getValueNames() = 0;
    /// Strings.
    virtual P<IConstEnum> getSubStoreNames() = 0;
    virtual void removeValue(const String& name) = 0;
    virtual void removeSubStore(const String& name) = 0;
    virtual void flush() = 0;
    virtual void reload() = 0;
    /// Copies every value and sub-store into the target.
    virtual void assignTo(IValueStore* target) = 0;
};

/// Makes stores for the URIs it handles; empty for the others.
class IValueStoreFactory : public virtual IBase {
public:
    virtual P<IValueStore> create(const IURI* uri, std::int32_t flags) = 0;
};

/// A store factory that asks the factories registered in it, first registered first.
class IValueStoreManager : public virtual IValueStoreFactory {
public:
    /// A null factory is ignored.
    virtual void registerFactory(IValueStoreFactory* factory) = 0;
    /// Removes the first registration of this very factory.
    virtual void unregisterFactory(IValueStoreFactory* factory) = 0;
};

} // namespace tavo
