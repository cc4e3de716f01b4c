/*
 * Checks how a document bounds, draws, writes and reads the elements it holds. Two dummy classes
 * stand in for real elements: one logs its draw calls, the other counts the requests for its
 * bounding rectangle, which shows whether the document caches its own box. The XML tests either
 * write a document and inspect the nodes, or parse hand-written XML and inspect the elements made
 * from it. Identity matters there as much as content, because one element may appear in a document
 * several times.
 */
#include "DocumentXml.h"
#include "core/errors/CException.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicRectangle.h"
#include <gtest/gtest.h>
#include <vector>

using namespace graphics;
using namespace graphics::testing;

namespace {

/// Records which elements were drawn, in order; its ink is its box.
class CDrawnDummy : public CGraphicDummy {
public:
    // The log is held by reference, so the vector must outlive the element; tests that draw
    // declare it before the document.
    explicit CDrawnDummy(std::vector<CGraphicElement*>& drawn) : drawn_(drawn) {}
    void draw(CPaintContext&) override { drawn_.push_back(this); }
    // Answering without the context lets the drawing test pass a context that has no device.
    CDoubleRect getInkRect(const CPaintContext&) const override { return getBoundingRect(); }

private:
    std::vector<CGraphicElement*>& drawn_;
};

tavo::P<CGraphicElement> dummyAt(std::vector<CGraphicElement*>& drawn, CDoubleRect box) {
    tavo::P<CDrawnDummy> element = tavo::makeP<CDrawnDummy>(drawn);
    element->setTopLeft(0, 0);
    element->setSize(box.size());
    // setSize keeps the centre, so a corner set before it would move. For {10, 10, 5, 5} the
    // corner has to be placed once the size is final.
    element->setTopLeft(box.x, box.y);
    return element;
}

/// Counts how often its bounding rectangle is asked for.
class CCountedDummy : public CGraphicDummy {
public:
    CDoubleRect getBoundingRect() const override {
        ++asked;
        return CGraphicDummy::getBoundingRect();
    }
    // Mutable because the counting happens inside a const getter.
    mutable int asked = 0;
};

std::vector<wxString> childNames(const wxXmlNode* node) {
    std::vector<wxString> names;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        names.push_back(child->GetName());
    return names;
}

} // namespace

TEST(GraphicContainer, BoundingBoxFollowsElementsAndContentBoxWins) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    EXPECT_TRUE(document->getBoundingBox() == CDoubleRect());
    EXPECT_TRUE(document->getContentRect() == CDoubleRect());
    std::vector<CGraphicElement*> drawn;
    tavo::P<CGraphicElement> a = dummyAt(drawn, {10, 10, 5, 5});
    // Hidden elements count toward the box. Joining (-5, 0)..(-4, 1) with (10, 10)..(15, 15) gives
    // x -5, y 0, width 20 and height 15.
    tavo::P<CGraphicElement> hidden = dummyAt(drawn, {-5, 0, 1, 1});
    hidden->setVisible(false);
    document->add(a);
    document->add(hidden);
    EXPECT_TRUE(document->getBoundingBox() == CDoubleRect(-5, 0, 20, 15));
    // Moving an element that is already in the document has to refresh the box. It now spans 47.5
    // to 52.5, so the width becomes 52.5 + 5 = 57.5.
    a->setCenter({50, 50});
    EXPECT_TRUE(document->getBoundingBox() == CDoubleRect(-5, 0, 57.5, 52.5));
    // An explicit content box replaces the computed box as the content rectangle, until clear()
    // drops it together with the elements.
    document->setContentBox({1, 2, 3, 4});
    EXPECT_TRUE(document->getContentRect() == CDoubleRect(1, 2, 3, 4));
    document->clear();
    EXPECT_EQ(document->count(), 0);
    EXPECT_FALSE(document->hasContentBox());
    // The test still owns this element after clear(), and changing it must work although the
    // document has let go of it.
    a->setCenter({0, 0});
}

