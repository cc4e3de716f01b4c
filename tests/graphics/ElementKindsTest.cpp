/*
 * Builds graphic elements, changes them through their setters and checks three things: the
 * geometry they derive, what a copy or clone keeps, and what survives being written to XML and
 * read again. Round trips go through readBack, which wraps one element in a document, sends it
 * through roundTrip and hands back the element found at index 0. A few tests call readXml or
 * writeXml directly, where the XML must lack a child on purpose. The tests share no state, so they
 * can run in any order.
 */
#include "DocumentXml.h"
#include "graphics/elements/CGraphicArrow.h"
#include "graphics/elements/CGraphicCircle.h"
#include "graphics/elements/CGraphicDimension.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicLine.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/elements/CGraphicPaper.h"
#include "graphics/elements/CGraphicPoint.h"
#include "graphics/elements/CGraphicRectangle.h"
#include "graphics/xml/XmlValues.h"
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace graphics;
using namespace graphics::testing;

namespace {

// The tolerance absorbs rounding from matrix arithmetic and from numbers stored as text. Both
// checks are non-fatal, so a wrong x doesn't hide a wrong y.
void expectPoint(const CDoublePoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// The result is created while `read` still holds the document, because the element has to outlive
// that document once this function returns.
template <class T>
tavo::P<T> readBack(const tavo::P<T>& element) {
    tavo::P<CGraphicDocument> read = roundTrip(*documentOf(element));
    EXPECT_EQ(read->count(), 1);
    // Yields null when the element read back is not a T. The check below only records that, so a
    // caller may receive a null pointer.
    auto* typed = dynamic_cast<T*>(read->elementAt(0).get());
    EXPECT_NE(typed, nullptr);
    return tavo::P<T>(typed);
}

} // namespace

TEST(ElementKinds, EveryKindReadsBackAsItself) {
    // The create functions return pointers to different classes; wrapping them as CGraphicElement
    // lets one list and one loop serve them.
    const std::vector<std::function<tavo::P<CGraphicElement>()>> makers = {
        [] { return tavo::P<CGraphicElement>(CGraphicLine::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicArrow::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicDimension::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicPoint::create(3, 4)); },
        [] { return tavo::P<CGraphicElement>(CGraphicCircle::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicRectangle::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicPaper::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicDummy::create()); },
        [] { return tavo::P<CGraphicElement>(CGraphicMirror::create()); },
    };
    for (const auto& make : makers) {
        tavo::P<CGraphicElement> element = make();
        element->setCenter({12.5, -3});
        element->setSize({7, 9});
        element->setRotation(30);
        // T is CGraphicElement here, so the cast inside readBack succeeds for whatever kind comes
        // back. The comparison of getType below is what proves that the kind survived.
        tavo::P<CGraphicElement> read = readBack(element);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getType(), element->getType());
        expectPoint(read->getCenter(), 12.5, -3);
        expectPoint(read->getSize(), 7, 9);
        EXPECT_EQ(read->getRotation(), 30);
        // Compared with the source element instead of a constant because kinds start with
        // different states: a line has 0, a mirror 0x11.
        EXPECT_EQ(read->getState(), element->getState());
    }
}

TEST(ElementKinds, LinesKeepTheirBoxInStepWithTheirPoints) {
    tavo::P<CGraphicLine> line = CGraphicLine::create();
    line->setPoints({10, 10}, {30, 20});
    // The centre is the midpoint, (10+30)/2 = 20 and (10+20)/2 = 15; the size is end minus begin,
    // 20 by 10.
    expectPoint(line->getCenter(), 20, 15);
    expectPoint(line->getSize(), 20, 10);
    line->setPoints({30, 20}, {10, 10});
    // Swapping the ends makes the size negative. The sign records the direction of the line, so
    // code that uses the size as an extent must allow for it.
    expectPoint(line->getSize(), -20, -10);
    line->applyTransform(CMatrix4::translation(5, 5));
    // Moving by (5, 5) takes the begin from (30, 20) to (35, 25) and the centre from (20, 15) to
    // (25, 20). The size is a difference of two moved points and stays the same.
    expectPoint(line->getBegin(), 35, 25);
    expectPoint(line->getCenter(), 25, 20);
    expectPoint(line->getSize(), -20, -10);
    EXPECT_EQ(line->getState(), 0u);

    tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
    dimension->setPoints({10, 10}, {30, 20});
    expectPoint(dimension->getCenter(), 20, 15);
    // For the same points a dimension reports one unit more on both axes than the line does: 20+1
    // and 10+1.
    expectPoint(dimension->getSize(), 21, 11);
}

