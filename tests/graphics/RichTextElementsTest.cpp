/*
 * Builds graphic documents from short XML strings and checks what the text, circular text and
 * table elements make of them. In the usual path a helper wraps an element's attributes and
 * attachments in XML, the document is parsed, its single element is fetched by type, and getters,
 * buffer styles or a drawn bitmap are compared with known numbers. Several tests also write a
 * document and read it again, so that loading and storing are held to the same expectations. State
 * outside the tests matters too: default styles and buffers come from the global skin manager, and
 * one test takes away the toolkit's global colour database while it runs.
 */
#include "RichTextTesting.h"
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/elements/CGraphicTable.h"
#include "graphics/elements/CGraphicText.h"
#include "graphics/elements/CGraphicTextCircle.h"
#include "graphics/skin/CSkinManager.h"
#include "tests/graphics/DrawnElement.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <gtest/gtest.h>
#include <utility>
#include <wx/gdicmn.h>

using namespace graphics;
using namespace graphics::testing;

namespace {

/// The document's one element, held so that it outlives the document.
template <class T>
tavo::P<T> only(const tavo::P<CGraphicDocument>& document) {
    EXPECT_TRUE(document);
    // EXPECT_TRUE above records a failure but does not return, so a null document has to be caught
    // again before count() is called on it.
    if (!document || document->count() != 1)
        return nullptr;
    // An element of another class makes the cast give null. Callers therefore assert the result
    // before they use it.
    return tavo::P<T>(dynamic_cast<T*>(document->elementAt(0).get()));
}

/// The combined style of the run at a position, as the engine draws it.
wxRichTextAttr styleAt(wxRichTextBuffer& buffer, long position) {
    wxRichTextAttr style;
    buffer.GetStyle(position, style);
    return style;
}

// The numbers 93 and 92 are read back as wxFONTSTYLE_ITALIC and wxFONTWEIGHT_BOLD. Face, size and
// colour differ from those of the styled runs below, so a mix-up between default and run shows.
const wxString defaultFont = "<defaultFont font=\"Liberation Serif\" fontStyle=\"93\" fontWeight=\"92\" "
                             "fontUnderlined=\"true\" fontSize=\"14\" textColour=\"#0000FF\"/>";

} // namespace

