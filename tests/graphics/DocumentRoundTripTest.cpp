// Documents as an editor keeps them: every kind written, read back by the module's own reader and written
// again; documents of other writers; pictures over many saves.
#include "DocumentXml.h"
#include "RichTextTesting.h"
#include "core/errors/CException.h"
#include "graphics/elements/CFreeFormManager.h"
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
#include "graphics/xml/XmlReader.h"
#include "wxutil/src/wxutil/CWXError.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>
#include <wx/richtext/richtextbuffer.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace graphics;
using namespace graphics::testing;

namespace {

/// The document as the module writes it: through a new store into a tree, saved as UTF-8.
std::string saved(CGraphicContainer& document) {
    wxXmlDocument xml;
    xml.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "document"));
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    document.toXml(xml.GetRoot(), store.get());
    wxMemoryOutputStream output;
    xml.Save(output, wxXML_NO_INDENTATION);
    std::string text(output.GetLength(), '\0');
    output.CopyTo(text.data(), text.size());
    return text;
}

/// The document read from its text by the module's reader, as the plug-in reads pages; null when the reader
/// refuses the text.
tavo::P<CGraphicDocument> loaded(const std::string& text) {
    wxXmlDocument xml;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (xml::readXml(std::span(bytes, text.size()), xml) != xml::XmlReading::Read)
        return nullptr;
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    document->fromXml(xml.GetRoot(), store.get());
    return document;
}

/// Element ids are new in every reading: numbered in the order they first appear.
std::string withNumberedIds(const std::string& text) {
    static const std::regex unique(R"re(unique="(-?[0-9]+)")re");
    std::map<std::string, int> numbers;
    std::string result;
    auto at = text.cbegin();
    for (std::sregex_iterator match(text.begin(), text.end(), unique), end; match != end; ++match) {
        result.append(at, (*match)[0].first);
        auto [entry, added] = numbers.try_emplace((*match)[1].str(), static_cast<int>(numbers.size()));
        result += "unique=\"#" + std::to_string(entry->second) + "\"";
        at = (*match)[0].second;
    }
    return result.append(at, text.cend());
}

std::string utf8(const wxString& text) {
    return std::string(text.utf8_str());
}

