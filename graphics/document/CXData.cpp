/*
 * Stores a keyed set of typed values as XML children and builds it again from them. On writing,
 * each child gets a "type" attribute before the value writes itself into the same node; on
 * reading, that type picks the class, whose fresh object then reads its own "value". The two
 * directions must agree on type names, attribute names and the wording of keys.
 */
#include "graphics/document/CXData.h"
#include "graphics/xml/XmlValues.h"

namespace graphics {

using namespace xml;

// These names must equal what getTypeName() returns in each class, or a written value would not be
// recognised when read back.
tavo::P<CXData> CXData::create(const wxString& typeName) {
    if (typeName == "string")
        return CStringXData::create(wxString());
    if (typeName == "rect")
        return CRectXData::create(CDoubleRect());
    if (typeName == "int")
        return CIntXData::create(0);
    return nullptr;
}

void CIntXData::writeXml(wxXmlNode* node, IResourceOutputStore*) {
    writeInt(node, "value", value_);
}

void CIntXData::readXml(wxXmlNode* node, IResourceInputStore*) {
    readInt(node, "value", value_);
}

void CRectXData::writeXml(wxXmlNode* node, IResourceOutputStore*) {
    writeRect(node, "value", value_);
}

void CRectXData::readXml(wxXmlNode* node, IResourceInputStore*) {
    readRect(node, "value", value_);
}

bool CRectXData::isEmpty() const {
    return value_.x == 0.0 || value_.y == 0.0 || value_.width == 0.0 || value_.height == 0.0;
}

void CStringXData::writeXml(wxXmlNode* node, IResourceOutputStore*) {
    writeString(node, "value", value_);
}

void CStringXData::readXml(wxXmlNode* node, IResourceInputStore*) {
    readString(node, "value", value_);
}

namespace {
/// A key that is not an XML name is written as a child of this name holding the key in this attribute.
const wxString keyStandIn = "entry";
const wxString keyWord = "key";
} // namespace

void CXDatas::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    for (const auto& [key, value] : entries_) {
        // An entry without a value leaves no child, so its key is lost after a write and a read.
        if (!value)
            continue;
        wxXmlNode* child = addNamedChild(node, key, keyStandIn, keyWord);
        writeString(child, "type", value->getTypeName());
        value->writeXml(child, store);
    }
}

void CXDatas::readXml(wxXmlNode* node, IResourceInputStore* store) {
    for (wxXmlNode* child : elementChildren(node)) {
        // Declared inside the loop so that one child's type cannot carry over to the next.
        wxString type;
        readString(child, "type", type);
        if (tavo::P<CXData> value = CXData::create(type)) {
            value->readXml(child, store);
            // Replaces a value already held under this key, so of two children with one key the
            // later wins; keys absent from the node keep their entries.
            entries_[namedChildWord(child, keyStandIn, keyWord)] = value;
        }
    }
}

bool CXDatas::isEmpty() const {
    // Only the presence of a value counts, not its own isEmpty(): an entry holding an empty string
    // makes the set non-empty.
    for (const auto& entry : entries_)
        if (entry.second)
            return false;
    return true;
}

} // namespace graphics
