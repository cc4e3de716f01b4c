/*
 * Checks the built-in free forms, the manager that serves them by name, and their XML. Outlines
 * are compared through vertices, which reduces a form's document to the centres of its elements.
 * Copies and stored forms are moved with applyTransformToAll, so a shared or recentred outline
 * shows up as a changed coordinate.
 */
#include "DocumentXml.h"
#include "graphics/elements/CFreeFormManager.h"
#include "graphics/elements/CGraphicPoint.h"
#include <gtest/gtest.h>
#include <vector>

using namespace graphics;
using namespace graphics::testing;

namespace {

std::vector<CDoublePoint> vertices(const CFreeForm& form) {
    std::vector<CDoublePoint> points;
    tavo::P<CGraphicDocument> document = form.getDocument();
    for (int i = 0; i < document->count(); ++i)
        points.push_back(document->elementAt(i)->getCenter());
    return points;
}

} // namespace

TEST(FreeForms, BuiltInOutlinesAreCentredOnTheOrigin) {
    CFreeFormStar star;
    CDoubleRect box = star.getDocument()->getBoundingBox();
    // Symmetric about the origin: -154.5 + 309 = 154.5 and -156 + 312 = 156. These values are
    // exact in binary, so no tolerance is needed.
    EXPECT_TRUE(box == CDoubleRect(-154.5, -156, 309, 312));
    EXPECT_EQ(vertices(star).size(), 11u);
    EXPECT_EQ(vertices(star).front().x, vertices(star).back().x);
    CFreeFormParallelogram parallelogram;
    EXPECT_NEAR(vertices(parallelogram)[1].x, 0.3, 1e-12);
    EXPECT_NEAR(vertices(parallelogram)[1].y, -0.5, 1e-12);
    CFreeFormTriangle triangle;
    EXPECT_EQ(vertices(triangle)[0].y, -1);
    EXPECT_EQ(CFreeFormTrapeze().getDocument()->count(), 5);
    EXPECT_EQ(parallelogram.getDisplayName(), "Parallelogram");
    EXPECT_EQ(star.getDisplayName(), "Star");
}

TEST(FreeForms, TheManagerFindsExactNamesAndHandsOutFreshCopies) {
    tavo::P<CFreeFormManager> manager = getFreeFormManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager, getFreeFormManager());
    // Names are matched with their prefix and letter case; an unknown name gives a null pointer,
    // which callers must check.
    EXPECT_TRUE(manager->find("freeform.star"));
    EXPECT_FALSE(manager->find("freeform.Star"));
    EXPECT_FALSE(manager->find("Star"));
    EXPECT_FALSE(manager->findClone("nothing"));
    tavo::P<CFreeForm> first = manager->findClone("freeform.triangle");
    tavo::P<CFreeForm> second = manager->findClone("freeform.triangle");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Distinct forms could still share one document. Moving the first by 100 and finding x still 0
    // in the manager's form and in the second copy rules that out.
    first->getDocument()->applyTransformToAll(CMatrix4::translation(100, 0));
    EXPECT_EQ(vertices(*manager->find("freeform.triangle"))[0].x, 0);
    EXPECT_EQ(vertices(*second)[0].x, 0);
}

TEST(FreeForms, ReadBackKeepsNameAndOutlineAsStored) {
    CFreeFormTrapeze trapeze;
    // Moves the outline off the origin, so that a reader that centred it again would fail the
    // numbers below.
    trapeze.getDocument()->applyTransformToAll(CMatrix4::translation(10, 20));
    wxXmlNode node(wxXML_ELEMENT_NODE, "free-form");
    tavo::P<CBase64Resources> writer = tavo::makeP<CBase64Resources>();
    trapeze.writeXml(&node, writer.get());

    // Starts as another shape on purpose: its name and points must be replaced, not added to.
    CFreeFormTriangle read;
    tavo::P<CBase64Resources> reader = tavo::makeP<CBase64Resources>();
    read.readXml(&node, reader.get());
    EXPECT_EQ(read.getName(), "freeform.trapeze");
    std::vector<CDoublePoint> points = vertices(read);
    ASSERT_EQ(points.size(), 5u);
    // The move accounts for these values: -0.6 + 10 = 9.4, -1 + 20 = 19 and 1 + 10 = 11.
    EXPECT_NEAR(points[0].x, 9.4, 1e-9);
    EXPECT_NEAR(points[0].y, 19, 1e-9);
    EXPECT_NEAR(points[2].x, 11, 1e-9);
}