TEST(ElementKinds, LineArrowAndDimensionCarryTheirPoints) {
    tavo::P<CGraphicLine> line = CGraphicLine::create();
    line->setPoints({1, 2}, {3, 5});
    tavo::P<CGraphicArrow> arrow = CGraphicArrow::create();
    arrow->setPoints({0, 0}, {100, 0});
    tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
    dimension->setPoints({-4, 8}, {6, 8});

    tavo::P<CGraphicLine> lineRead = readBack(line);
    expectPoint(lineRead->getBegin(), 1, 2);
    expectPoint(lineRead->getEnd(), 3, 5);
    tavo::P<CGraphicArrow> arrowRead = readBack(arrow);
    expectPoint(arrowRead->getEnd(), 100, 0);
    tavo::P<CGraphicDimension> dimensionRead = readBack(dimension);
    expectPoint(dimensionRead->getStart(), -4, 8);
    expectPoint(dimensionRead->getEnd(), 6, 8);

    auto arrowCopy = arrow->clone();
    expectPoint(static_cast<CGraphicArrow*>(arrowCopy.get())->getEnd(), 100, 0);
    auto dimensionCopy = dimension->clone();
    expectPoint(static_cast<CGraphicDimension*>(dimensionCopy.get())->getStart(), -4, 8);
    // Set after the round trip above, so the pen width is checked on the clone alone and nothing
    // is said here about its storage in XML.
    line->setPenWidth(0.5);
    auto lineCopy = line->clone();
    EXPECT_EQ(static_cast<CGraphicLine*>(lineCopy.get())->getPenWidth(), 0.5);
}

TEST(ElementKinds, ALineWithoutAnEndKeepsItsOwn) {
    auto xml = parseXml(R"(<line><start x="4" y="5"/></line>)");
    tavo::P<CGraphicLine> line = CGraphicLine::create();
    // Gives the line an end that differs from a fresh one's, so that (9, 9) below can only have
    // come from the line itself. Reading replaces the begin and leaves the end, for which the XML
    // has no node.
    line->setPoints({0, 0}, {9, 9});
    line->readXml(xml->GetRoot(), nullptr);
    expectPoint(line->getBegin(), 4, 5);
    expectPoint(line->getEnd(), 9, 9);
}

TEST(ElementKinds, APointIsItsCentre) {
    tavo::P<CGraphicPoint> point = CGraphicPoint::create(3, 4);
    expectPoint(point->getCenter(), 3, 4);
    expectPoint(point->getSize(), 0, 0);
}

TEST(ElementKinds, CirclesHitWithinHalfTheirWidth) {
    tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
    circle->setSize({40, 20});
    // The list takes its type from the first entry, the only one that spells out std::tuple. The
    // width of 40 gives a radius of 20, and the height plays no part: (0, 15) is inside although
    // half the height is 10. The diagonal point is about 14.99 from the centre. A distance of
    // exactly 20 counts as outside.
    for (auto [x, y, inside] : {std::tuple{15.0, 0.0, true},
                                {0.0, 15.0, true},
                                {-10.6, -10.6, true},
                                {20.0, 0.0, false},
                                {0.0, -20.0, false}})
        EXPECT_EQ(circle->containsPoint(x, y), inside) << x << "," << y;
    EXPECT_EQ(circle->getDiameter(), 40);
    circle->setPen(wxPen(*wxRED, 3));
    // The separate pen width leaves the pen's own width alone, which is why the clone's pen still
    // reports 3.
    circle->setPenWidth(1);
    auto copy = circle->clone();
    EXPECT_EQ(static_cast<CGraphicCircle*>(copy.get())->getPen().GetWidth(), 3);
    tavo::P<CGraphicCircle> read = readBack(circle);
    // Red and a pen width of 1 were set above, so black and 0 here show that neither value reached
    // the XML.
    EXPECT_EQ(read->getPen().GetColour(), *wxBLACK) << "a circle stores no pen";
    EXPECT_EQ(read->getPenWidth(), 0);
}

