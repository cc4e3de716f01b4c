#pragma once
#include "core/object/IBase.h"
#include <cstdint>

class wxXmlNode;

namespace graphics {

class IResourceOutputStore;
class IResourceInputStore;

/// What the resource store writes once per id and hands back as one shared object for a repeated id.
class IReusableResource : public virtual tavo::IBase {
public:
    virtual void writeXml(wxXmlNode* node, IResourceOutputStore* store) = 0;
    virtual void readXml(wxXmlNode* node, IResourceInputStore* store) = 0;
    virtual std::int64_t getUniqueId() const = 0;
};

} // namespace graphics
