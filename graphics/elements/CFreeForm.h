#pragma once
#include "core/object/CObject.h"
#include "graphics/document/CGraphicContainer.h"
#include <initializer_list>
#include <utility>

namespace graphics {

/// A named outline that a free-form shape fills: the point elements of a document, in order, are
/// the polygon's vertices.
class CFreeForm : public tavo::CObject {
public:
    /// Moves the outline so that the centre of its bounding box is at (0, 0).
    CFreeForm(const wxString& name, const tavo::P<CGraphicDocument>& document);

    virtual wxString getDisplayName() const = 0;
    virtual tavo::P<CGraphicDocument> getDocument() const { return document_; }
    /// A fresh instance of the same form: the built-in outline, not a copy of the current one.
    virtual tavo::P<CFreeForm> clone() const = 0;

    wxString getName() const { return name_; }
    /// The name, and the outline as stored (not moved to the origin again).
    void readXml(wxXmlNode* node, IResourceInputStore* store);
    void writeXml(wxXmlNode* node, IResourceOutputStore* store);

    /// A document of one point element per vertex, in order.
    static tavo::P<CGraphicDocument> outline(std::initializer_list<std::pair<double, double>> points);

private:
    wxString name_;
    tavo::P<CGraphicDocument> document_;
};

class CFreeFormStar : public CFreeForm {
public:
    CFreeFormStar();
    wxString getDisplayName() const override;
    tavo::P<CFreeForm> clone() const override { return tavo::makeP<CFreeFormStar>(); }
};

class CFreeFormTrapeze : public CFreeForm {
public:
    CFreeFormTrapeze();
    wxString getDisplayName() const override;
    tavo::P<CFreeForm> clone() const override { return tavo::makeP<CFreeFormTrapeze>(); }
};

class CFreeFormTriangle : public CFreeForm {
public:
    CFreeFormTriangle();
    wxString getDisplayName() const override;
    tavo::P<CFreeForm> clone() const override { return tavo::makeP<CFreeFormTriangle>(); }
};

class CFreeFormParallelogram : public CFreeForm {
public:
    CFreeFormParallelogram();
    wxString getDisplayName() const override;
    tavo::P<CFreeForm> clone() const override { return tavo::makeP<CFreeFormParallelogram>(); }
};

} // namespace graphics
