// Drawing that goes through effect device contexts and the skin: mirrors, hit masks and placeholders.
#include "core/services/Services.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/elements/CGraphicCircle.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/elements/CGraphicRectangle.h"
#include "graphics/skin/CSkinManager.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/image.h>

using namespace graphics;

namespace {

tavo::P<CGraphicRectangle> blackBox(CDoublePoint centre, CDoublePoint size) {
    tavo::P<CGraphicRectangle> box = CGraphicRectangle::create();
    box->setCenter(centre);
    box->setSize(size);
    return box;
}

/// Draws onto white through a plain memory DC.
wxImage drawnOnWhite(const std::function<void(CPaintContext&)>& draw, int decorationMode = decoration::final) {
    wxBitmap bitmap(80, 120, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CPaintContext context(&dc, 0);
        context.matrix = CMatrix4();
        context.decorationMode = decorationMode;
        draw(context);
    }
    return bitmap.ConvertToImage();
}

} // namespace

TEST(MirrorDrawing, ReflectsWhatLiesAboveAndFadesItOut) {
    tavo::P<CGraphicDocument> content = CGraphicDocument::create();
    content->add(blackBox({20, 40}, {40, 20})); // covers rows 30..50 above the mirror
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({20, 75});
    mirror->setSize({40, 50});
    mirror->setDocument(content);
    wxImage image = drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); });
    // The row next to the mirror's top edge shows black at alpha 100 at most, fading further down.
    const int top = image.GetRed(20, 50), lower = image.GetRed(20, 65), past = image.GetRed(20, 80);
    EXPECT_NEAR(top, 255 - 100, 6);
    EXPECT_GT(lower, top);
    EXPECT_LT(lower, 255);
    EXPECT_EQ(past, 255) << "the reflection ends where the content above ends";
    EXPECT_EQ(image.GetRed(20, 20), 255) << "the document itself is not drawn";
}

TEST(MirrorDrawing, AMirrorInItsOwnDocumentIsReflectedOnce) {
    tavo::P<CGraphicDocument> content = CGraphicDocument::create();
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({20, 75});
    mirror->setSize({40, 50});
    content->add(blackBox({20, 40}, {40, 20}));
    content->add(mirror);
    mirror->setDocument(content);
    wxImage image = drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); });
    EXPECT_NEAR(image.GetRed(20, 50), 255 - 100, 6);
    content->clear();
}

TEST(MirrorDrawing, APartOfTheReflectionOffTheSurfaceLeavesTheRestAsItWas) {
    tavo::P<CGraphicDocument> content = CGraphicDocument::create();
    content->add(blackBox({20, 40}, {40, 20}));
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({30, 75});
    mirror->setSize({40, 50});
    mirror->setDocument(content);
    auto shifted = [&](double dx, double dy) {
        return drawnOnWhite([&](CPaintContext& c) {
            c.matrix = CMatrix4::translation(dx, dy);
            mirror->draw(c);
        });
    };
    // The whole reflection, then the same moved so that its top 10 rows, or its left 20 columns, are off the
    // picture: what remains on it is pixel for pixel the same, fade included.
    const wxImage whole = shifted(0, 0), up = shifted(0, -60), left = shifted(-30, 0);
    int compared = 0;
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 80; ++x) {
            if (y - 60 >= 0) {
                ASSERT_EQ(up.GetRed(x, y - 60), whole.GetRed(x, y)) << x << ", " << y;
                ++compared;
            }
            if (x - 30 >= 0) {
                ASSERT_EQ(left.GetRed(x - 30, y), whole.GetRed(x, y)) << x << ", " << y;
            }
        }
    EXPECT_EQ(compared, 40 * 80);
    EXPECT_LT(whole.GetRed(30, 62), 255) << "the reflection is there to compare";
    EXPECT_LT(whole.GetRed(30, 62), whole.GetRed(30, 68)) << "and fades";
}

/// A rectangle that counts how often it is drawn.
class CCountedBox : public CGraphicRectangle {
public:
    void draw(CPaintContext& context) override {
        ++drawn;
        CGraphicRectangle::draw(context);
    }
    int drawn = 0;
};

/// Counts its drawings and draws nothing: for reflections of many elements.
class CCountedMark : public CGraphicDummy {
public:
    void draw(CPaintContext&) override { ++drawn; }
    int drawn = 0;
};

tavo::P<CGraphicMirror> mirrorOf(std::initializer_list<tavo::P<CGraphicElement>> elements) {
    tavo::P<CGraphicDocument> content = CGraphicDocument::create();
    for (const auto& element : elements)
        content->add(element);
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({20, 75});
    mirror->setSize({40, 50});
    mirror->setDocument(content);
    return mirror;
}

TEST(MirrorDrawing, AReflectionSharedByManyPathsIsDrawnOnce) {
    // Forty mirrors, each reflecting the one before it twice: 2^39 paths lead to the first one's box.
    tavo::P<CCountedBox> box = tavo::makeP<CCountedBox>();
    box->setCenter({20, 40});
    box->setSize({40, 20});
    tavo::P<CGraphicMirror> mirror = mirrorOf({box});
    for (int i = 1; i < 40; ++i)
        mirror = mirrorOf({mirror, mirror});
    drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); });
    EXPECT_EQ(box->drawn, 1);
    // The next drawing starts afresh.
    drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); });
    EXPECT_EQ(box->drawn, 2);
}

