/*
 * Checks what elements have in common beyond their boxes: type names, creation by name or number,
 * ids, the shared XML attributes, copying, overlap tests, hints and hit tests. Errors are caught
 * by errorOf and compared as text, letter for letter, so rewording a message breaks these tests.
 * Round trips write an element into a bare node and read it into a fresh dummy, with no resource
 * store since nothing here needs one. The overlap tests place shapes just inside and just outside
 * contact.
 */
#include "DocumentXml.h"
#include "ErrorText.h"
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/elements/CGraphicCircle.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/elements/CGraphicRectangle.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <gtest/gtest.h>
#include <set>

using namespace graphics;
using graphics::testing::errorOf;
using graphics::testing::parseXml;

namespace {

// The width is the diameter, so two circles of width 10 touch when their centres are 10 apart.
tavo::P<CGraphicElement> circleAt(double x, double width) {
    tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
    circle->setCenter({x, 0});
    circle->setSize({width, width});
    return circle;
}

tavo::P<CGraphicElement> rectangleAt(double x, double y, double w, double h) {
    tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
    rectangle->setCenter({x, y});
    rectangle->setSize({w, h});
    return rectangle;
}

} // namespace

TEST(ElementType, NamesConvertBothWaysAndUnknownsRaise) {
    // Names are read regardless of case but written in lower case with hyphens.
    EXPECT_EQ(GraphicTypeFromXml("TEXT-CIRCLE"), GraphicElementType::TextCircle);
    EXPECT_EQ(GraphicTypeToXml(GraphicElementType::StateButton), "state-button");
    EXPECT_TRUE(isGraphicElementTypeName("Mirror"));
    EXPECT_FALSE(isGraphicElementTypeName("table-content"));
    EXPECT_EQ(errorOf([] { GraphicTypeFromXml("blob"); }), "GraphicTypeFromXml. Unknwown type:blob");
    // The numbers come from casts, so the enum type gives no protection; values on both sides of
    // the range must raise.
    for (int outside : {19, -1})
        EXPECT_EQ(errorOf([&] { GraphicTypeToXml(static_cast<GraphicElementType>(outside)); }),
                  "GraphicTypeToXml. Unknwown type");
}

TEST(ElementType, DisplayNamesAreLocalisedOrUnknown) {
    // Display names are separate from the XML names: text-circle shows as Circular Text. Rectangle
    // has no display name and gets the same Unknown as a number outside the enum.
    for (auto [type, name] : {std::pair{GraphicElementType::Rectangle, "Unknown"},
                              {GraphicElementType::StateButton, "Button"},
                              {GraphicElementType::TextCircle, "Circular Text"},
                              {GraphicElementType::Paper, "Paper"},
                              {static_cast<GraphicElementType>(40), "Unknown"}})
        EXPECT_EQ(graphicElementTypeDisplayName(type), name);
    tavo::P<CGraphicElement> circle = CGraphicCircle::create();
    EXPECT_EQ(circle->getDisplayName(), "Circle");
    // An element's own name takes the place of the type's display name.
    circle->setName("sun");
    EXPECT_EQ(circle->getDisplayName(), "sun");
}

TEST(ElementFactory, MakesTheKindsAndRefusesTheRest) {
    EXPECT_EQ(CSheetItemFormat::NewInstance("Circle")->getType(), GraphicElementType::Circle);
    EXPECT_EQ(newGraphicElementOfType(GraphicElementType::Dummy)->getType(), GraphicElementType::Dummy);
    // These three end in the message without a name, while widget below ends in the one that
    // quotes it, so there are two distinct refusals.
    for (const char* name : {"custom", "base", "animation"})
        EXPECT_EQ(errorOf([&] { CSheetItemFormat::NewInstance(name); }), "CSheetItemFormat.NewInstance unknwown type");
    EXPECT_EQ(errorOf([] { CSheetItemFormat::NewInstance("widget"); }),
              "CSheetItemFormat.NewInstance unknwown type: widget");
    // The message belongs to GraphicTypeToXml: a number is turned into a name on the way, and that
    // step fails here.
    EXPECT_EQ(errorOf([] { newGraphicElementOfType(static_cast<GraphicElementType>(19)); }),
              "GraphicTypeToXml. Unknwown type");
}

TEST(GraphicElement, EveryElementHasItsOwnId) {
    std::set<std::int64_t> ids;
    // These elements are gone at once, so an id must not be reused after its element has died.
    for (int i = 0; i < 50; ++i)
        ids.insert(CGraphicDummy::create()->getUniqueId());
    tavo::P<CGraphicElement> original = CGraphicDummy::create();
    ids.insert(original->getUniqueId());
    // A clone gets an id of its own, which makes 50 + 1 + 1 = 52.
    ids.insert(original->clone()->getUniqueId());
    EXPECT_EQ(ids.size(), 52u);
}

