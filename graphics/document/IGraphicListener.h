#pragma once
#include "core/object/CObject.h"

namespace graphics {

class CGraphicBase;

/// Hears of every change of an element's position, size, rotation and visibility.
class IGraphicListener : public tavo::CObject {
public:
    virtual void graphicChanged(CGraphicBase* changed) = 0;
};

} // namespace graphics
