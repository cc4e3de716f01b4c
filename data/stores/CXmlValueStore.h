#pragma once
#include "core/object/CObject.h"
#include "data/stores/IValueStore.h"
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace tavo {

/// A value store kept as an XML file: one element per store, values as its attributes and sub-stores
/// as child elements, names escaped. The root reads the file when it is made and writes it whole
/// after every change, replacing it in one step (UTF-8 with a byte-order mark, one TAB per level). A double is written
/// in the shortest text that reads back to it ("inf", "-inf" and "nan" for the others). A name that the XML reader
/// could not read back is refused, and so is a new sub-store deeper than maxSubStoreDepth. A stored number that getInt
/// or getInt64 cannot hold gives the default, not found. A sub-store whose element was removed, or whose root was
/// reloaded, raises CInvalidObjectStateError.
class CXmlValueStore : public CObject, public virtual IValueStore {
public:
    CXmlValueStore(const IURI* uri, std::int32_t flags);
    CXmlValueStore(const P<CXmlValueStore>& parent, TiXmlElement* element);
    ~CXmlValueStore() override;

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
    void removeSubStore(const String& name) override;
    void flush() override;
    /// Replaces the document only when the file parses; a missing file keeps the current one, a file
    /// that exists but cannot be read raises.
    void reload() override;
    void assignTo(IValueStore* target) override;

    /// "__L__" before a leading "-" or digit, "__32__" for each blank; CInvalidArgError when the
    /// result is no XML name.
    static std::string escapeName(const String& name);
    static String unescapeName(const char* name);

private:
    CXmlValueStore* root();
    TiXmlElement* element() const;
    template <class Integer>
    Integer getInteger(const String& name, Integer defaultValue, bool* found);
    void markChanged();
    void writeFile();
    /// Detaches every live sub-store on the element or below it (all of them for null).
    void detachSubStores(const TiXmlElement* removed);

    std::unique_ptr<TiXmlDocument> ownedDocument_;
    TiXmlDocument* document_ = nullptr;
    TiXmlElement* element_ = nullptr;
    P<CXmlValueStore> parent_;
    P<IURI> uri_;
    bool modified_ = false;
    std::int32_t flags_ = 0;
    /// Levels below the root: 0 in a root.
    std::int32_t depth_ = 0;
    /// In a root: the sub-stores alive on its document.
    std::vector<CXmlValueStore*> subStores_;
};

} // namespace tavo