std::string number(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

std::string colour(const wxColour& c) {
    return c.IsOk() ? wxString::Format("%d,%d,%d,%d", c.Red(), c.Green(), c.Blue(), c.Alpha()).ToStdString() : "-";
}

/// The pixels of a picture as it is held: premultiplied where it has alpha.
std::vector<int> heldPixels(const wxBitmap& picture) {
    std::vector<int> pixels{picture.GetWidth(), picture.GetHeight(), picture.HasAlpha()};
    wxBitmap held(picture);
    if (held.HasAlpha()) {
        wxAlphaPixelData data(held);
        wxAlphaPixelData::Iterator row(data);
        for (int y = 0; y < held.GetHeight(); ++y, row.OffsetY(data, 1)) {
            wxAlphaPixelData::Iterator p = row;
            for (int x = 0; x < held.GetWidth(); ++x, ++p)
                pixels.insert(pixels.end(), {p.Red(), p.Green(), p.Blue(), p.Alpha()});
        }
        return pixels;
    }
    const wxImage image = held.ConvertToImage();
    pixels.insert(pixels.end(), image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    return pixels;
}

std::string describe(const CGraphicElement& element);

std::string describeStyle(const wxRichTextAttr& style) {
    return utf8(style.GetFontFaceName()) + "/" + std::to_string(style.GetFontSize()) + "/" +
           std::to_string(style.GetFontWeight()) + "/" + std::to_string(style.GetFontStyle()) + "/" +
           std::to_string(style.GetFontUnderlined()) + "/" + colour(style.GetTextColour()) + "/" +
           std::to_string(style.GetAlignment()) + "/" + std::to_string(style.GetLeftIndent());
}

/// What a reader of the element sees through its public face, kind by kind.
std::string describe(const CGraphicElement& e) {
    std::ostringstream out;
    out << int(e.getType()) << " name=" << utf8(e.getName()) << " centre=" << number(e.getCenter().x) << ","
        << number(e.getCenter().y) << " size=" << number(e.getSize().x) << "," << number(e.getSize().y)
        << " rotation=" << number(e.getRotation()) << " flags=" << e.getFlag(0) << e.getFlag(1) << e.getFlag(2)
        << " coloured=" << e.isColoured() << " modified=" << e.isModified() << " content=" << utf8(e.getContentId())
        << "#" << e.getContentIndex() << " text-id=" << utf8(e.getTextId()) << " tags=";
    for (const auto& [tag, held] : e.tags())
        out << "[" << utf8(tag) << "]" << held;
    out << " groups=";
    for (const auto& [group, held] : e.groups())
        out << group << ":" << held << ";";
    if (const auto* line = dynamic_cast<const CGraphicLine*>(&e))
        out << " line=" << number(line->getBegin().x) << "," << number(line->getBegin().y) << ","
            << number(line->getEnd().x) << "," << number(line->getEnd().y);
    if (const auto* label = dynamic_cast<const CGraphicLabel*>(&e)) {
        const wxFont& font = label->getFont();
        out << " label=" << utf8(label->getText()) << " font=" << utf8(font.GetFaceName()) << "/" << font.GetPointSize()
            << "/" << font.GetNumericWeight() << "/" << int(font.GetStyle()) << "/" << font.GetUnderlined()
            << " colour=" << colour(label->getColour());
    }
    if (const auto* button = dynamic_cast<const CGraphicStateButton*>(&e))
        out << " button=" << utf8(button->getLabel()) << "|" << utf8(button->getButtonHint());
    if (const auto* shape = dynamic_cast<const CGraphicShape*>(&e)) {
        const CGradient& gradient = shape->getGradient();
        out << " shape=" << shape->getShapeType() << " radius=" << number(shape->getCornerRadius())
            << " gradient=" << colour(gradient.start) << ">" << colour(gradient.end) << ":" << gradient.ok
            << " pen=" << colour(shape->getPen().GetColour()) << "/" << shape->getPen().GetWidth() << "/"
            << int(shape->getPen().GetStyle()) << " brush=" << colour(shape->getBrush().GetColour()) << "/"
            << int(shape->getBrush().GetStyle());
        if (const tavo::P<CFreeForm>& form = shape->getFreeForm()) {
            out << " form=" << utf8(form->getName()) << "{";
            tavo::P<CGraphicDocument> outline = form->getDocument();
            for (int i = 0; i < outline->count(); ++i)
                out << describe(*outline->elementAt(i)) << ";";
            out << "}";
        }
    }
    if (const auto* text = dynamic_cast<const CGraphicText*>(&e)) {
        out << " default=" << describeStyle(text->getDefaultAttributes());
        if (const wxRichTextBuffer* buffer = text->getBuffer())
            out << " text=" << utf8(buffer->GetText()) << " basic=" << describeStyle(buffer->GetBasicStyle());
    }
    if (const auto* circle = dynamic_cast<const CGraphicTextCircle*>(&e))
        out << " circle=" << circle->getCircleType();
    if (const auto* table = dynamic_cast<const CGraphicTable*>(&e)) {
        out << " rows=";
        for (int r = 0; r < table->getRowCount(); ++r)
            out << number(table->getRow(r)->height) << "|" << utf8(table->getRow(r)->contentId) << ";";
        out << " cols=";
        for (int c = 0; c < table->getColumnCount(); ++c) {
            const auto column = table->getColumn(c);
            out << number(column->width) << "|" << column->visible << column->hiddenByTheme << "|"
                << utf8(column->contentId) << "|" << utf8(column->name) << ";";
        }
        out << " cells=";
        for (int r = 0; r < table->getRowCount(); ++r)
            for (int c = 0; c < table->getColumnCount(); ++c) {
                const auto cell = table->getCell(c, r);
                out << number(cell->margin) << "|" << cell->verticalAlign << "|" << utf8(cell->contentId) << "|"
                    << (cell->buffer ? utf8(cell->buffer->GetText()) : "-") << ";";
            }
    }
    if (const auto* image = dynamic_cast<const CGraphicImage*>(&e)) {
        const CScaleMargins& m = image->getMargins();
        out << " margins=" << number(m.left) << "," << number(m.top) << "," << number(m.rightFactor)
            << " noscale=" << image->isNoScale() << " file=" << utf8(image->getFileName().GetFullPath());
        if (const wxBitmap* picture = image->getBitmap())
            for (int value : heldPixels(*picture))
                out << value << ",";
    }
    if (const auto* mirror = dynamic_cast<const CGraphicMirror*>(&e)) {
        out << " mirrors={";
        if (tavo::P<CGraphicDocument> document = mirror->getDocument())
            for (int i = 0; i < document->count(); ++i)
                out << describe(*document->elementAt(i)) << ";";
        out << "}";
    }
    return out.str();
}

std::string describe(CGraphicContainer& document) {
    std::string all;
    for (int i = 0; i < document.count(); ++i)
        all += describe(*document.elementAt(i)) + "\n";
    return all;
}

CXData* entryOf(CGraphicContainer& document, const wxString& key) {
    auto found = document.getXDatas()->entries().find(key);
    return found == document.getXDatas()->entries().end() ? nullptr : found->second.get();
}

tavo::P<CGraphicDocument> documentOfAll(std::initializer_list<tavo::P<CGraphicElement>> elements) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    for (const auto& element : elements)
        document->add(element);
    return document;
}

/// A text element holding rich text as a document of another writer gives it.
template <class Text>
tavo::P<Text> textFrom(const wxString& kind, const wxString& children) {
    tavo::P<CGraphicDocument> read = documentFromXml(elementXml(kind, 10, 20, 60, 30, "", children));
    return read && read->count() == 1 ? tavo::P<Text>(dynamic_cast<Text*>(read->elementAt(0).get())) : nullptr;
}

wxBitmap pictureWithAlpha() {
    wxImage image(7, 5);
    image.SetAlpha();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            image.SetRGB(x, y, static_cast<unsigned char>(37 * x + 11 * y), static_cast<unsigned char>(200 - 9 * x),
                         static_cast<unsigned char>(13 * y * x));
            static const unsigned char alphas[] = {0, 1, 2, 3, 77, 128, 200, 254, 255};
            image.SetAlpha(x, y, alphas[(x + 3 * y) % 9]);
        }
    return wxBitmap(image, 32);
}