TEST(GraphicContainer, BoundingBoxIsComputedOncePerChange) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    tavo::P<CCountedDummy> element = tavo::makeP<CCountedDummy>();
    document->add(element);
    document->getBoundingBox();
    // One computation may ask an element more than once, so the number is measured here and later
    // counts are compared with multiples of it.
    const int onePass = element->asked;
    EXPECT_GT(onePass, 0);
    document->getBoundingBox();
    // With no content box set, the content rectangle comes from the same stored bounding box and
    // asks nothing new.
    document->getContentRect();
    EXPECT_EQ(element->asked, onePass);
    // Two changes between beginUpdate and endUpdate cost one further computation, and the second
    // query after them costs none, hence twice the first pass in total.
    document->beginUpdate();
    element->setCenter({1, 1});
    element->setSize({2, 2});
    document->endUpdate();
    document->getBoundingBox();
    document->getBoundingBox();
    EXPECT_EQ(element->asked, 2 * onePass);
}

TEST(GraphicContainer, DrawsVisibleElementsThatMeetTheRegionInOrder) {
    std::vector<CGraphicElement*> drawn;
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    // Its top edge lies at y 50, exactly on the region's bottom edge. Sharing an edge is not
    // meeting, so drawRegion leaves it out.
    tavo::P<CGraphicElement> touching = dummyAt(drawn, {0, 50, 10, 10});
    // It overlaps the region by one unit each way, from (99, 49) to (100, 50), which is enough to
    // be drawn.
    tavo::P<CGraphicElement> inside = dummyAt(drawn, {99, 49, 10, 10});
    tavo::P<CGraphicElement> hidden = dummyAt(drawn, {5, 5, 10, 10});
    tavo::P<CGraphicElement> first = dummyAt(drawn, {1, 1, 2, 2});
    hidden->setVisible(false);
    for (const auto& element : {first, touching, inside, hidden})
        document->add(element);
    // No device is needed, since the dummies use the context neither for drawing nor for their
    // ink.
    CPaintContext context(nullptr, 0);
    document->drawRegion(context, {0, 0, 100, 50});
    EXPECT_EQ(drawn, (std::vector<CGraphicElement*>{first.get(), inside.get()}));
    drawn.clear();
    // Without a region the touching element is drawn too, which makes three; the hidden one stays
    // out.
    document->draw(context);
    EXPECT_EQ(drawn.size(), 3u);
}

TEST(GraphicContainer, WritesSharedElementsOnceAndReadsThemAsOneObject) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    tavo::P<CGraphicRectangle> shared = CGraphicRectangle::create();
    shared->setCenter({4, 5});
    document->add(shared);
    document->add(shared);
    document->getXDatas()->entries()["count"] = CIntXData::create(7);
    auto xml = writeDocument(*document);
    ASSERT_TRUE(xml);
    wxXmlNode* root = xml->GetRoot();
    EXPECT_EQ(childNames(root), (std::vector<wxString>{"bounding-box", "rectangle", "rectangle", "xdata"}));
    EXPECT_EQ(root->GetAttribute("version"), "1");
    // The first child is the bounding box, so two steps lead to the second rectangle. It carries a
    // type but no content, as a reference to the element written before it.
    wxXmlNode* second = root->GetChildren()->GetNext()->GetNext();
    EXPECT_EQ(second->GetChildren(), nullptr);
    EXPECT_EQ(second->GetAttribute("type"), "rectangle");

    tavo::P<CGraphicDocument> read = readDocument(*xml);
    ASSERT_EQ(read->count(), 2);
    // Compares pointers: both places must hold the same object, not two equal ones.
    EXPECT_EQ(read->elementAt(0), read->elementAt(1));
    EXPECT_EQ(read->elementAt(0)->getCenter().y, 5);
    auto count = read->getXDatas()->entries()["count"];
    ASSERT_TRUE(count);
    EXPECT_EQ(static_cast<CIntXData*>(count.get())->getValue(), 7);
}