TEST(ElementKinds, RectanglesStoreTheirPenAndBrush) {
    tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
    // The channels all differ within a colour and between pen and brush, so swapped channels or a
    // mix-up of the two would be noticed.
    rectangle->setPen(wxPen(wxColour(1, 2, 3, 255), 4, wxPENSTYLE_SHORT_DASH));
    rectangle->setBrush(wxBrush(wxColour(9, 8, 7, 255), wxBRUSHSTYLE_CROSS_HATCH));
    tavo::P<CGraphicRectangle> read = readBack(rectangle);
    EXPECT_EQ(read->getPen().GetColour(), wxColour(1, 2, 3, 255));
    EXPECT_EQ(read->getPen().GetWidth(), 4);
    EXPECT_EQ(read->getPen().GetStyle(), wxPENSTYLE_SHORT_DASH);
    EXPECT_EQ(read->getBrush().GetColour(), wxColour(9, 8, 7, 255));
    EXPECT_EQ(read->getBrush().GetStyle(), wxBRUSHSTYLE_CROSS_HATCH);
}

TEST(ElementKinds, DummiesKeepTheirMinimumSize) {
    tavo::P<CGraphicDummy> dummy = CGraphicDummy::create();
    dummy->setSize({-5, 10});
    // A new dummy's minimum stops the width at 0, while the height of 10 passes unchanged.
    expectPoint(dummy->getSize(), 0, 10);
    dummy->setMinSize({20, 20});
    dummy->setSize({5, 30});
    // The axes are limited separately: 5 is raised to the minimum of 20, and 30 is above it and
    // kept.
    expectPoint(dummy->getSize(), 20, 30);
}

TEST(ElementKinds, MirrorsShareTheirDocumentWhenCopiedAndOwnItWhenCloned) {
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    EXPECT_EQ(mirror->getState(), 0x11u);
    EXPECT_TRUE(mirror->isEmpty());
    tavo::P<CGraphicDocument> content = CGraphicDocument::create();
    content->add(CGraphicPoint::create(1, 2));
    mirror->setDocument(content);
    EXPECT_FALSE(mirror->isEmpty());

    tavo::P<CGraphicMirror> copy = CGraphicMirror::create();
    // copyFrom takes over the pointer itself, so later edits to the content show in both mirrors.
    // clone below produces a second document with the same number of elements.
    copy->copyFrom(mirror.get());
    EXPECT_EQ(copy->getDocument(), content);
    auto clone = mirror->clone();
    auto cloneDocument = static_cast<CGraphicMirror*>(clone.get())->getDocument();
    ASSERT_TRUE(cloneDocument);
    EXPECT_NE(cloneDocument, content);
    EXPECT_EQ(cloneDocument->count(), 1);

    tavo::P<CGraphicMirror> read = readBack(mirror);
    // Fatal checks, since the lines after them dereference the document and its first element.
    ASSERT_TRUE(read->getDocument());
    ASSERT_EQ(read->getDocument()->count(), 1);
    expectPoint(read->getDocument()->elementAt(0)->getCenter(), 1, 2);

    auto keep = parseXml("<mirror/>");
    read->readXml(keep->GetRoot(), nullptr);
    EXPECT_TRUE(read->getDocument()) << "without a graphic-document child the document stays";
    wxXmlNode written(wxXML_ELEMENT_NODE, "mirror");
    // A mirror without a document writes no child node. Together with the check above, this means
    // that reading such a node into a filled mirror leaves its content in place.
    CGraphicMirror::create()->writeXml(&written, nullptr);
    EXPECT_EQ(xml::findChild(&written, "graphic-document"), nullptr);
}

TEST(ElementKinds, MirrorFadeFallsFromOneHundredToNothing) {
    wxImage image(2, 100);
    image.SetAlpha();
    // One alpha byte per pixel, 2 x 100 = 200, starting fully opaque.
    memset(image.GetAlpha(), 255, 200);
    CGraphicMirror::fadeRows(image);
    // For opaque pixels the alpha is 100 minus the row number, the same across a row: row 50 gives
    // 50, and the last row, 99, still has 1.
    EXPECT_EQ(image.GetAlpha(0, 0), 100);
    EXPECT_EQ(image.GetAlpha(1, 50), 50);
    EXPECT_EQ(image.GetAlpha(0, 99), 1);
    // No check follows; the call just has to cope with an image that has no rows.
    wxImage flat(3, 0);
    CGraphicMirror::fadeRows(flat);
}
