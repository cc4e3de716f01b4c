#include "graphics/xml/XmlValues.h"
#include "graphics/xml/CircleType.h"
#include "graphics/xml/StoredStyles.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>

using namespace graphics;
using namespace graphics::xml;

namespace {

struct Node {
    wxXmlNode node{wxXML_ELEMENT_NODE, "element"};
    Node& with(const wxString& name, const wxString& value) {
        node.AddAttribute(name, value);
        return *this;
    }
};

} // namespace

TEST(XmlValues, DoublesAreWrittenShortestAndReadBackExactly) {
    Node n;
    writeDouble(&n.node, "a", 0.5);
    EXPECT_EQ(n.node.GetAttribute("a"), "0.5");
    const double values[] = {1234567.0,   1234.5678,
                             123456789.0, 3.141592653589793,
                             0.1,         -0.0,
                             5e-324,      2.2250738585072014e-308,
                             1e300,       -1.7976931348623157e308,
                             1.0 / 3.0,   100.0,
                             1e21};
    for (double value : values) {
        writeDouble(&n.node, "b", value);
        double read = 99;
        EXPECT_TRUE(readDouble(&n.node, "b", read)) << n.node.GetAttribute("b");
        EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << n.node.GetAttribute("b") << " for " << value;
    }
    for (auto [value, text] : {std::pair{1234567.0, "1234567"}, {1234.5678, "1234.5678"}, {100.0, "100"}}) {
        writeDouble(&n.node, "c", value);
        EXPECT_EQ(n.node.GetAttribute("c"), text);
    }
    for (double special : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        writeDouble(&n.node, "d", special);
        double read = 0;
        EXPECT_TRUE(readDouble(&n.node, "d", read)) << n.node.GetAttribute("d");
        EXPECT_EQ(std::isnan(read), std::isnan(special)) << n.node.GetAttribute("d");
        if (!std::isnan(special)) {
            EXPECT_EQ(read, special);
        }
    }
    for (auto [text, expected, ok] : {std::tuple{"2,5", 2.5, true}, {"-1e3", -1000.0, true}, {"abc", 0.0, false}}) {
        Node m;
        m.with("v", text);
        double read = 99;
        EXPECT_EQ(readDouble(&m.node, "v", read), ok) << text;
        EXPECT_DOUBLE_EQ(read, expected) << text;
    }
    Node empty;
    empty.with("v", "");
    double untouched = 7;
    EXPECT_FALSE(readDouble(&empty.node, "v", untouched));
    EXPECT_EQ(untouched, 7);
    double clamped = 0;
    Node big;
    big.with("v", "250");
    EXPECT_TRUE(readDoubleClamped(&big.node, "v", clamped, 0, 100));
    EXPECT_EQ(clamped, 100);
}

TEST(XmlValues, IntsStoreTheirLeadingDigits) {
    for (auto [text, expected, whole] :
         {std::tuple{"12px", 12, false}, {" 7", 7, true}, {"-3", -3, true}, {"px", 0, false}, {"", 0, false}}) {
        Node n;
        n.with("v", text);
        int value = 99;
        EXPECT_EQ(readInt(&n.node, "v", value), whole) << text;
        EXPECT_EQ(value, expected) << text;
    }
    Node missing;
    int value = 5;
    EXPECT_FALSE(readInt(&missing.node, "v", value));
    EXPECT_EQ(value, 5);
}