/// A document of `count` mirrors, each reflecting the box.
tavo::P<CGraphicDocument> mirrorsOf(const tavo::P<CCountedBox>& box, int count) {
    tavo::P<CGraphicDocument> many = CGraphicDocument::create();
    for (int i = 0; i < count; ++i)
        many->add(mirrorOf({box}));
    return many;
}

/// A document of `count` mirrors, each reflecting the same document of `boxes` boxes: each reflection costs the
/// drawing of every box.
tavo::P<CGraphicDocument> heavyMirrors(const tavo::P<CCountedMark>& box, int count, int boxes) {
    tavo::P<CGraphicDocument> heavy = CGraphicDocument::create();
    for (int i = 0; i < boxes; ++i)
        heavy->add(box);
    tavo::P<CGraphicDocument> mirrors = CGraphicDocument::create();
    for (int i = 0; i < count; ++i) {
        tavo::P<CGraphicMirror> mirror = mirrorOf({});
        mirror->setDocument(heavy);
        mirror->setCenter({20, 75.0 + i * 0.01}); // apart, so that none shows another's reflection again
        mirrors->add(mirror);
    }
    return mirrors;
}

TEST(MirrorDrawing, ReflectionsDrawWhileWhatTheyDrawFitsTheBudget) {
    tavo::P<CCountedBox> box = tavo::makeP<CCountedBox>();
    box->setCenter({20, 40});
    box->setSize({40, 20});
    // Many small reflections are cheap: all of them show.
    tavo::P<CGraphicMirror> outer = mirrorOf({});
    outer->setDocument(mirrorsOf(box, 1500));
    bool spent = true;
    drawnOnWhite([&](CPaintContext& c) {
        CGraphicMirror::CReflectionScope scope;
        outer->draw(c);
        spent = scope.budgetSpent();
    });
    EXPECT_EQ(box->drawn, 1500);
    EXPECT_FALSE(spent);
    // Reflections of a document of many elements each cost all of them: the budget stops them, and says so.
    tavo::P<CCountedMark> mark = tavo::makeP<CCountedMark>();
    outer->setDocument(heavyMirrors(mark, 40, 2000));
    drawnOnWhite([&](CPaintContext& c) {
        CGraphicMirror::CReflectionScope scope;
        outer->draw(c);
        spent = scope.budgetSpent();
    });
    const int whole = static_cast<int>(CGraphicMirror::reflectionBudget / (2000 * CGraphicMirror::elementCost));
    EXPECT_EQ(mark->drawn % 2000, 0) << "a reflection is drawn whole or not at all";
    EXPECT_GE(mark->drawn, (whole - 1) * 2000);
    EXPECT_LE(mark->drawn, whole * 2000);
    EXPECT_TRUE(spent);
}

TEST(MirrorDrawing, ADrawingScopeSharesOneBudgetAndItsReflections) {
    tavo::P<CCountedBox> box = tavo::makeP<CCountedBox>();
    box->setCenter({20, 40});
    box->setSize({40, 20});
    tavo::P<CGraphicMirror> mirror = mirrorOf({box});
    // One mirror met three times where it stands: drawn once.
    drawnOnWhite([&](CPaintContext& c) {
        CGraphicMirror::CReflectionScope scope;
        for (int i = 0; i < 3; ++i)
            mirror->draw(c);
    });
    EXPECT_EQ(box->drawn, 1);
    // Three mirrors at other places, each reflecting more than the budget allows: the first spends it all, where
    // each would spend a budget of its own outside a scope.
    tavo::P<CCountedMark> mark = tavo::makeP<CCountedMark>();
    tavo::P<CGraphicDocument> many = heavyMirrors(mark, 40, 2000);
    std::vector<tavo::P<CGraphicMirror>> outers;
    for (double y : {75.0, 80.0, 85.0}) {
        outers.push_back(mirrorOf({}));
        outers.back()->setDocument(many);
        outers.back()->setCenter({20, y});
    }
    drawnOnWhite([&](CPaintContext& c) {
        CGraphicMirror::CReflectionScope scope;
        for (const auto& outer : outers)
            outer->draw(c);
    });
    const int scoped = mark->drawn;
    EXPECT_GT(scoped, 0);
    EXPECT_LT(scoped, 40 * 2000);
    mark->drawn = 0;
    drawnOnWhite([&](CPaintContext& c) {
        for (const auto& outer : outers)
            outer->draw(c);
    });
    EXPECT_EQ(mark->drawn, 3 * scoped);
}

