#pragma once
#include "core/object/CObject.h"
#include "data/collections/IArray.h"
#include "data/variants/IVariant.h"
#include <map>

namespace tavo {

/// Code-point order of two texts. Over UTF-16 texts, as the map keeps its keys, it compares code
/// units directly; otherwise it asks the strings.
struct CodePointOrder {
    bool operator()(const String& a, const String& b) const;
};

/// Variants by key, in ascending code-point order of the keys. The typed getters answer only for a
/// value of exactly their kind: they never convert.
class CVariantMap : public CObject, public virtual IVariant {
public:
    CVariantMap() = default;
    /// A deep copy.
    CVariantMap(const CVariantMap& source);

    String toText() const override;
    P<IVariant> clone() const override;

    /// The keys as string objects, in key order.
    P<IArray> getKeys() const;
    P<IVariant> get(const String& key) const;
    bool has(const String& key) const;
    /// False when there was no such key.
    bool remove(const String& key);
    void set(const String& key, const P<IVariant>& value);
    void setDouble(const String& key, double value);
    void setInt64(const String& key, long long value);

    bool getBool(const String& key, bool defaultValue) const;
    long long getInt64(const String& key, long long defaultValue) const;
    double getDouble(const String& key, double defaultValue) const;
    String getString(const String& key, const String& defaultValue) const;
    /// The nested map itself, not a copy; null when the value is no map.
    P<CVariantMap> getMap(const String& key) const;

    /// The entries in key order, for walks that need no copy of the keys.
    using Entries = std::map<String, P<IVariant>, CodePointOrder>;
    const Entries& entries() const { return entries_; }

private:
    /// Every key is held as UTF-16 text, and every look-up is made with UTF-16 text.
    Entries entries_;
};

/// A deep copy of the map.
P<CVariantMap> newCVariantMap(const CVariantMap& source);

} // namespace tavo