TEST(XmlValues, FlagsAreTrueOnlyForTheWordTrue) {
    for (auto [text, expected] : {std::pair{"TRUE", true}, {"true", true}, {"1", false}, {"yes", false}}) {
        Node n;
        n.with("v", text);
        bool value = !expected;
        EXPECT_EQ(readBool(&n.node, "v", value), expected) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(XmlValues, ScalarWritersReplaceAndEmptyTextRemoves) {
    Node n;
    writeString(&n.node, "a", "one");
    writeInt(&n.node, "b", 2);
    writeString(&n.node, "a", "three");
    ASSERT_NE(n.node.GetAttributes(), nullptr);
    EXPECT_EQ(n.node.GetAttributes()->GetName(), "b");
    EXPECT_EQ(n.node.GetAttribute("a"), "three");
    writeString(&n.node, "a", "");
    EXPECT_FALSE(n.node.HasAttribute("a"));
    writeInt64(&n.node, "id", -1234567890123LL);
    std::int64_t id = 0;
    EXPECT_TRUE(readInt64(&n.node, "id", id));
    EXPECT_EQ(id, -1234567890123LL);
}

TEST(XmlValues, ColoursAreCutToEightBitsAndTransparentWithoutAlpha) {
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    wxXmlNode* colour = addChild(&parent, "colour");
    colour->AddAttribute("red", "300");
    wxColour read;
    ASSERT_TRUE(readColour(&parent, "COLOUR", read));
    EXPECT_EQ(read.Red(), 44);
    EXPECT_EQ(read.Green(), 0);
    EXPECT_EQ(read.Alpha(), 0);
    EXPECT_FALSE(readColour(&parent, "missing", read));
}

TEST(XmlValues, FindChildIgnoresCase) {
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    addChild(&parent, "first");
    wxXmlNode* centre = addChild(&parent, "center");
    EXPECT_EQ(findChild(&parent, "Center"), centre);
    EXPECT_EQ(findChild(&parent, "none"), nullptr);
    EXPECT_EQ(parent.GetChildren()->GetName(), "first");
}

TEST(XmlValues, CompoundValuesRoundTrip) {
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    writePoint(&parent, "point", {1.5, -2});
    writeRect(&parent, "rect", {1, 2, 3.25, 4});
    CScaleMargins margins;
    margins.top = 1;
    margins.left = 2;
    margins.rightFactor = 0.5;
    writeMargins(&parent, "margins", margins);
    CGradient gradient{wxColour(1, 2, 3, 4), wxColour(5, 6, 7, 8), true};
    writeGradient(&parent, "gradient", gradient);

    CDoublePoint point;
    CDoubleRect rect;
    CScaleMargins readMargins_;
    CGradient readGradient_;
    ASSERT_TRUE(readPoint(&parent, "point", point));
    ASSERT_TRUE(readRect(&parent, "rect", rect));
    ASSERT_TRUE(readMargins(&parent, "margins", readMargins_));
    ASSERT_TRUE(readGradient(&parent, "gradient", readGradient_));
    EXPECT_EQ(point.x, 1.5);
    EXPECT_EQ(point.y, -2);
    EXPECT_TRUE(rect == CDoubleRect(1, 2, 3.25, 4));
    EXPECT_EQ(readMargins_.top, 1);
    EXPECT_EQ(readMargins_.left, 2);
    EXPECT_EQ(readMargins_.rightFactor, 0.5);
    EXPECT_TRUE(readGradient_.ok);
    EXPECT_EQ(readGradient_.start, wxColour(1, 2, 3, 4));
    EXPECT_EQ(readGradient_.end, wxColour(5, 6, 7, 8));
}

TEST(XmlValues, PensBrushesAndFontsKeepTheStoredNumbers) {
    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    writePen(&parent, "pen", wxPen(wxColour(10, 20, 30, 255), 3, wxPENSTYLE_DOT));
    writeBrush(&parent, "brush", wxBrush(wxColour(1, 2, 3, 255), wxBRUSHSTYLE_TRANSPARENT));
    wxFont bold(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "Arial");
    writeFont(&parent, "font", bold);
    wxXmlNode* pen = findChild(&parent, "pen");
    EXPECT_EQ(pen->GetAttribute("style"), "101");
    EXPECT_EQ(pen->GetAttribute("width"), "3");
    EXPECT_EQ(findChild(&parent, "brush")->GetAttribute("style"), "106");
    wxXmlNode* font = findChild(&parent, "font");
    EXPECT_EQ(font->GetAttribute("weight"), "92");
    EXPECT_EQ(font->GetAttribute("style"), "93");
    EXPECT_EQ(font->GetAttribute("pointsize"), "12");
    EXPECT_EQ(font->GetAttribute("underlined"), "true");

    wxPen readPen_;
    wxBrush readBrush_;
    wxFont readFont_;
    ASSERT_TRUE(readPen(&parent, "pen", readPen_));
    ASSERT_TRUE(readBrush(&parent, "brush", readBrush_));
    ASSERT_TRUE(readFont(&parent, "font", readFont_));
    EXPECT_EQ(readPen_.GetStyle(), wxPENSTYLE_DOT);
    EXPECT_EQ(readPen_.GetWidth(), 3);
    EXPECT_EQ(readPen_.GetColour(), wxColour(10, 20, 30, 255));
    EXPECT_EQ(readBrush_.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(readFont_.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(readFont_.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(readFont_.GetPointSize(), 12);
    EXPECT_TRUE(readFont_.GetUnderlined());
    EXPECT_EQ(readFont_.GetFaceName(), "Arial");
}

TEST(StoredStyles, MapByMeaning) {
    for (auto [stored, weight] : {std::pair{90, wxFONTWEIGHT_NORMAL},
                                  {91, wxFONTWEIGHT_LIGHT},
                                  {92, wxFONTWEIGHT_BOLD},
                                  {0, wxFONTWEIGHT_NORMAL}})
        EXPECT_EQ(fontWeightFromStored(stored), weight) << stored;
    // The weights the older numbering lacks keep their own numbers, which read back as they were.
    for (auto [numeric, stored] : {std::pair{400, 90}, {700, 92}, {300, 91}, {600, 600}, {500, 500}, {900, 900}}) {
        EXPECT_EQ(fontWeightToStored(numeric), stored) << numeric;
        EXPECT_EQ(fontWeightFromStored(stored), numeric) << numeric;
    }
    EXPECT_EQ(penStyleFromStored(100), wxPENSTYLE_SOLID);
    EXPECT_EQ(penStyleFromStored(12345), wxPENSTYLE_SOLID);
    EXPECT_EQ(penStyleToStored(wxPENSTYLE_CROSS_HATCH), 114);
    EXPECT_EQ(brushStyleFromStored(111), wxBRUSHSTYLE_BDIAGONAL_HATCH);
}

TEST(CircleType, NamesAndTheirMisspeltErrors) {
    EXPECT_EQ(CircleTypeToXml(0), "convex");
    EXPECT_EQ(CircleTypeToXml(1), "concav");
    EXPECT_EQ(CircleTypeFromXml("CONCAV"), 1);
    try {
        CircleTypeFromXml("circle");
        FAIL() << "no error";
    } catch (const wxutil::CWXError& error) {
        EXPECT_EQ(error.getWxMessage(), "CircleTypeFromXml. Unknwown type:circle");
    }
    try {
        CircleTypeToXml(2);
        FAIL() << "no error";
    } catch (const wxutil::CWXError& error) {
        EXPECT_EQ(error.getWxMessage(), "CircleTypeToXml. Unknwown type");
        EXPECT_STREQ(error.what(), "CircleTypeToXml. Unknwown type");
    }
}
