/*
 * Defines the built-in polygon outlines and the storage that forms have in common. Each subclass
 * passes an identifier and a list of vertices to the base constructor, which centres the outline;
 * the display name is localized separately and is not stored. Every built-in list ends with its
 * first vertex again, which closes the polygon.
 */
#include "graphics/elements/CFreeForm.h"
#include "graphics/elements/CGraphicPoint.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"

namespace graphics {

namespace {
const wxString documentName = "graphic-document";
}

CFreeForm::CFreeForm(const wxString& name, const tavo::P<CGraphicDocument>& document) : document_(document) {
    CDoublePoint centre = document_->getBoundingBox().center();
    // The document passed in is itself moved, not a copy. For a box from (0, 0) to (309, 312) the
    // centre is (154.5, 156), so a vertex at (0, 117) goes to (-154.5, -39).
    document_->applyTransformToAll(CMatrix4::translation(-centre));
    name_ = name;
}

void CFreeForm::readXml(wxXmlNode* node, IResourceInputStore* store) {
    xml::readString(node, "name", name_);
    // Without an outline node the form keeps the outline it already has.
    if (wxXmlNode* child = xml::findChild(node, documentName))
        document_->fromXml(child, store);
}

void CFreeForm::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    // The attribute and node names must match those in readXml, or stored forms no longer load.
    xml::writeString(node, "name", name_);
    document_->toXml(xml::addChild(node, documentName), store);
}

tavo::P<CGraphicDocument> CFreeForm::outline(std::initializer_list<std::pair<double, double>> points) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    for (auto [x, y] : points)
        document->add(CGraphicPoint::create(x, y));
    return document;
}

// Five tips alternate with five inner corners, starting at the left tip.
CFreeFormStar::CFreeFormStar()
    : CFreeForm("freeform.star", outline({{0, 117},
                                          {117, 117},
                                          {154, 0},
                                          {191, 117},
                                          {309, 117},
                                          {213, 192},
                                          {250, 312},
                                          {154, 239},
                                          {59, 312},
                                          {94, 192},
                                          {0, 117}})) {}

wxString CFreeFormStar::getDisplayName() const {
    return localize("CFreeFormStar.Star", "Star");
}

CFreeFormTrapeze::CFreeFormTrapeze()
    : CFreeForm("freeform.trapeze", outline({{-0.6, -1}, {0.6, -1}, {1, 1}, {-1, 1}, {-0.6, -1}})) {}

wxString CFreeFormTrapeze::getDisplayName() const {
    return localize("CFreeFormTrapeze.Trapeze", "Trapeze");
}

CFreeFormTriangle::CFreeFormTriangle() : CFreeForm("freeform.triangle", outline({{0, -1}, {1, 1}, {-1, 1}, {0, -1}})) {}

wxString CFreeFormTriangle::getDisplayName() const {
    return localize("CFreeFormTriangle.Triangle", "Triangle");
}

// The edge at y = 1 is shifted by 0.2 against the one at y = 0, and both are 0.8 long.
CFreeFormParallelogram::CFreeFormParallelogram()
    : CFreeForm("freeform.parallelogram", outline({{0, 0}, {0.8, 0}, {1, 1}, {0.2, 1}, {0, 0}})) {}

wxString CFreeFormParallelogram::getDisplayName() const {
    return localize("CFreeFormParallelogram.Parallelogram", "Parallelogram");
}

} // namespace graphics
