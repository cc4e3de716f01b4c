#pragma once
#include "core/object/CObject.h"
#include "data/collections/IEnum.h"
#include "data/collections/IValueList.h"
#include "data/collections/TSimpleHashTable.h"
#include <vector>

namespace tavo {

/// The property bag of the libraries, over a chained hash table; its names come out in the table's
/// order. Not synchronised: its owner serialises access.
class CValueList : public CObject, public virtual IValueList {
public:
    struct Entry {
        /// The name given by the call that made the entry.
        String name;
        P<IBase> value;
    };

    /// The names as they were when it was made.
    class CNameEnum : public CObject, public virtual IConstEnum {
    public:
        explicit CNameEnum(std::vector<String> names) : names_(std::move(names)) {}
        bool hasNext() override { return next_ < names_.size(); }
        std::int32_t getCount() override { return -1; }
        PC<IBase> nextConst() override;
        void reset() override { next_ = 0; }

    private:
        std::vector<String> names_;
        std::size_t next_ = 0;
    };

    /// Names are folded to lower case unless caseSensitive.
    explicit CValueList(bool caseSensitive);
    explicit CValueList(const IValueList& source);
    CValueList(const CValueList& source) : CValueList(static_cast<const IValueList&>(source)) {}

    bool isCaseSensitive() const override { return caseSensitive_; }
    bool has(const String& name) const override;
    P<IBase> get(const String& name) const override;
    bool getBool(const String& name, bool defaultValue) const override;
    std::int32_t getInt(const String& name, std::int32_t defaultValue) const override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue) const override;
    float getFloat(const String& name, float defaultValue) const override;
    double getDouble(const String& name, double defaultValue) const override;
    String getString(const String& name, const String& defaultValue) const override;
    P<IURI> getURI(const String& name, const P<IURI>& defaultValue) const override;
    P<IValueList> getValueList(const String& name, const P<IValueList>& defaultValue) const override;
    P<IArray> getValueListArray(const String& name) const override;
    bool set(const String& name, const P<IBase>& value) override;
    bool setInt(const String& name, std::int32_t value) override;
    bool setInt64(const String& name, std::int64_t value) override;
    bool setBool(const String& name, bool value) override;
    bool setDouble(const String& name, double value) override;
    bool setFloat(const String& name, float value) override;
    bool setString(const String& name, const String& value) override;
    bool setValueList(const String& name, IValueList* value) override;
    bool setArray(const String& name, const IArray* array) override;
    bool remove(const String& name) override;
    void clear() override { table_.clear(); }
    P<IConstEnum> getNames() const override;
    P<IValueList> clone() const override;
    IValueList& assign(const IValueList& source) override;

    /// The table's bucket count: 0 while empty, then 10, 20, 40...
    std::int32_t getBucketCount() const { return table_.bucketCount(); }

private:
    String keyOf(const String& name) const { return caseSensitive_ ? name : name.toLower(); }

    TSimpleHashTable<Entry> table_;
    bool caseSensitive_;
};

/// The entry's text, or the null string when the entry is missing, null or no string.
String valueListGetString(const IValueList& list, const String& name);

} // namespace tavo