// The last number of each run is its paragraph alignment: 2 is expected back as centred and 3 as
// right-aligned.
TEST(TextElement, StoredRichTextLoadsWithFacesSizesColoursAlignmentAndDefaultFont) {
    const wxString xml = elementXml(
        "text", 50, 20, 80, 30, "name=\"credits\"",
        defaultFont +
            richTextAttachment({{"Red", R"(fontface="Arial" fontsize="20" fontweight="92" textcolor="#FF0000")", 2},
                                {"Mono", R"(fontface="Courier New" fontsize="8")", 3}}));
    tavo::P<CGraphicDocument> first = documentFromXml(xml);
    // The same after writing it and reading it back.
    tavo::P<CGraphicDocument> again = roundTrip(*first);
    // Both documents stay alive through the loop, and the same checks run on what was parsed and
    // on what came back from writing, so an attribute lost by the writer fails in the second pass.
    for (const tavo::P<CGraphicDocument>& document : {first, again}) {
        tavo::P<CGraphicText> text = only<CGraphicText>(document);
        ASSERT_TRUE(text);
        ASSERT_NE(text->getBuffer(), nullptr);
        wxRichTextBuffer& buffer = *text->getBuffer();
        EXPECT_EQ(buffer.GetText(), "Red\nMono");
        // Positions count through the whole text including the line break: "Red" takes 0 to 2, the
        // break 3 and "Mono" 4 to 7. Positions 1 and 5 thus lie inside the first and second run.
        const wxRichTextAttr red = styleAt(buffer, 1);
        EXPECT_EQ(red.GetFontFaceName(), "Arial");
        EXPECT_EQ(red.GetFontSize(), 20);
        EXPECT_EQ(red.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(red.GetTextColour(), wxColour(255, 0, 0));
        EXPECT_EQ(red.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
        const wxRichTextAttr mono = styleAt(buffer, 5);
        EXPECT_EQ(mono.GetFontFaceName(), "Courier New");
        EXPECT_EQ(mono.GetFontSize(), 8);
        EXPECT_EQ(mono.GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);

        const wxRichTextAttr& defaults = text->getDefaultAttributes();
        EXPECT_EQ(defaults.GetFontFaceName(), "Liberation Serif");
        EXPECT_EQ(defaults.GetFontStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(defaults.GetFontWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_TRUE(defaults.GetFontUnderlined());
        EXPECT_EQ(defaults.GetFontSize(), 14);
        EXPECT_EQ(defaults.GetTextColour(), wxColour(0, 0, 255));
        // The default font has to reach the buffer's basic style as well as the element's own
        // attributes, since text without a style of its own is drawn from the buffer.
        EXPECT_EQ(buffer.GetBasicStyle().GetFontFaceName(), "Liberation Serif");
        EXPECT_EQ(text->getName(), "credits");
    }
}

TEST(TextElement, DefaultFontStylesTextThatNamesNoneOfItsOwn) {
    // Neither the paragraph nor the text tag carries a font attribute, so whatever style is found
    // at position 2 must come from the default font.
    const wxString plain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
                           "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><text>Plain</text>"
                           "</paragraph></paragraphlayout></richtext>";
    tavo::P<CGraphicText> text = only<CGraphicText>(documentFromXml(
        elementXml("text", 0, 0, 50, 10, "", defaultFont + attachment("attachment-richtextbuffer", plain))));
    ASSERT_TRUE(text && text->getBuffer());
    const wxRichTextAttr style = styleAt(*text->getBuffer(), 2);
    EXPECT_EQ(style.GetFontFaceName(), "Liberation Serif");
    EXPECT_EQ(style.GetFontSize(), 14);
    EXPECT_EQ(style.GetTextColour(), wxColour(0, 0, 255));
}

// A stored default font takes the place of the skin's default style and is not merged into it:
// with just a size stored, face, underline, spacing and colour must all be unset afterwards.
TEST(TextElement, DefaultFontReplacesTheFactoryStyleWhole) {
    const wxString sizeOnly = "<defaultFont fontSize=\"14\"/>";
    tavo::P<CGraphicText> text = only<CGraphicText>(
        documentFromXml(elementXml("text", 25, 5, 50, 10, "", sizeOnly + richTextAttachment({{"Plain", ""}}))));
    ASSERT_TRUE(text && text->getBuffer());
    // The position is the element's centre: 25,5 with a size of 50 by 10 covers 0,0 to 50,10,
    // which at scale 4 fills the 200 by 40 bitmap exactly.
    wxBitmap picture = picture_testing::drawnElement(*text, CMatrix4::scaling(4, 4), 200, 40);
    EXPECT_FALSE(picture_testing::inkBox(picture).IsEmpty()) << "drawn in an installed face";
    // This precondition gives the spacing check below its meaning. If the skin's style had no
    // paragraph spacing, its absence from the element would not show that the style was replaced.
    ASSERT_TRUE(getSkinManager()->getDefaultStyle().HasParagraphSpacingAfter()) << "a paragraph style";
    for (const wxRichTextAttr& style : {text->getDefaultAttributes(), text->getBuffer()->GetBasicStyle()}) {
        EXPECT_EQ(style.GetFontFaceName(), "") << "no face stored, none kept";
        EXPECT_EQ(style.GetFontSize(), 14);
        EXPECT_FALSE(style.GetFontUnderlined());
        EXPECT_FALSE(style.HasParagraphSpacingAfter());
        EXPECT_FALSE(style.HasLineSpacing());
        EXPECT_FALSE(style.HasTextColour());
    }
}

/// The toolkit as a host leaves it that started it without a GUI: no colour database.
class NoColourDatabase {
public:
    // Clears the global pointer and keeps the old value in one step. The database itself is not
    // deleted.
    NoColourDatabase() : saved_(std::exchange(wxTheColourDatabase, nullptr)) {}
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so later
    // tests find the database again.
    ~NoColourDatabase() { wxTheColourDatabase = saved_; }
    // A copy would write the saved pointer back a second time, at the end of its own life, so
    // copying is ruled out.
    NoColourDatabase(const NoColourDatabase&) = delete;
    NoColourDatabase& operator=(const NoColourDatabase&) = delete;

private:
    wxColourDatabase* saved_;
};

TEST(TextElement, ColoursGoByTheirCssFormWhereNoColourDatabaseNamesThem) {
    // Declared first so that parsing, writing and the skin lookup below all run without the
    // database. It is destroyed last.
    const NoColourDatabase guiless;
    tavo::P<CGraphicText> text = only<CGraphicText>(documentFromXml(elementXml(
        "text", 0, 0, 50, 10, "", "<defaultFont textColour=\"#000000\"/>" + richTextAttachment({{"x", ""}}))));
    ASSERT_TRUE(text);
    std::unique_ptr<wxXmlDocument> xml = writeDocument(*documentOf(text));
    // Without the database black has no name to be written under, so the colour stored as #000000
    // comes out in its rgb() form.
    EXPECT_NE(xmlText(*xml).find("textColour=\"rgb(0, 0, 0)\""), wxString::npos) << xmlText(*xml);
    // A name such as "blue" can't be looked up here and leaves an invalid colour, which equals
    // wxColour(). The hex and rgb() forms are parsed from their digits and still work.
    for (auto [stored, colour] :
         {std::pair{"blue", wxColour()}, {"#0000FF", wxColour(0, 0, 255)}, {"rgb(0, 255, 0)", wxColour(0, 255, 0)}}) {
        const wxString font = wxString::Format("<defaultFont font=\"Arial\" textColour=\"%s\"/>", stored);
        tavo::P<CGraphicText> read = only<CGraphicText>(
            documentFromXml(elementXml("text", 0, 0, 50, 10, "", font + richTextAttachment({{"x", ""}}))));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getDefaultAttributes().GetTextColour(), colour) << stored;
    }
    EXPECT_EQ(getSkinManager()->getColour(0), wxColour(191, 191, 191));
}

TEST(TextElement, WithoutAttachmentIsEmptyAndIgnoresItsDefaultFont) {
    tavo::P<CGraphicText> empty = CGraphicText::create();
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(empty->getHint(), "Double click to edit");
    std::unique_ptr<wxXmlDocument> xml = writeDocument(*documentOf(empty));
    const wxString written = xmlText(*xml);
    EXPECT_EQ(written.find("<defaultFont"), wxString::npos) << "the factory's style is not stored";
    EXPECT_EQ(written.find("attachment-richtextbuffer"), wxString::npos);
    // The default font asks for size 14, but there is no rich text attachment for it to apply to.
    // The element stays empty and keeps the size of the skin's default style.
    tavo::P<CGraphicText> read = only<CGraphicText>(documentFromXml(elementXml("text", 0, 0, 5, 5, "", defaultFont)));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isEmpty());
    EXPECT_EQ(read->getDefaultAttributes().GetFontSize(), getSkinManager()->getDefaultStyle().GetFontSize());
}

TEST(TextElement, CopiesClonesAndClears) {
    tavo::P<CGraphicText> source = only<CGraphicText>(
        documentFromXml(elementXml("text", 3, 4, 20, 10, "name=\"n\"", richTextAttachment({{"Copy me", ""}}))));
    ASSERT_TRUE(source);
    tavo::P<CGraphicElement> clone = source->clone();
    auto* copy = dynamic_cast<CGraphicText*>(clone.get());
    ASSERT_TRUE(copy && copy->getBuffer());
    // The clone must own a separate buffer with equal text; with a shared one, editing the clone
    // would change its source.
    EXPECT_NE(copy->getBuffer(), source->getBuffer());
    EXPECT_EQ(copy->getBuffer()->GetText(), "Copy me");
    EXPECT_TRUE(copy->getBuffer()->IsDirty());

    // An empty text keeps what this one holds; another kind copies only the element part.
    copy->copyFrom(CGraphicText::create().get());
    EXPECT_EQ(copy->getBuffer()->GetText(), "Copy me");
    tavo::P<CGraphicTextCircle> circle = CGraphicTextCircle::create();
    circle->copyFrom(source.get());
    ASSERT_TRUE(circle->getBuffer());
    // Copying from a plain text must not turn the circle into one: it keeps its own type and still
    // has a buffer.
    EXPECT_EQ(circle->getType(), GraphicElementType::TextCircle);

    EXPECT_EQ(copy->getHint(), "Double click to edit text");
    // Clearing an element that holds text also drops its name "n". The second call below meets an
    // element that is already empty and leaves the new name alone, so the order of clearContent
    // and setName matters here.
    copy->clearContent();
    EXPECT_TRUE(copy->isEmpty());
    EXPECT_EQ(copy->getName(), "");
    copy->setName("kept");
    copy->clearContent();
    EXPECT_EQ(copy->getName(), "kept");
}

TEST(CircularText, TypeReadsInAnyCaseAndUnknownNamesFail) {
    for (auto [value, type] : {std::pair{"CONVEX", 0}, {"concav", 1}, {"", 1}}) {
        const wxString attributes = wxString::Format("circle-type=\"%s\"", value);
        // Read through readXml directly, not through a document, because the type has to be set on
        // the element before reading. The rows then show what each stored name, the empty one
        // included, does to a circle that already has a type.
        tavo::P<CGraphicTextCircle> circle = CGraphicTextCircle::create();
        circle->setCircleType(CGraphicTextCircle::Concave);
        std::unique_ptr<wxXmlDocument> xml =
            parseXml(elementXml("text-circle", 0, 0, 30, 30, attributes, richTextAttachment({{"abc", ""}})));
        tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
        circle->readXml(xml->GetRoot(), store.get());
        EXPECT_EQ(circle->getCircleType(), type) << value;
    }
    // The accepted spelling has no final e: "concav" is read above, whereas "concave" makes
    // loading throw.
    EXPECT_THROW(documentFromXml(elementXml("text-circle", 0, 0, 9, 9, "circle-type=\"concave\"", "")),
                 wxutil::CWXError);

    tavo::P<CGraphicTextCircle> circle = CGraphicTextCircle::create();
    circle->setCircleType(CGraphicTextCircle::Concave);
    circle->setSize({100, 40});
    circle->setRotation(30);
    // The rotation does not enter the extent of a circle. A 100 by 40 box turned by 30 degrees
    // would be about 86.6 + 20 = 106.6 wide, yet 100 is expected.
    EXPECT_EQ(circle->getRotatedExtent().x, 100);
    tavo::P<CGraphicTextCircle> read = only<CGraphicTextCircle>(roundTrip(*documentOf(circle)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getCircleType(), CGraphicTextCircle::Concave);
    EXPECT_EQ(CSheetItemFormat::NewInstance("Text-Circle")->getType(), GraphicElementType::TextCircle);
}

namespace {

// Two columns by three rows. Children of rows count as rows whatever their tag, so a and b make up
// the second and third, and an empty height reads as 10. The second column is hidden, which leaves
// 30 as the table's visible width.
const wxString twoByThree =
    "<rows><row height=\"12\" content-id=\"r0\"/><a/><b height=\"\"/></rows>"
    "<cols><col width=\"30\" name=\"left\"/><col width=\"50\" visible=\"false\" hidden-by-theme=\"true\"/></cols>";

// Writes the given number of cells, each with its index as margin, so that a test can tell from
// the margin which stored cell landed where. Just cell 1 holds text.
wxString cells(int count, const wxString& align = "top") {
    wxString xml = "<cells>";
    for (int i = 0; i < count; ++i)
        xml += wxString::Format("<cell margin=\"%d\" vertical-align=\"%s\">%s</cell>", i, align,
                                i == 1 ? richTextAttachment({{"one", ""}}) : wxString());
    return xml + "</cells>";
}

tavo::P<CGraphicTable> table(const tavo::P<CGraphicDocument>& document) {
    return only<CGraphicTable>(document);
}

} // namespace

TEST(TableElement, ReadsTheGridRowByRowAndWritesItBack) {
    // The stored width of 999 is deliberately wrong: the table must take its width from the
    // visible columns, here 30.
    tavo::P<CGraphicDocument> first = documentFromXml(elementXml("table", 40, 20, 999, 30, "", twoByThree + cells(6)));
    tavo::P<CGraphicDocument> again = roundTrip(*first);
    for (const tavo::P<CGraphicDocument>& document : {first, again}) {
        tavo::P<CGraphicTable> grid = table(document);
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->getRowCount(), 3);
        ASSERT_EQ(grid->getColumnCount(), 2);
        EXPECT_EQ(grid->getRow(0)->height, 12);
        EXPECT_EQ(grid->getRow(0)->contentId, "r0");
        EXPECT_EQ(grid->getRow(2)->height, 10);
        EXPECT_EQ(grid->getColumn(0)->name, "left");
        EXPECT_FALSE(grid->getColumn(1)->visible);
        EXPECT_TRUE(grid->getColumn(1)->hiddenByTheme);
        for (int i = 0; i < 6; ++i) {
            // getCell takes the column first, then the row. Cells are stored row by row, so index
            // 5 is column 5 % 2 = 1 in row 5 / 2 = 2.
            tavo::P<CGraphicTable::CCell> cell = grid->getCell(i % 2, i / 2);
            EXPECT_EQ(cell->margin, i);
            EXPECT_EQ(cell->row, i / 2);
            EXPECT_EQ(cell->column, i % 2);
            EXPECT_EQ(cell->buffer != nullptr, i == 1);
        }
        EXPECT_EQ(grid->getSize().x, 30) << "only visible columns count";
        EXPECT_EQ(grid->getBoundingRect().width, 30) << "the box is the drawn grid";
        EXPECT_TRUE(grid->isLayoutDirty());
    }
    const wxString written = xmlText(*writeDocument(*first));
    EXPECT_NE(written.find("visible=\"false\""), wxString::npos);
    // The first column is not hidden by the theme, and the writer leaves that attribute out
    // instead of storing it as false.
    EXPECT_EQ(written.find("hidden-by-theme=\"false\""), wxString::npos);
}

TEST(TableElement, MissingCellsAreEmptyAndSurplusOnesIgnored) {
    // The grid has six places, so these counts stand for no cells, too few and too many.
    for (int count : {0, 4, 9}) {
        tavo::P<CGraphicTable> grid =
            table(documentFromXml(elementXml("table", 0, 0, 1, 1, "", twoByThree + cells(count))));
        ASSERT_TRUE(grid);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                tavo::P<CGraphicTable::CCell> cell = grid->getCell(c, r);
                ASSERT_TRUE(cell) << count;
                // With four cells stored, column 1 of row 1 has margin 1 * 2 + 1 = 3, while both
                // cells of row 2 exist with margin 0. With nine stored, indexes 6 to 8 have no
                // place and must not disturb the first six.
                EXPECT_EQ(cell->margin, r * 2 + c < count ? r * 2 + c : 0) << count;
            }
    }
}

TEST(TableElement, VerticalAlignNamesAnyCaseOthersReadAsTop) {
    for (auto [align, read] : {std::pair{"CENTER", verticalAlign::Center},
                               {"bottom", verticalAlign::Bottom},
                               {"middle", verticalAlign::Top},
                               {"", verticalAlign::Top}}) {
        tavo::P<CGraphicTable> grid =
            table(documentFromXml(elementXml("table", 0, 0, 1, 1, "", twoByThree + cells(6, align))));
        ASSERT_TRUE(grid) << align;
        // Column 1 of row 2 is the last of the six cells, so the alignment must have been read
        // right to the end of the list.
        EXPECT_EQ(grid->getCell(1, 2)->verticalAlign, read) << align;
    }
    // Writing a value that has no name gives "unknown" rather than failing.
    EXPECT_EQ(VerticalAlignToXml(7), "unknown");
}

TEST(TableElement, ANewWidthScalesEveryColumn) {
    tavo::P<CGraphicTable> grid = CGraphicTable::create();
    grid->setDimensions(3, 1);
    // The visible columns add up to 100. The hidden 30 does not count towards the table's width
    // but is scaled along with the others.
    for (auto [index, width, visible] : {std::tuple{0, 50.0, true}, {1, 50.0, true}, {2, 30.0, false}}) {
        grid->getColumn(index)->width = width;
        grid->getColumn(index)->visible = visible;
    }
    // Clears the flag after the set-up, so that the checks below show what setSize alone does to
    // it.
    grid->setLayoutDirty(false);
    // A difference of 0.00005 counts as no change, so rounding in a caller does not force a new
    // layout.
    grid->setSize({100.00005, 8});
    EXPECT_FALSE(grid->isLayoutDirty()) << "the same width";
    // The factor is 200 / 100 = 2, which takes the visible columns from 50 to 100 and the hidden
    // one from 30 to 60.
    grid->setSize({200, 8});
    EXPECT_TRUE(grid->isLayoutDirty());
    EXPECT_EQ(grid->getColumn(0)->width, 100);
    EXPECT_EQ(grid->getColumn(2)->width, 60);
    EXPECT_EQ(grid->getSize().x, 200);
    EXPECT_EQ(grid->getSize().y, 8);

    // Columns of no width have nothing to scale: they stay as they are.
    tavo::P<CGraphicTable> zero = CGraphicTable::create();
    zero->setDimensions(2, 1);
    zero->getColumn(1)->visible = false;
    zero->getColumn(1)->width = 7;
    // The visible width is 0, so there is no factor to be had from 40 / 0. The widths stay, the
    // hidden 7 included, but the height of 5 is still taken.
    zero->setSize({40, 5});
    EXPECT_EQ(zero->getColumn(0)->width, 0);
    EXPECT_EQ(zero->getColumn(1)->width, 7);
    EXPECT_EQ(zero->getSize().y, 5);
}

TEST(TableElement, ACellOfItsOwnAlignmentCostsNothing) {
    // Two cells, then one whose alignment has no name, and too few cells for the grid.
    const wxString cellsXml = "<cells><cell vertical-align=\"top\">" + richTextAttachment({{"kept", ""}}) +
                              "</cell><cell vertical-align=\"top\"/><cell vertical-align=\"middle\"/></cells>";
    std::unique_ptr<wxXmlDocument> xml = parseXml(elementXml("table", 20, 16, 1, 30, "", twoByThree + cellsXml));
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    tavo::P<CGraphicTable> grid = CGraphicTable::create();
    // Three cells are stored for six places and the third has an unknown alignment. Reading must
    // still yield a full grid in which every cell knows its row and column.
    EXPECT_NO_THROW(grid->readXml(xml->GetRoot(), store.get()));
    ASSERT_EQ(grid->getRowCount(), 3);
    ASSERT_EQ(grid->getColumnCount(), 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            tavo::P<CGraphicTable::CCell> cell = grid->getCell(c, r);
            EXPECT_EQ(cell->row, r);
            EXPECT_EQ(cell->column, c);
        }
    ASSERT_NE(grid->getCell(0, 0)->buffer, nullptr);
    EXPECT_EQ(grid->getCell(0, 0)->buffer->GetText(), "kept");
    EXPECT_EQ(grid->getBoundingRect().width, 30);
    // The table is centred on 20,16 and is 30 by 30, so it starts at 5,1 and ends at x = 35. At
    // scale 4 that is a left edge of 20, a top of 4 and a right edge of 140; the first row, 12
    // high, ends at 4 + 48 = 52.
    wxBitmap picture = picture_testing::drawnElement(*grid, CMatrix4::scaling(4, 4), 160, 140);
    const wxRect ink = picture_testing::inkBox(picture);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.GetLeft(), 20) << "inside the first column";
    EXPECT_LE(ink.GetRight(), 140);
    EXPECT_LE(ink.GetBottom(), 4 + 12 * 4) << "in the first row";
}

TEST(TableElement, StoredWidthIsTheVisibleColumnsWhereverTheyChange) {
    tavo::P<CGraphicTable> grid = table(documentFromXml(elementXml("table", 0, 0, 1, 1, "", twoByThree + cells(6))));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getBoundingRect().width, 30);
    // Changing the dimensions does not carry the old widths over: the visible 30 of the first
    // column is gone as well.
    grid->setDimensions(3, 2);
    EXPECT_EQ(grid->getBoundingRect().width, 0) << "new columns have no width";
    grid->setLayoutDirty(false);
    // The setter is called on the column, yet the table's flag and width must follow, so a column
    // has to reach the table it belongs to.
    grid->getColumn(0)->setWidth(25);
    EXPECT_TRUE(grid->isLayoutDirty());
    grid->getColumn(1)->setWidth(15);
    EXPECT_EQ(grid->getBoundingRect().width, 40);
    grid->getColumn(1)->setVisible(false);
    EXPECT_EQ(grid->getBoundingRect().width, 25);
    tavo::P<CGraphicTable> other = CGraphicTable::create();
    other->setDimensions(1, 0);
    other->getColumn(0)->setWidth(12);
    // Copying from a column of another table must update the table of the target: 25 visible plus
    // the copied 12 gives 37.
    grid->getColumn(2)->copyFrom(other->getColumn(0).get());
    EXPECT_EQ(grid->getBoundingRect().width, 37);
    EXPECT_EQ(grid->getSize().x, 37);
}