TEST(MirrorDrawing, AReflectionWhoseDrawingRaisesLeavesTheMirrorDrawable) {
    // A box whose first drawing raises, as a drawing that runs out of memory does.
    class CFailingOnce : public CGraphicRectangle {
    public:
        void draw(CPaintContext& context) override {
            if (std::exchange(fail, false))
                throw std::runtime_error("drawing failed");
            CGraphicRectangle::draw(context);
        }
        bool fail = true;
    };
    tavo::P<CGraphicDocument> content = CGraphicDocument::create();
    tavo::P<CFailingOnce> box = tavo::makeP<CFailingOnce>();
    box->setCenter({20, 40});
    box->setSize({40, 20});
    content->add(box);
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({20, 75});
    mirror->setSize({40, 50});
    mirror->setDocument(content);
    EXPECT_THROW(drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); }), std::runtime_error);
    wxImage image = drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); });
    EXPECT_NEAR(image.GetRed(20, 50), 255 - 100, 6);
}

TEST(MirrorDrawing, WithoutADocumentOnlyEditingViewsShowAFrame) {
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({40, 60});
    mirror->setSize({40, 40});
    auto inked = [](const wxImage& image) {
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); })));
    EXPECT_TRUE(inked(drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); }, decoration::editing)));
    mirror->setSize({0, 0});
    mirror->setDocument(CGraphicDocument::create());
    EXPECT_FALSE(inked(drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); })));
}

TEST(MirrorDrawing, AHugeFrameDrawsOnlyTheEdgesInSight) {
    // The box runs from x = 10 far to the right and far up and down: only its left edge is in the picture.
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setCenter({10 + 5e5, 60});
    mirror->setSize({1e6, 1e6});
    wxImage image = drawnOnWhite([&](CPaintContext& c) { mirror->draw(c); }, decoration::editing);
    auto inkInColumn = [&](int x) {
        int ink = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            ink += image.GetRed(x, y) < 255;
        return ink;
    };
    EXPECT_GT(inkInColumn(10), image.GetHeight() / 4); // a dotted line from top to bottom
    EXPECT_EQ(inkInColumn(11) + inkInColumn(40) + inkInColumn(79), 0);
}

TEST(HitMask, TransparentWhereNothingWasDrawn) {
    wxBitmap target(10, 10, 32);
    TEffectDC<wxMemoryDC, wxBitmap&> dc(target);
    CPaintContext context(&dc, 0);
    context.matrix = CMatrix4::scaling(2, 2);
    tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
    circle->setCenter({10, 10});
    circle->setSize({10, 10});
    for (auto [x, y, clear] :
         {std::tuple{10.0, 10.0, false}, {6.0, 10.0, false}, {5.6, 5.6, true}, {30.0, 30.0, true}, {14.5, 14.5, true}})
        EXPECT_EQ(circle->isTransparentAt(x, y, context), clear) << x << "," << y;
    tavo::P<CGraphicRectangle> fractional = blackBox({5.25, 5.25}, {10.5, 10.5});
    context.matrix = CMatrix4();
    EXPECT_FALSE(fractional->isTransparentAt(5, 5, context));
    EXPECT_TRUE(fractional->isTransparentAt(10.3, 10.3, context)) << "beyond the mask's last whole pixel";
    tavo::P<CGraphicRectangle> flat = blackBox({5, 5}, {0, 0});
    EXPECT_TRUE(flat->isTransparentAt(5, 5, context));
}

TEST(Placeholder, ShowsTheIconAndLabelOnlyWhereTheyFit) {
    wxImage red(10, 10);
    red.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
    const wxBitmap icon(red);
    auto placeholder = [&](const wxString& text, CDoubleRect box) {
        return drawnOnWhite([&](CPaintContext& c) { drawCenteredBitmapLabel(*c.dc, text, box, false, &icon); });
    };
    // Alone, the icon is centred: x from 40 - 5, y from floor(50 - 10 / 2).
    wxImage alone = placeholder("", {0, 0, 80, 100});
    for (auto [x, y, red] : {std::tuple{35, 45, true}, {44, 54, true}, {34, 45, false}, {35, 55, false}})
        EXPECT_EQ(alone.GetGreen(x, y) == 0, red) << x << "," << y;
    // With a label below it the pair is centred together: the icon moves up by half the label's height.
    const wxBitmap* label = getSkinManager()->GetStyledText("Label", 1, 80);
    ASSERT_TRUE(label && label->IsOk());
    const int iconTop = static_cast<int>(std::floor(50 - (10 + label->GetHeight()) * 0.5));
    wxImage both = placeholder("Label", {0, 0, 80, 100});
    EXPECT_EQ(both.GetGreen(35, iconTop), 0);
    EXPECT_EQ(both.GetGreen(35, iconTop - 1), 255);
    int labelInk = 0;
    for (int y = iconTop + 10; y < iconTop + 10 + label->GetHeight(); ++y)
        for (int x = 0; x < 80; ++x)
            labelInk += both.GetGreen(x, y) < 128;
    EXPECT_GT(labelInk, 0);
    wxImage squeezed = placeholder("Label", {0, 0, 80, 8});
    for (int x = 0; x < 80; ++x)
        ASSERT_EQ(squeezed.GetGreen(x, 4), 255) << "neither fits in 8 pixels, at " << x;
}
