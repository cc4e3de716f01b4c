/*
 * Turns an element type, given as an XML name or as a number, into a new element object. A name is
 * first tested against the known type names, then mapped to its number, and the number selects a
 * creator function that is called at once. A request by number goes through the XML name and takes
 * the same path, so both entries accept the same types and fail in the same way, with a CWXError.
 */
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/document/CGraphicElement.h"
#include "graphics/elements/CGraphicArrow.h"
#include "graphics/elements/CGraphicCircle.h"
#include "graphics/elements/CGraphicDimension.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicImage.h"
#include "graphics/elements/CGraphicLabel.h"
#include "graphics/elements/CGraphicLine.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/elements/CGraphicPaper.h"
#include "graphics/elements/CGraphicPoint.h"
#include "graphics/elements/CGraphicRectangle.h"
#include "graphics/elements/CGraphicShape.h"
#include "graphics/elements/CGraphicStateButton.h"
#include "graphics/elements/CGraphicTable.h"
#include "graphics/elements/CGraphicText.h"
#include "graphics/elements/CGraphicTextCircle.h"
#include "wxutil/src/wxutil/CWXError.h"

namespace graphics {

namespace {

using Creator = tavo::P<CGraphicElement> (*)();

// Gives each class's create() one common signature, so that plain function pointers to them fit
// the single type Creator.
template <class T>
tavo::P<CGraphicElement> make() {
    return T::create();
}

/// The kind of each type number; null for the types that have no class.
Creator creatorOf(GraphicElementType type) {
    switch (type) {
    case GraphicElementType::Paper:
        return make<CGraphicPaper>;
    case GraphicElementType::Image:
        return make<CGraphicImage>;
    case GraphicElementType::Line:
        return make<CGraphicLine>;
    case GraphicElementType::Point:
        return make<CGraphicPoint>;
    case GraphicElementType::Circle:
        return make<CGraphicCircle>;
    case GraphicElementType::Rectangle:
        return make<CGraphicRectangle>;
    case GraphicElementType::Shape:
        return make<CGraphicShape>;
    case GraphicElementType::Arrow:
        return make<CGraphicArrow>;
    case GraphicElementType::Dimension:
        return make<CGraphicDimension>;
    case GraphicElementType::Dummy:
        return make<CGraphicDummy>;
    case GraphicElementType::Mirror:
        return make<CGraphicMirror>;
    case GraphicElementType::StateButton:
        return make<CGraphicStateButton>;
    case GraphicElementType::Label:
        return make<CGraphicLabel>;
    case GraphicElementType::Text:
        return make<CGraphicText>;
    case GraphicElementType::TextCircle:
        return make<CGraphicTextCircle>;
    case GraphicElementType::Table:
        return make<CGraphicTable>;
    // Base, Custom and Animation end here, as does a number outside the enum; the caller must test
    // for null before calling the result.
    default:
        return nullptr;
    }
}

} // namespace

tavo::P<CGraphicElement> CSheetItemFormat::NewInstance(const wxString& name) {
    // Testing the name first keeps GraphicTypeFromXml from raising its own error, so an unknown
    // name reaches the last throw, whose message includes it.
    if (isGraphicElementTypeName(name)) {
        if (Creator create = creatorOf(GraphicTypeFromXml(name)))
            return create();
        throw wxutil::CWXError(L"CSheetItemFormat.NewInstance unknwown type");
    }
    // No custom element factory is ever registered, so every other name is unknown.
    throw wxutil::CWXError(wxString(L"CSheetItemFormat.NewInstance unknwown type: ") + name);
}

tavo::P<CGraphicElement> newGraphicElementOfType(GraphicElementType type) {
    // Arrow (11) becomes "arrow", which maps back to 11 and yields a CGraphicArrow. Base becomes
    // "base", a known name without a creator, and raises.
    return CSheetItemFormat::NewInstance(GraphicTypeToXml(type));
}

} // namespace graphics