TEST(TableElement, CopyClearAndEmptiness) {
    tavo::P<CGraphicTable> source = table(documentFromXml(elementXml("table", 0, 0, 1, 1, "", twoByThree + cells(6))));
    ASSERT_TRUE(source);
    tavo::P<CGraphicTable> copy = CGraphicTable::create();
    copy->setDimensions(2, 3);
    // Gives the target text in a place where the source has none, so the copy has something to
    // remove. The cell takes ownership of the new buffer.
    copy->getCell(0, 0)->buffer.reset(getSkinManager()->createRichTextBuffer(nullptr));
    copy->copyFrom(source.get());
    EXPECT_EQ(copy->getRowCount(), 3);
    EXPECT_EQ(copy->getCell(0, 0)->buffer, nullptr) << "a cell without text empties the copy's";
    ASSERT_NE(copy->getCell(1, 0)->buffer, nullptr);
    EXPECT_NE(copy->getCell(1, 0)->buffer.get(), source->getCell(1, 0)->buffer.get());
    EXPECT_EQ(copy->getCell(1, 0)->buffer->GetText(), "one");
    EXPECT_EQ(copy->getHint(), "Double click to edit table");

    // Clearing removes the text but keeps the grid: both columns and the visible width of 30
    // remain.
    copy->clearContent();
    EXPECT_TRUE(copy->isEmpty());
    EXPECT_EQ(copy->getColumnCount(), 2);
    EXPECT_EQ(copy->getSize().x, 30);
    EXPECT_EQ(CSheetItemFormat::NewInstance("TABLE")->getType(), GraphicElementType::Table);
    EXPECT_EQ(CSheetItemFormat::NewInstance("text")->getType(), GraphicElementType::Text);
    // A table-content root is accepted in place of the usual element and yields a table too. With
    // one column and no rows or cells it counts as empty.
    tavo::P<CGraphicTable> content =
        table(documentFromXml("<table-content><cols><col width=\"4\"/></cols></table-content>"));
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->isEmpty());
}
