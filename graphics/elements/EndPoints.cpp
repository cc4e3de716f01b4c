/*
 * Places elements spanned by two points and keeps those points in XML, where writing and reading
 * must agree on the child names.
 */
#include "graphics/elements/EndPoints.h"
#include "graphics/xml/XmlValues.h"

namespace graphics {

void placeBetween(CGraphicElement& element, const CDoublePoint& p1, const CDoublePoint& p2, double grow) {
    CDoubleRect r = CDoubleRect::fromCorners(p1, p2);
    element.setCenter(r.center());
    // The centre stays put, so half of grow falls on each side: 10 to 30 with grow 4 becomes 8 to
    // 32.
    element.setSize(r.size() + grow);
}

void writeEndPoints(wxXmlNode* node, const CDoublePoint& start, const CDoublePoint& end) {
    xml::writePoint(node, "start", start);
    xml::writePoint(node, "end", end);
}

void readEndPoints(const wxXmlNode* node, CDoublePoint& start, CDoublePoint& end) {
    xml::readPoint(node, "start", start);
    xml::readPoint(node, "end", end);
}

} // namespace graphics