TEST(GraphicElement, CommonPartRoundTripsAndSkipsDefaults) {
    tavo::P<CGraphicElement> element = CGraphicDummy::create();
    element->setName("name");
    element->setCenter({1.5, 2});
    element->setSize({3, 4});
    element->setFlag(ElementFlag::MirrorX, true);
    element->setColoured(false);
    element->tags()["red"] = true;
    // Tags and groups set to false are not written, so after reading they are missing from the
    // maps, not present as false.
    element->tags()["gone"] = false;
    element->groups()[3] = true;
    element->groups()[5] = false;
    wxXmlNode node(wxXML_ELEMENT_NODE, "dummy");
    element->writeXml(&node, nullptr);
    // Values still at their defaults leave no attribute, and reading a node without them yields
    // the defaults again.
    for (const char* absent : {"content-index", "content-id", "text-id"})
        EXPECT_FALSE(node.HasAttribute(absent)) << absent;

    tavo::P<CGraphicElement> read = CGraphicDummy::create();
    read->readXml(&node, nullptr);
    EXPECT_EQ(read->getName(), "name");
    EXPECT_EQ(read->getCenter().x, 1.5);
    EXPECT_EQ(read->getSize().y, 4);
    EXPECT_TRUE(read->getFlag(ElementFlag::MirrorX));
    EXPECT_FALSE(read->getFlag(ElementFlag::MirrorY));
    EXPECT_FALSE(read->isColoured());
    EXPECT_EQ(read->tags(), (std::map<wxString, bool>{{"red", true}}));
    EXPECT_EQ(read->groups(), (std::map<int, bool>{{3, true}}));
    EXPECT_EQ(read->getContentIndex(), 0);
    EXPECT_TRUE(read->getContentId().empty());
}

TEST(GraphicElement, ReadsRotationAsStoredAndCopiesItTruncated) {
    // Within groups any element with a whole number in nr counts, whatever its name. The duplicate
    // 3 collapses, the comment is ignored, and a missing or non-numeric nr adds no group.
    auto xml = parseXml(R"(<dummy rotation="45.5" content-index="2" content-id="c" text-id="t" visible="false">
        <groups><group nr="3"/><group nr="0"/><!-- nr="9" --><other nr="-2"/><group nr="3"/><group/>
        <group nr="x"/></groups></dummy>)");
    ASSERT_TRUE(xml);
    tavo::P<CGraphicElement> read = CGraphicDummy::create();
    read->readXml(xml->GetRoot(), nullptr);
    // Reading keeps the stored fraction, unlike setRotation. The copy below gets 45, so a copied
    // element can differ slightly from its source.
    EXPECT_EQ(read->getRotation(), 45.5);
    EXPECT_EQ(read->groups(), (std::map<int, bool>{{-2, true}, {0, true}, {3, true}}))
        << "every whole number is a group, and only elements are groups";
    EXPECT_FALSE(read->isVisible());
    tavo::P<CGraphicElement> copy = CGraphicDummy::create();
    copy->copyFrom(read.get());
    EXPECT_EQ(copy->getRotation(), 45.0);
    EXPECT_EQ(copy->getContentIndex(), 2);
    EXPECT_EQ(copy->getContentId(), "c");
    EXPECT_EQ(copy->getTextId(), "t");
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->groups(), read->groups());
    EXPECT_NE(copy->getUniqueId(), read->getUniqueId());
}

TEST(GraphicElement, OverlapsOnlyCirclesRectanglesAndShapes) {
    // With radii of 5, centres 9.9 apart overlap; at exactly 10 the circles merely touch, which
    // does not count.
    EXPECT_TRUE(circleAt(0, 10)->overlaps(*circleAt(9.9, 10)));
    EXPECT_FALSE(circleAt(0, 10)->overlaps(*circleAt(10, 10)));
    // The rectangle's left edge is at 9.9 - 5 = 4.9, just inside the circle's reach of 5. At 10.1
    // it is 5.1 and clear of it.
    EXPECT_TRUE(rectangleAt(9.9, 0, 10, 10)->overlaps(*circleAt(0, 10)));
    EXPECT_FALSE(rectangleAt(10.1, 0, 10, 10)->overlaps(*circleAt(0, 10)));
    // Here the circle is the one asked, so the mixed pair is covered from both sides.
    EXPECT_FALSE(circleAt(0, 10)->overlaps(*rectangleAt(20, 0, 10, 10)));
    EXPECT_TRUE(rectangleAt(0, 0, 10, 10)->overlaps(*rectangleAt(9, 0, 10, 10)));
    EXPECT_FALSE(rectangleAt(0, 0, 10, 10)->overlaps(*rectangleAt(10, 0, 10, 10)));
    // Two fresh dummies share the same default box and still do not overlap, because their kind
    // takes no part in the test.
    EXPECT_FALSE(CGraphicDummy::create()->overlaps(*CGraphicDummy::create()));
}

TEST(GraphicElement, HintPromptsOnlyEmptyEditableElements) {
    tavo::P<CGraphicElement> element = CGraphicDummy::create();
    EXPECT_EQ(element->getHint(), "");
    element->setHint("mine");
    EXPECT_EQ(element->getHint(), "mine");
    tavo::P<CGraphicElement> emptyMirror = CGraphicMirror::create();
    EXPECT_EQ(emptyMirror->getHint(), "");
    // The bit is added to the existing state, as assigning it alone would clear the others. It is
    // what turns the empty hint into the prompt.
    emptyMirror->setState(emptyMirror->getState() | StateBit::Editable);
    EXPECT_EQ(emptyMirror->getHint(), "Double click to edit");
}

TEST(GraphicElement, ContainsPointsOfTheTurnedRectangle) {
    tavo::P<CGraphicElement> bar = rectangleAt(0, 0, 20, 2);
    EXPECT_TRUE(bar->containsPoint(9, 0));
    // Unturned the bar covers x -10..10 and y -1..1. A quarter turn swaps the ranges, so (9, 0)
    // falls outside and (0, 9) inside.
    bar->setRotation(90);
    EXPECT_FALSE(bar->containsPoint(9, 0));
    EXPECT_TRUE(bar->containsPoint(0, 9));
}
