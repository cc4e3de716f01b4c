#pragma once
#include "core/object/CObject.h"
#include "data/stores/IValueStore.h"
#include "data/variants/CVariantMap.h"

namespace tavo {

/// A value store kept as one JSON object in a file, held whole in memory and written back by flush,
/// which replaces the file in one step.
/// Flags act as whole numbers: 1 reads and never writes, 2 starts empty and writes, 3 and 0 both.
/// Sub-stores share their nested maps with the parent's map and write nothing themselves.
class CJsonValueStore : public CObject, public virtual IValueStore {
public:
    /// Reads the file when it exists.
    CJsonValueStore(const IURI* uri, std::int32_t flags);
    /// A sub-store on a nested map, depth levels below its root.
    explicit CJsonValueStore(const P<CVariantMap>& map, std::int32_t depth = 1);

    /// Detaches the store from its file; the stream's object replaces the content only when it parses.
    void load(IInStream* input) override;
    void store(IOutStream* output) override;
    void setString(const String& name, const String& value) override;
    void setInt(const String& name, std::int32_t value) override;
    void setInt64(const String& name, std::int64_t value) override;
    void setBool(const String& name, bool value) override;
    /// Infinities and NaN raise CInvalidArgError: JSON has no text for them.
    void setDouble(const String& name, double value) override;
    void setBinary(const String& name, const IMemoryBlock* block) override;
    void setBinary(const String& name, const void* data, std::int32_t length) override;
    String getString(const String& name, const String& defaultValue, bool* found) override;
    std::int32_t getInt(const String& name, std::int32_t defaultValue, bool* found) override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found) override;
    bool getBool(const String& name, bool defaultValue, bool* found) override;
    /// Integer members count as well.
    double getDouble(const String& name, double defaultValue, bool* found) override;
    P<IMemoryBlock> getBinary(const String& name, const IMemoryBlock* defaultValue, bool* found) override;
    /// A member of another kind is replaced by an object only with the write bit; without it the
    /// result is an empty store tied to nothing. A new object deeper than maxSubStoreDepth raises
    /// CInvalidArgError.
    P<IValueStore> openSubStore(const String& name, std::int32_t flags) override;
    bool hasValue(const String& name) override;
    bool hasSubStore(const String& name) override;
    P<IConstEnum> getValueNames() override;
    P<IConstEnum> getSubStoreNames() override;
    void removeValue(const String& name) override;
    void removeSubStore(const String& name) override;
    /// The text is printed before the file is opened.
    void flush() override;
    /// The content is replaced only when the file parses (or is missing, which gives an empty store).
    void reload() override;
    void assignTo(IValueStore* target) override;

private:
    /// The map of a JSON text: its root object, or an empty map for an array or no text.
    static P<CVariantMap> mapOfText(const String& text);
    String printed() const;

    bool pretty_ = true;
    std::int32_t flags_;
    P<IURI> uri_;
    P<CVariantMap> map_;
    /// Levels below the root: 0 in a root.
    std::int32_t depth_ = 0;
};

} // namespace tavo