wxBitmap opaquePicture() {
    wxImage image(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 10), static_cast<unsigned char>(255 - y * 15),
                         static_cast<unsigned char>((x * y) % 256));
    return wxBitmap(image, 24);
}

using Maker = std::function<tavo::P<CGraphicDocument>()>;

/// Every kind, every stored attribute, at ordinary and unusual values.
std::vector<std::pair<const char*, Maker>> everyKind() {
    return {
        {"dummy with every common attribute",
         [] {
             tavo::P<CGraphicDummy> e = CGraphicDummy::create();
             e->setName("Abspann <&> \"quoted\" ]]> \n\t edges  ");
             e->setCenter({1234.5678, 123456789.0});
             e->setSize({3.141592653589793, 5e-324});
             e->setRotation(45);
             e->setFlag(0, true);
             e->setVisible(false);
             e->setColoured(false);
             e->setModified(true);
             e->setContentId("c\xC3\xA4");
             e->setContentIndex(-4);
             e->setTextId("t \U0001F600");
             for (const wchar_t* tag : {L"opening credits", L"a&b", L"x<y", L"1digit", L"quote\"d", L"", L"plain",
                                        L"g\u00e9n\u00e9rique", L"a:b", L"tag", L"entry", L"\U0001F600"})
                 e->tags()[tag] = true;
             for (int group : {-3, 0, 7})
                 e->groups()[group] = true;
             return documentOf(e);
         }},
        {"numbers at the edges",
         [] {
             tavo::P<CGraphicDummy> e = CGraphicDummy::create();
             e->setCenter({-0.0, std::numeric_limits<double>::infinity()});
             e->setSize({std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()});
             e->setContentIndex(std::numeric_limits<int>::min());
             e->groups()[std::numeric_limits<int>::max()] = true;
             return documentOf(e);
         }},
        {"line, arrow, dimension, point",
         [] {
             tavo::P<CGraphicLine> line = CGraphicLine::create();
             line->setPoints({0.1, 0.2}, {1e21, -7.25});
             tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
             dimension->setPoints({1, 2}, {3.3, 4.4});
             tavo::P<CGraphicElement> arrow = CGraphicArrow::create();
             arrow->setCenter({1.0 / 3.0, 2.0 / 3.0});
             return documentOfAll({line, arrow, dimension, tavo::makeP<CGraphicPoint>(0.7, 0.3)});
         }},
        {"circle, rectangle, paper",
         [] {
             tavo::P<CGraphicElement> circle = CGraphicCircle::create();
             circle->setSize({10.01, 10.01});
             circle->setCenter({1234567.0, 0.1 + 0.2});
             tavo::P<CGraphicElement> rectangle = CGraphicRectangle::create();
             rectangle->setRotation(359);
             return documentOfAll({circle, rectangle, CGraphicPaper::create()});
         }},
        {"labels and a state button",
         [] {
             std::vector<tavo::P<CGraphicElement>> all;
             for (int weight : {100, 300, 400, 500, 600, 700, 900}) {
                 tavo::P<CGraphicLabel> label = CGraphicLabel::create();
                 label->setText(wxString::Format("weight %d & <b>\r\n", weight));
                 wxFont font(wxFontInfo(13).FaceName("Liberation Serif").Italic().Underlined());
                 font.SetNumericWeight(weight);
                 label->setFont(font);
                 label->setColour(wxColour(1, 2, 3, 4));
                 all.push_back(label);
             }
             tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
             button->setLabel("Play \u25B6");
             button->setButtonHint("hint \"here\"");
             all.push_back(button);
             tavo::P<CGraphicDocument> document = CGraphicDocument::create();
             for (const auto& element : all)
                 document->add(element);
             return document;
         }},
        {"shapes of every type",
         [] {
             tavo::P<CGraphicDocument> document = CGraphicDocument::create();
             for (int type = 0; type < 4; ++type) {
                 tavo::P<CGraphicShape> shape = CGraphicShape::create();
                 shape->setShapeType(type);
                 shape->setCornerRadius(1.0 / (7 + type));
                 shape->setPen(wxPen(wxColour(9, 8, 7, 6), 3, wxPENSTYLE_DOT));
                 shape->setBrush(wxBrush(wxColour(250, 0, 5), wxBRUSHSTYLE_CROSS_HATCH));
                 shape->setGradient({wxColour(1, 1, 1, 255), wxColour(200, 100, 50, 25), type % 2 == 1});
                 if (type == CGraphicShape::FreeForm)
                     shape->setFreeForm(getFreeFormManager()->findClone("freeform.star"));
                 document->add(shape);
             }
             return document;
         }},
        {"texts with and without a default font, a circular text",
         [] {
             const wxString attachment = richTextAttachment({{"Centred", "", 2}, {"Right & <b>", "", 3}});
             tavo::P<CGraphicText> without = textFrom<CGraphicText>("text", attachment);
             tavo::P<CGraphicText> with = textFrom<CGraphicText>(
                 "text", "<defaultFont font=\"Liberation Serif\" fontStyle=\"93\" fontWeight=\"92\" "
                         "fontUnderlined=\"true\" fontSize=\"17\" textColour=\"#102030\"/>" +
                             attachment);
             tavo::P<CGraphicTextCircle> circle = textFrom<CGraphicTextCircle>(
                 "text-circle", "<defaultFont fontWeight=\"91\" fontSize=\"9\"/>" + attachment);
             circle->setCircleType(CGraphicTextCircle::Concave);
             return documentOfAll({without, with, circle, CGraphicText::create()});
         }},
        {"a table of rows, columns and cells",
         [] {
             tavo::P<CGraphicTable> table = CGraphicTable::create();
             table->setDimensions(3, 2);
             for (int c = 0; c < 3; ++c) {
                 table->getColumn(c)->setWidth(10.5 + c / 3.0);
                 table->getColumn(c)->contentId = wxString::Format("col<%d>", c);
                 table->getColumn(c)->name = c == 1 ? "" : "name & co";
             }
             table->getColumn(2)->setVisible(false);
             table->getColumn(1)->hiddenByTheme = true;
             for (int r = 0; r < 2; ++r) {
                 table->getRow(r)->height = 0.1 * (r + 1);
                 table->getRow(r)->contentId = r ? "row" : "";
                 for (int c = 0; c < 3; ++c) {
                     table->getCell(c, r)->verticalAlign = (r * 3 + c) % 3;
                     table->getCell(c, r)->margin = 1.0 / (c + 7);
                     table->getCell(c, r)->contentId = c == 2 ? "cell \"2\"" : "";
                 }
             }
             tavo::P<CGraphicText> source = textFrom<CGraphicText>("text", richTextAttachment({{"in a cell", ""}}));
             table->getCell(1, 1)->buffer.reset(new wxRichTextBuffer(*source->getBuffer()));
             return documentOf(table);
         }},
        {"pictures with and without alpha",
         [] {
             tavo::P<CGraphicImage> alpha = CGraphicImage::create();
             alpha->setBitmap(pictureWithAlpha());
             CScaleMargins margins;
             margins.left = 1.5;
             margins.top = 2.0 / 3.0;
             margins.rightFactor = 0.123456789;
             alpha->setMargins(margins);
             tavo::P<CGraphicImage> opaque = CGraphicImage::create();
             opaque->setBitmap(opaquePicture());
             opaque->setNoScale(true);
             return documentOfAll({alpha, opaque, CGraphicImage::create()});
         }},
        {"mirrors nested and shared",
         [] {
             tavo::P<CGraphicDummy> shared = CGraphicDummy::create();
             shared->setName("shared");
             tavo::P<CGraphicMirror> inner = CGraphicMirror::create();
             inner->setDocument(documentOfAll({shared, shared}));
             tavo::P<CGraphicMirror> outer = CGraphicMirror::create();
             outer->setDocument(documentOfAll({inner, CGraphicCircle::create()}));
             outer->setSize({2.0 / 3.0, 1e-10 / 3});
             return documentOfAll({shared, outer, outer});
         }},
    };
}

} // namespace

