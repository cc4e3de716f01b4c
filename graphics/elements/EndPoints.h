#pragma once
#include "graphics/document/CGraphicElement.h"

namespace graphics {

/// What the kinds drawn between two points share: the box from p1 to p2, grown by `grow` in each
/// direction, and the two points as the children "start" and "end".
void placeBetween(CGraphicElement& element, const CDoublePoint& p1, const CDoublePoint& p2, double grow);
void writeEndPoints(wxXmlNode* node, const CDoublePoint& start, const CDoublePoint& end);
/// A missing child leaves its point as it was.
void readEndPoints(const wxXmlNode* node, CDoublePoint& start, CDoublePoint& end);

} // namespace graphics
