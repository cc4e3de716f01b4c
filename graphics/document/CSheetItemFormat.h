#pragma once
#include "core/object/P.h"
#include "graphics/document/GraphicElementType.h"

namespace graphics {

class CGraphicElement;

/// The element factory: element-type names to new elements.
class CSheetItemFormat {
public:
    /// A new element for an XML element name (any case). "base", "custom", "animation" and names of
    /// no kind raise CWXError.
    static tavo::P<CGraphicElement> NewInstance(const wxString& name);
};

/// NewInstance of the type's XML name.
tavo::P<CGraphicElement> newGraphicElementOfType(GraphicElementType type);

} // namespace graphics