TEST(DocumentRoundTrip, EveryKindWritesReadsAndWritesTheSame) {
    for (const auto& [name, make] : everyKind()) {
        tavo::P<CGraphicDocument> first = make();
        const std::string written = saved(*first);
        tavo::P<CGraphicDocument> read = loaded(written);
        if (!read) {
            ADD_FAILURE() << name << ": the module's reader refuses\n" << written;
            continue;
        }
        EXPECT_EQ(describe(*read), describe(*first)) << name;
        EXPECT_EQ(withNumberedIds(saved(*read)), withNumberedIds(written)) << name;
        const CDoubleRect box = first->getBoundingBox(), again = read->getBoundingBox();
        EXPECT_EQ(number(again.x) + number(again.y) + number(again.width) + number(again.height),
                  number(box.x) + number(box.y) + number(box.width) + number(box.height))
            << name;
    }
}

TEST(DocumentRoundTrip, ExtraDataKeysOfAnyWordAndPlainOnesAsBefore) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    const wchar_t* keys[] = {L"count", L"opening credits", L"a&b", L"x<y", L"1digit", L"", L"entry", L"\u00e9t\u00e9"};
    int value = 0;
    for (const wchar_t* key : keys)
        document->getXDatas()->entries()[key] = (CIntXData::create(value++));
    document->getXDatas()->entries()["text"] = (CStringXData::create("line\r\nbreak <&>"));
    document->getXDatas()->entries()["box"] = (CRectXData::create(CDoubleRect(0.1, 0.2, 1.0 / 3.0, 4)));
    const std::string written = saved(*document);
    EXPECT_NE(written.find("<count type=\"int\" value=\"0\"/>"), std::string::npos) << "plain keys as they were";
    tavo::P<CGraphicDocument> read = loaded(written);
    ASSERT_TRUE(read) << written;
    value = 0;
    for (const wchar_t* key : keys) {
        auto* number = dynamic_cast<CIntXData*>(entryOf(*read, key));
        ASSERT_TRUE(number) << wxString(key);
        EXPECT_EQ(number->getValue(), value++) << wxString(key);
    }
    auto* text = dynamic_cast<CStringXData*>(entryOf(*read, "text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getValue(), "line\r\nbreak <&>");
    EXPECT_EQ(withNumberedIds(saved(*read)), withNumberedIds(written));
}

TEST(DocumentRoundTrip, TextXmlCannotCarryIsReplacedAndTheRestStays) {
    const wxString bad[] = {wxString(L"nul\0end", 7),         L"bell\a", L"esc\x1b", wxString(L"lone \xD800 high", 12),
                            wxString(L"lone \xDC00 low", 11), L"\xFFFE"};
    for (const wxString& text : bad) {
        tavo::P<CGraphicDocument> document = CGraphicDocument::create();
        std::vector<tavo::P<CGraphicLabel>> labels;
        for (const wxString& content : {wxString("before"), text, wxString("after")}) {
            tavo::P<CGraphicLabel> label = CGraphicLabel::create();
            label->setText(content);
            label->setName(content);
            label->setContentId(content);
            label->tags()[content] = true;
            document->add(label);
        }
        tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
        button->setLabel(text);
        button->setButtonHint(text);
        document->add(button);
        document->getXDatas()->entries()[text] = (CStringXData::create(text));
        tavo::P<CGraphicDocument> read = loaded(saved(*document));
        ASSERT_TRUE(read) << "the document stays readable";
        ASSERT_EQ(read->count(), 4);
        EXPECT_EQ(static_cast<CGraphicLabel*>(read->elementAt(0).get())->getText(), "before");
        EXPECT_EQ(static_cast<CGraphicLabel*>(read->elementAt(2).get())->getText(), "after");
        auto* middle = static_cast<CGraphicLabel*>(read->elementAt(1).get());
        EXPECT_NE(middle->getText().Find(wxUniChar(0xFFFD)), wxNOT_FOUND);
        EXPECT_EQ(middle->getName(), middle->getText());
        EXPECT_EQ(middle->getContentId(), middle->getText());
        EXPECT_EQ(middle->tags().count(middle->getText()), 1u);
        EXPECT_EQ(static_cast<CGraphicStateButton*>(read->elementAt(3).get())->getLabel(), middle->getText());
        EXPECT_TRUE(entryOf(*read, middle->getText()));
    }
}

TEST(DocumentRoundTrip, WhatTheReaderRefusesIsRefusedWhenWrittenOrSet) {
    tavo::P<CGraphicTable> table = CGraphicTable::create();
    table->setDimensions(1, 1);
    for (int align : {3, -1}) {
        table->getCell(0, 0)->verticalAlign = align;
        EXPECT_THROW(saved(*documentOf(table)), wxutil::CWXError) << align;
    }

    // Nesting as deep as the reader takes is written and read; one more is refused by both.
    auto nested = [](int depth) {
        tavo::P<CGraphicDocument> document = documentOf(CGraphicDummy::create());
        for (int i = 0; i < depth; ++i) {
            tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
            mirror->setDocument(document);
            document = documentOf(mirror);
        }
        return document;
    };
    tavo::P<CGraphicDocument> deepest = nested(CBase64Resources::maxNesting - 1);
    tavo::P<CGraphicDocument> read = loaded(saved(*deepest));
    ASSERT_TRUE(read);
    EXPECT_EQ(describe(*read), describe(*deepest));
    EXPECT_THROW(saved(*nested(CBase64Resources::maxNesting)), wxutil::CWXError);

    tavo::P<CGraphicMirror> self = CGraphicMirror::create();
    tavo::P<CGraphicDocument> own = documentOf(self);
    self->setDocument(own);
    EXPECT_THROW(saved(*own), wxutil::CWXError);
    self->setDocument(nullptr);

    tavo::P<CGraphicShape> shape = CGraphicShape::create();
    for (int type : {4, -1}) {
        EXPECT_THROW(shape->setShapeType(type), wxutil::CWXError) << type;
        EXPECT_EQ(shape->getShapeType(), CGraphicShape::Rectangle);
    }
    tavo::P<CGraphicTextCircle> circle = CGraphicTextCircle::create();
    EXPECT_THROW(circle->setCircleType(2), wxutil::CWXError);
    EXPECT_EQ(circle->getCircleType(), CGraphicTextCircle::Convex);
}

TEST(DocumentRoundTrip, NoSaveChangesAPixel) {
    tavo::P<CGraphicImage> alpha = CGraphicImage::create();
    alpha->setBitmap(pictureWithAlpha());
    tavo::P<CGraphicImage> opaque = CGraphicImage::create();
    opaque->setBitmap(opaquePicture());
    wxImage plain(24, 16);
    plain.SetRGB(wxRect(0, 0, 24, 16), 90, 140, 211);
    tavo::P<CGraphicImage> oneColour = CGraphicImage::create();
    oneColour->setBitmap(wxBitmap(plain, 24));
    tavo::P<CGraphicDocument> document = documentOfAll({alpha, opaque, oneColour});
    const std::string first = describe(*document);
    for (int generation = 1; generation <= 10; ++generation) {
        document = loaded(saved(*document));
        ASSERT_TRUE(document) << generation;
        ASSERT_EQ(describe(*document), first) << "generation " << generation;
    }
}

TEST(DocumentRoundTrip, APictureReadIsWrittenAsTheBytesItCameIn) {
    wxMemoryOutputStream jpeg;
    ASSERT_TRUE(opaquePicture().ConvertToImage().SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    std::vector<unsigned char> bytes(jpeg.GetLength());
    jpeg.CopyTo(bytes.data(), bytes.size());
    const std::string base64 = *base64EncodeUnpadded(bytes.data(), bytes.size());
    const std::string stored = "<document><image unique=\"1\" type=\"image\"><center x=\"5\" y=\"5\"/>"
                               "<size width=\"10\" height=\"10\"/><attachment-bitmap extension=\"jpg\"><![CDATA[" +
                               base64 + "]]></attachment-bitmap></image></document>";
    tavo::P<CGraphicDocument> document = loaded(stored);
    ASSERT_TRUE(document);
    const std::string pixels = describe(*document);
    for (int generation = 1; generation <= 10; ++generation) {
        const std::string written = saved(*document);
        ASSERT_NE(written.find(base64), std::string::npos) << "generation " << generation;
        document = loaded(written);
        ASSERT_TRUE(document);
        ASSERT_EQ(describe(*document), pixels) << "generation " << generation;
    }
    // A new picture set on the element is written anew.
    auto* image = static_cast<CGraphicImage*>(document->elementAt(0).get());
    image->setBitmap(pictureWithAlpha());
    EXPECT_EQ(saved(*document).find(base64), std::string::npos);
}

namespace {

/// The text of a document in tests/graphics/documents; empty when it cannot be read.
std::string fixture(const char* name) {
    wxFFile file(wxString("graphics/documents/") + name, "rb");
    std::string text;
    if (file.IsOpened()) {
        text.resize(static_cast<std::size_t>(file.Length()));
        file.Read(text.data(), text.size());
    }
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

} // namespace

TEST(ForeignDocuments, CommentsAndInstructionsAreNeverContent) {
    tavo::P<CGraphicDocument> read = loaded(fixture("comments.xml"));
    ASSERT_TRUE(read && read->count() == 2);
    const CGraphicElement& dummy = *read->elementAt(0);
    EXPECT_EQ(dummy.tags(), (std::map<wxString, bool>{{"credits", true}, {"opening credits", true}}));
    EXPECT_EQ(dummy.groups(), (std::map<int, bool>{{4, true}}));
    EXPECT_EQ(dummy.getCenter().x, 1.5) << "an instruction named center is no child";
    auto* table = dynamic_cast<CGraphicTable*>(read->elementAt(1).get());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->getRowCount(), 2);
    ASSERT_EQ(table->getColumnCount(), 2);
    EXPECT_EQ(table->getCell(1, 0)->margin, 2);
    EXPECT_EQ(table->getCell(0, 1)->margin, 3);
    EXPECT_EQ(table->getCell(0, 1)->verticalAlign, verticalAlign::Top) << "no alignment";
    EXPECT_EQ(table->getCell(1, 1)->verticalAlign, verticalAlign::Top) << "middle";
    EXPECT_EQ(table->getCell(1, 0)->verticalAlign, verticalAlign::Bottom);
    auto* key = dynamic_cast<CIntXData*>(entryOf(*read, "count"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->getValue(), 3);
    EXPECT_FALSE(entryOf(*read, "comment"));
    const std::string written = saved(*read);
    EXPECT_EQ(written.find("comment"), std::string::npos) << written;
    EXPECT_EQ(written.find("\"middle\""), std::string::npos) << written;
}

TEST(ForeignDocuments, WrappedAndPaddedBase64IsReadAsAnyDecoderReadsIt) {
    tavo::P<CGraphicDocument> read = loaded(fixture("base64.xml"));
    ASSERT_TRUE(read && read->count() == 4);
    for (int i = 0; i < 3; ++i) {
        auto* image = dynamic_cast<CGraphicImage*>(read->elementAt(i).get());
        ASSERT_TRUE(image && image->getBitmap()) << i << ": the picture is read";
        wxImage pixels = image->getBitmap()->ConvertToImage();
        EXPECT_EQ(pixels.GetWidth(), 3) << i;
        EXPECT_EQ(wxColour(pixels.GetRed(0, 0), pixels.GetGreen(0, 0), pixels.GetBlue(0, 0)), wxColour(255, 0, 0)) << i;
        EXPECT_EQ(wxColour(pixels.GetRed(2, 1), pixels.GetGreen(2, 1), pixels.GetBlue(2, 1)), wxColour(0, 0, 255)) << i;
    }
    auto* textElement = dynamic_cast<CGraphicText*>(read->elementAt(3).get());
    ASSERT_TRUE(textElement && textElement->getBuffer());
    EXPECT_EQ(textElement->getBuffer()->GetText(), "Wrapped and padded rich text");
}

namespace {

/// Counts what reaches the toolkit's log, which in a program with a window shows each error in a message box.
class CountedLog : public wxLog {
public:
    CountedLog() : enabled_(wxLog::EnableLogging(true)), previous_(wxLog::SetActiveTarget(this)) {}
    ~CountedLog() override {
        wxLog::SetActiveTarget(previous_);
        wxLog::EnableLogging(enabled_);
    }
    CountedLog(const CountedLog&) = delete;
    CountedLog& operator=(const CountedLog&) = delete;
    int messages = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }

private:
    bool enabled_;
    wxLog* previous_;
};

} // namespace

TEST(ForeignDocuments, ARichTextFailureIsToldWithWhatWasLeftOut) {
    CountedLog log;
    const std::string broken = "<document><text unique=\"1\" type=\"text\"><center x=\"1\" y=\"1\"/>"
                               "<attachment-richtextbuffer><![CDATA[PHJpY2h0ZXh0Pjxw]]></attachment-richtextbuffer>"
                               "</text></document>";
    wxXmlDocument xml;
    ASSERT_EQ(xml::readXml(std::span(reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size()), xml),
              xml::XmlReading::Read);
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    document->fromXml(xml.GetRoot(), store.get());
    ASSERT_EQ(store->leftOut().size(), 1u);
    EXPECT_EQ(store->leftOut()[0], "rich text left out: is not well-formed XML");
    EXPECT_EQ(log.messages, 0) << "nothing goes to the toolkit's log";
}
