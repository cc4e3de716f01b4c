#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

class IArray;
class IConstEnum;
class IURI;

/// A property bag: named entries, each holding one counted object (or null). Names are compared
/// exactly or ignoring case, as chosen when the list is made. Setters answer true when the name was
/// new; getters fall back to their default for a missing entry or one of another kind.
class IValueList : public virtual IBase {
public:
    virtual bool isCaseSensitive() const = 0;
    virtual bool has(const String& name) const = 0;
    virtual P<IBase> get(const String& name) const = 0;
    virtual bool getBool(const String& name, bool defaultValue) const = 0;
    virtual std::int32_t getInt(const String& name, std::int32_t defaultValue) const = 0;
    virtual std::int64_t getInt64(const String& name, std::int64_t defaultValue) const = 0;
    virtual float getFloat(const String& name, float defaultValue) const = 0;
    virtual double getDouble(const String& name, double defaultValue) const = 0;
    /// The default also for the null string.
    virtual String getString(const String& name, const String& defaultValue) const = 0;
    virtual P<IURI> getURI(const String& name, const P<IURI>& defaultValue) const = 0;
    virtual P<IValueList> getValueList(const String& name, const P<IValueList>& defaultValue) const = 0;
    /// A new array of the entry's array elements as value lists; raises CCastError for an element that
    /// is none. Never null: empty when the entry is missing or no array.
    virtual P<IArray> getValueListArray(const String& name) const = 0;
    /// Replaces the value of an existing entry, which keeps the name it was made with.
    virtual bool set(const String& name, const P<IBase>& value) = 0;
    virtual bool setInt(const String& name, std::int32_t value) = 0;
    virtual bool setInt64(const String& name, std::int64_t value) = 0;
    virtual bool setBool(const String& name, bool value) = 0;
    virtual bool setDouble(const String& name, double value) = 0;
    virtual bool setFloat(const String& name, float value) = 0;
    /// Stores the string object itself.
    virtual bool setString(const String& name, const String& value) = 0;
    virtual bool setValueList(const String& name, IValueList* value) = 0;
    /// Stores a new array holding each element that is a value list, and null for every other one.
    virtual bool setArray(const String& name, const IArray* array) = 0;
    virtual bool remove(const String& name) = 0;
    virtual void clear() = 0;
    /// The entry names in the table's order, taken when called: the enumeration outlives changes of
    /// the list and the list itself. Its count is -1.
    virtual P<IConstEnum> getNames() const = 0;
    virtual P<IValueList> clone() const = 0;
    /// Becomes a copy of the source, sharing its values; assigning a list to itself changes nothing.
    virtual IValueList& assign(const IValueList& source) = 0;
};

} // namespace tavo