TEST(GraphicContainer, ReadingFollowsTheTypeAttributeAndPassesOverOthers) {
    // The type attribute outranks the node name, so the dummy node becomes a circle. The second
    // node with unique 5 brings back that same object, and the unknown node adds nothing. The
    // content box has no x or y, and both read as 0.
    auto xml = parseXml(R"(<doc><content-box width="30" height="40"/><unknown/>
        <dummy type="circle" unique="5"><center x="1" y="2"/></dummy><Circle unique="5" type="circle"/></doc>)");
    ASSERT_TRUE(xml);
    tavo::P<CGraphicDocument> document = readDocument(*xml);
    ASSERT_EQ(document->count(), 2);
    EXPECT_EQ(document->elementAt(0)->getType(), GraphicElementType::Circle);
    EXPECT_EQ(document->elementAt(0), document->elementAt(1));
    EXPECT_TRUE(document->getContentRect() == CDoubleRect(0, 0, 30, 40));

    // Holding the old element keeps its address in use, so the comparison below cannot succeed or
    // fail through a reused address.
    tavo::P<CGraphicElement> firstReading = document->elementAt(0);
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    // Reading into a filled document replaces its elements, leaving 2 and not 4. The fresh store
    // knows no earlier ids, so unique 5 yields a new object.
    document->fromXml(xml->GetRoot(), store.get());
    ASSERT_EQ(document->count(), 2);
    EXPECT_NE(document->elementAt(0), firstReading);
}

TEST(GraphicContainer, TheTypeAttributeDecidesTheKind) {
    // Each node tests one rule: type beats the node name, a name that is no element type is passed
    // over, and type-name beats type.
    auto xml = parseXml(R"(<doc><text type="image"/><Table-Content/><dummy type-name="circle" type="paper"/></doc>)");
    ASSERT_TRUE(xml);
    tavo::P<CGraphicDocument> document = readDocument(*xml);
    ASSERT_EQ(document->count(), 2);
    EXPECT_EQ(document->elementAt(0)->getType(), GraphicElementType::Image);
    EXPECT_EQ(document->elementAt(1)->getType(), GraphicElementType::Circle) << "type-name is preferred";
}

TEST(GraphicContainer, TypeClashOfASharedIdFails) {
    // Both nodes claim id 5 with different types. Reading stops with an exception, and neither
    // type is silently preferred.
    auto xml = parseXml(R"(<doc><dummy unique="5" type="dummy"/><dummy unique="5" type="circle"/></doc>)");
    ASSERT_TRUE(xml);
    try {
        readDocument(*xml);
        FAIL() << "no error";
    } catch (const tavo::CException& error) {
        EXPECT_EQ(error.getMessage(), tavo::String("Error get reuseable resource. Type different"));
    }
}

TEST(GraphicContainer, ExtraDataKeepsKnownTypesOnly) {
    // Type names are matched by exact case, so b is dropped, and so is c, which has none. The
    // second a overwrites the first, leaving a, d and e. A string without a value is kept as an
    // empty entry.
    auto xml = parseXml(R"(<doc><xdata><a type="int" value="3"/><b type="Int" value="4"/><c value="1"/>
        <d type="string"/><e type="rect"><value x="1" y="1" width="10" height="10"/></e><a type="int" value="9"/>
        </xdata></doc>)");
    ASSERT_TRUE(xml);
    tavo::P<CGraphicDocument> document = readDocument(*xml);
    auto& entries = document->getXDatas()->entries();
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(static_cast<CIntXData*>(entries["a"].get())->getValue(), 9);
    EXPECT_TRUE(entries["d"]->isEmpty());
    EXPECT_FALSE(entries["e"]->isEmpty());
    EXPECT_TRUE(CRectXData::create({0, 0, 10, 10})->isEmpty());

    tavo::P<CGraphicDocument> empty = CGraphicDocument::create();
    // An entry without data is not written, and as it is the sole entry the xdata node is missing
    // too.
    empty->getXDatas()->entries()["nothing"] = nullptr;
    auto written = writeDocument(*empty);
    EXPECT_EQ(childNames(written->GetRoot()), (std::vector<wxString>{"bounding-box"}));
}

TEST(GraphicContainer, AppliesATransformToAll) {
    std::vector<CGraphicElement*> drawn;
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    document->add(dummyAt(drawn, {0, 0, 2, 2}));
    document->add(dummyAt(drawn, {8, 8, 2, 2}));
    // The joined box (0, 0)..(10, 10) moves right by 10 and keeps its size, so both elements must
    // have moved alike.
    document->applyTransformToAll(CMatrix4::translation(10, 0));
    EXPECT_TRUE(document->getBoundingBox() == CDoubleRect(10, 0, 10, 10));
}
