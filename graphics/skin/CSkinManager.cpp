/*
 * Draws, loads and keeps the bitmaps of the skin, and supplies its colours and rich text styles.
 * Key caps, skin files and rendered labels share one map, bitmaps_, under text keys; a method
 * looks there first and makes the bitmap when it is missing. The map owns the bitmaps, so callers
 * get plain pointers that end with the manager at the latest. The style sheet is built on first
 * need by getDefaultStyle or createRichTextBuffer and then kept.
 */
#include "graphics/skin/CSkinManager.h"
#include "core/services/CGlobalObjFactory.h"
#include "graphics/drawing/CTextWrapper.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/language/CLanguageManager.h"
#include "graphics/skin/CArtProvider.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <wx/dcmemory.h>
#include <wx/tokenzr.h>

namespace graphics {

namespace {

constexpr int customColourCount = 16;
constexpr int keyCapPadding = 4;
constexpr double keyCapRadius = 3.0;
constexpr int labelPadding = 4;
constexpr int labelMargin = 2;
constexpr int smallestLabelPoints = 6;
constexpr int measuringSide = 100;
constexpr int keyMeasuringSide = 10;
// Marks the transparent pixels of a key cap: makeKeyCapBitmap fills the ground with it and then
// masks it out. The cap's own white, black and grey must stay different from it.
const wxColour keyColour(255, 0, 128);
const wxChar* const japanese = wxT("ja-JP");

// One key cap that the constructor makes: `key` and `defaultText` go to localize, and `cacheName`
// is its key in bitmaps_.
struct KeyCap {
    const char* key;
    const char* defaultText;
    const wxChar* cacheName;
    int keyCode;
};
// Toolkit key codes of Alt, Escape, Control and Shift.
constexpr KeyCap keyCaps[] = {{"graphics.Keyname.Alt", "Alt", wxT("KEY_ALT"), WXK_ALT},
                              {"graphics.Keyname.Esc", "Esc", wxT("KEY_ESC"), WXK_ESCAPE},
                              {"graphics.Keyname.Ctrl", "Ctrl", wxT("KEY_CONTROL"), WXK_CONTROL},
                              {"graphics.Keyname.Shift", "Shift", wxT("KEY_SHIFT"), WXK_SHIFT}};

wxFont normalFont() {
    return *wxStockGDI::instance().GetFont(wxStockGDI::FONT_NORMAL);
}

// The cache key names everything that changes the rendered label. A new parameter that affects the
// drawing must be added here too, or labels that differ would share one bitmap.
wxString styledTextKey(const wxString& text, const wxFont& font, const wxColour& textColour,
                       const wxColour& outlineColour, int width) {
    return wxString::Format(wxT("%s/%s/%s/%s/%d"), text, font.GetNativeFontInfoDesc(), xml::colourToText(textColour),
                            xml::colourToText(outlineColour), width);
}

// The widest line and the sum of the line heights; blank lines do not count.
wxSize measureText(wxDC& dc, const wxString& text) {
    wxSize size;
    // With white space as the delimiter the tokenizer works like strtok and skips empty tokens, so
    // "a\n\nb" measures as two lines.
    wxStringTokenizer lines(text, wxT("\n"));
    while (lines.HasMoreTokens()) {
        const wxSize line = dc.GetTextExtent(lines.GetNextToken());
        size.x = std::max(size.x, line.x);
        size.y += line.y;
    }
    return size;
}

// The text drawn outlined onto a new picture of the size; in mask mode everything drawn is white.
wxBitmap outlinedPicture(const wxSize& size, const wxFont& font, const wxString& text, const wxColour& textColour,
                         const wxColour& outlineColour, bool mask) {
    wxBitmap picture(size.x, size.y);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        if (mask)
            dc.setMaskMode(true);
        dc.SetFont(font);
        dc.drawOutlinedText(text, 0, 0, textColour, outlineColour);
    }
    return picture;
}

// The setters also raise the flags of the parts they set; the helpers in buildStyleSheet replace
// those flags with their own choice.
wxRichTextAttr fontAttributes(const wxString& face, int points, wxFontStyle style, wxFontWeight weight) {
    wxRichTextAttr attributes;
    attributes.SetFontFaceName(face);
    attributes.SetFontSize(points);
    attributes.SetFontStyle(style);
    attributes.SetFontWeight(weight);
    return attributes;
}

// The parts of an attribute set that the sheet's styles define.
constexpr long fontParts = wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_SIZE | wxTEXT_ATTR_FONT_WEIGHT |
                           wxTEXT_ATTR_FONT_ITALIC | wxTEXT_ATTR_FONT_UNDERLINE;
constexpr long indents = wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT;
// The parts that the Normal style defines. Those that fontAttributes does not set, such as tabs
// and line spacing, count as defined with their default values.
constexpr long normalParts = wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_BACKGROUND_COLOUR | fontParts |
                             wxTEXT_ATTR_ALIGNMENT | indents | wxTEXT_ATTR_TABS | wxTEXT_ATTR_PARA_SPACING_AFTER |
                             wxTEXT_ATTR_PARA_SPACING_BEFORE | wxTEXT_ATTR_LINE_SPACING | wxTEXT_ATTR_BULLET_STYLE |
                             wxTEXT_ATTR_BULLET_NUMBER;

// A wxRichTextListStyleDefinition has ten levels, 0 to 9.
constexpr int listLevels = 10;
constexpr int indentStep = 100; // tenths of a millimetre

} // namespace

// The key cap texts are localized here once; a cap keeps its text because later requests find it
// in the cache.
CSkinManager::CSkinManager() : artProvider_(createArtProvider()) {
    for (const KeyCap& cap : keyCaps)
        makeKeyCapBitmap(cap.keyCode, localize(cap.key, cap.defaultText), cap.cacheName);
    for (int i = 0; i < customColourCount; ++i)
        colourData_.SetCustomColour(i, wxColour(wxT("white")));
}

// Every bitmap pointer handed out from bitmaps_ becomes invalid here.
CSkinManager::~CSkinManager() {
    styleSheet_.reset();
    bitmaps_.clear();
    artProvider_ = nullptr;
}

// Gives null both for an unknown key and for an entry that holds no bitmap, so callers treat the
// two alike and try to make it.
const wxBitmap* CSkinManager::cached(const wxString& key) const {
    auto found = bitmaps_.find(key);
    return found == bitmaps_.end() ? nullptr : found->second.get();
}

// Draws the text on a white, rounded key with a grey halo. A text of 20 by 13 pixels gives a cap
// of 24 by 17; x0 is 12 - 11 = 1 and y0 is 8 - 7 = 1, so the black text starts at (2, 2) with two
// pixels free on every side.
const wxBitmap* CSkinManager::makeKeyCapBitmap(int, const wxString& text, const wxString& cacheName) {
    if (const wxBitmap* existing = cached(cacheName))
        return existing;
    wxSize extent;
    {
        // A memory DC needs a bitmap before it can measure; its size does not matter, as nothing
        // is drawn on it.
        wxBitmap measuring(keyMeasuringSide, keyMeasuringSide);
        wxMemoryDC dc(measuring);
        dc.SetFont(normalFont());
        extent = dc.GetTextExtent(text);
    }
    wxBitmap cap(extent.x + keyCapPadding, extent.y + keyCapPadding);
    {
        wxMemoryDC dc(cap);
        const int width = cap.GetWidth();
        const int height = cap.GetHeight();
        dc.SetFont(normalFont());
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(keyColour));
        // Covers the whole bitmap, so that the corners left outside the rounded rectangle carry
        // the mask colour.
        dc.DrawRectangle(0, 0, width, height);
        dc.SetBrush(wxBrush(wxColour(255, 255, 255)));
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRoundedRectangle(0, 0, width, height, keyCapRadius);
        const int x0 = width / 2 - (extent.x + 2) / 2;
        const int y0 = height / 2 - (extent.y + 2) / 2;
        dc.SetTextForeground(wxColour(200, 200, 200));
        // Nine grey copies, shifted by 0 to 2 pixels each way, surround the black text drawn at
        // the middle shift of 1 with a one-pixel halo.
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j)
                dc.DrawText(text, x0 + i, y0 + j);
        dc.SetTextForeground(*wxStockGDI::GetColour(wxStockGDI::COLOUR_BLACK));
        dc.DrawText(text, x0 + 1, y0 + 1);
    }
    auto result = std::make_unique<wxBitmap>(cap);
    // The mask is set after the DC has let go of the bitmap, and the bitmap takes ownership of it.
    result->SetMask(new wxMask(*result, keyColour));
    // Moving the unique_ptr into the map does not move the bitmap, so this pointer stays good.
    const wxBitmap* stored = result.get();
    bitmaps_[cacheName] = std::move(result);
    return stored;
}

const wxBitmap* CSkinManager::getBitmap(const wxString& name, bool plain) {
    // The prefix keeps the two variants of a name apart. Plain names share their keys with the key
    // caps, so a plain "KEY_ALT" finds the cap, not a file.
    const wxString key = plain ? name : wxT("-") + name;
    if (const wxBitmap* existing = cached(key))
        return existing;
    std::unique_ptr<wxBitmap>& entry = bitmaps_[key];
    // When the provider has no such file the entry stays empty and null is returned; the next call
    // then asks the provider again. An invalid bitmap, by contrast, is kept like a good one.
    entry.reset(artProvider_->getBitmap(name, plain));
    return entry.get();
}

// A colour counts when its flag in colourSet_ is raised, so colourSet_ must be at least as long as
// colours_. Any other index, negative ones included, gets a built-in default, black unless it is
// one of the two frames.
wxColour CSkinManager::getColour(int index) const {
    if (index >= 0 && index < static_cast<int>(colours_.size()) && colourSet_[index])
        return colours_[index];
    switch (index) {
    case ElementFrame:
        return wxColour(191, 191, 191, 255);
    case HighlightedFrame:
        return wxColour(128, 128, 128, 255);
    default:
        return wxColour(0, 0, 0, 255);
    }
}

// Both styles use the same font and text colour and differ in the outline's grey. An unknown style
// throws instead of returning null.
const wxBitmap* CSkinManager::GetStyledText(const wxString& text, int style, int width) {
    const wxColour textColour(50, 50, 50, 255);
    switch (style) {
    case LabelNormal:
        return renderStyledText(text, normalFont(), textColour, wxColour(230, 230, 230, 255), width);
    case LabelHighlighted:
        return renderStyledText(text, normalFont(), textColour, wxColour(200, 200, 200, 255), width);
    default:
        throw wxutil::CWXError(wxT("CSkinManager.GetStyledText: Unknown style"));
    }
}

// Fits the text into `width` pixels in three stages: as it is, then in a smaller font, and last
// wrapped at the smallest size tried. The bitmap is stored under the key of the font it was drawn
// with, so a text that had to shrink is measured again on a later call and found by the second
// look-up.
const wxBitmap* CSkinManager::renderStyledText(wxString text, const wxFont& font, const wxColour& textColour,
                                               const wxColour& outlineColour, int width) {
    wxString key = styledTextKey(text, font, textColour, outlineColour, width);
    if (const wxBitmap* existing = cached(key))
        return existing;
    wxFont fitted = copyFontWithQuality(font);
    wxBitmap measuring(measuringSide, measuringSide);
    TEffectDC<wxMemoryDC, wxBitmap&> dc(measuring);
    dc.SetFont(font);
    wxSize extent = dc.GetTextExtent(text);
    if (extent.x + labelPadding > width) {
        // Goes down a point at a time. With a width of 100 the text must come to 96 pixels or
        // less; a 9-point font tries 8, 7 and 6 and stops at the first that fits. A font of 6
        // points or smaller skips the loop and goes straight to wrapping.
        while (fitted.GetPointSize() > smallestLabelPoints) {
            fitted.SetPointSize(fitted.GetPointSize() - 1);
            // The key follows the font size, since the bitmap is stored under the size that is
            // finally used.
            key = styledTextKey(text, fitted, textColour, outlineColour, width);
            dc.SetFont(fitted);
            extent = measureText(dc, text);
            if (extent.x + labelPadding <= width)
                break;
        }
        if (const wxBitmap* existing = cached(key))
            return existing;
        if (extent.x + labelPadding > width) {
            CTextWrapper wrapper(fitted);
            // Changes `text` but not `key`, which keeps the unwrapped text that the next caller
            // will pass.
            text = wrapper.wrap(text, width - labelPadding);
            extent = measureText(dc, text);
        }
    }
    const wxSize size(extent.x + labelMargin, extent.y + labelMargin);
    // The same text is drawn twice, in its colours and as a white mask. Size, font and text must
    // be equal in both calls so that the two pictures match pixel for pixel.
    const wxBitmap colours = outlinedPicture(size, fitted, text, textColour, outlineColour, false);
    const wxBitmap mask = outlinedPicture(size, fitted, text, textColour, outlineColour, true);
    std::unique_ptr<wxBitmap>& entry = bitmaps_[key];
    entry.reset(alphaFromRedChannel(colours, mask, 255));
    return entry.get();
}

void CSkinManager::buildStyleSheet() {
    // Filled apart from styleSheet_ and moved there at the end, so an exception on the way leaves
    // no half-built sheet behind.
    auto sheet = std::make_unique<wxRichTextStyleSheet>();
    // Asks the toolkit which face stands for the family on this system, as the styles store face
    // names.
    const wxString roman = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN)).GetFaceName();
    const wxString swiss = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)).GetFaceName();
    const wxColour red = *wxStockGDI::GetColour(wxStockGDI::COLOUR_RED);

    auto paragraph = [&](const wxString& name, wxRichTextAttr attributes, long parts) {
        // Only the parts flagged here take effect. "Indented", for example, is given a roman
        // 12-point font, but its flags name the indents alone, so it leaves a paragraph's font as
        // it was.
        attributes.SetFlags(parts);
        auto* style = new wxRichTextParagraphStyleDefinition(name);
        style->SetStyle(attributes);
        // The sheet takes ownership of the style, as it does in the two helpers below.
        sheet->AddParagraphStyle(style);
    };
    auto character = [&](const wxString& name, wxRichTextAttr attributes, long parts) {
        attributes.SetFlags(parts);
        auto* style = new wxRichTextCharacterStyleDefinition(name);
        style->SetStyle(attributes);
        sheet->AddCharacterStyle(style);
    };
    // Calls levelStyle for each level and expects indent, sub-indent, bullet flags and symbol
    // name, in that order.
    auto list = [&](const wxString& name, auto levelStyle) {
        auto* style = new wxRichTextListStyleDefinition(name);
        for (int level = 0; level < listLevels; ++level) {
            auto [indent, subIndent, bullet, symbol] = levelStyle(level);
            style->SetAttributes(level, indent, subIndent, bullet, symbol);
        }
        sheet->AddListStyle(style);
    };

    // The language is read while the sheet is built, so a later change of language does not alter
    // a finished sheet.
    const wxString language = graphics::getLanguageManager()->getCurrentLanguage().toString();
    if (language == japanese)
        paragraph(wxT("Normal"), fontAttributes(wxT("MS Gothic"), 20, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL),
                  normalParts);
    else
        paragraph(wxT("Normal"), fontAttributes(swiss, 10, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL), normalParts);

    wxRichTextAttr indented = fontAttributes(roman, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    indented.SetLeftIndent(indentStep, 0);
    paragraph(wxT("Indented"), indented, indents);

    wxRichTextAttr redBoldIndented = fontAttributes(roman, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    redBoldIndented.SetTextColour(red);
    redBoldIndented.SetLeftIndent(indentStep, 0);
    paragraph(wxT("Red Bold Indented"), redBoldIndented, wxTEXT_ATTR_TEXT_COLOUR | fontParts | indents);

    wxRichTextAttr firstLine = fontAttributes(swiss, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // The second value shifts the lines after the first: with 100 and -100 the first line starts
    // at 10 mm and the others at 0.
    firstLine.SetLeftIndent(indentStep, -indentStep);
    paragraph(wxT("First Line Indented"), firstLine, indents);

    character(wxT("Bold"), fontAttributes(roman, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD), wxTEXT_ATTR_FONT_WEIGHT);
    character(wxT("Italic"), fontAttributes(roman, 12, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL),
              wxTEXT_ATTR_FONT_ITALIC);
    wxRichTextAttr redBold = fontAttributes(roman, 12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    redBold.SetTextColour(red);
    character(wxT("Red Bold"), redBold, wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_WEIGHT);

    using Level = std::tuple<int, int, int, wxString>;
    list(wxT("Bullet List 1"), [](int level) {
        // Levels 1 and 3 get squares, the rest circles. Level 0 puts the bullet at 60, which is 6
        // mm, and its text another 6 mm in; level 3 starts at 240.
        const bool square = level == 1 || level == 3;
        return Level{(level + 1) * 60, 60, wxTEXT_ATTR_BULLET_STYLE_STANDARD,
                     square ? wxT("standard/square") : wxT("standard/circle")};
    });
    list(wxT("Numbered List 1"), [](int level) {
        // Levels 0 and 4 to 9 keep this "1." form; levels 1 to 3 use letters and Roman numerals in
        // parentheses.
        int bullet = wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
        if (level == 1)
            bullet = wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        else if (level == 2)
            bullet = wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        else if (level == 3)
            bullet = wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        return Level{(level + 1) * 60, 60, bullet | wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT, wxString()};
    });
    list(wxT("Outline List 1"), [](int level) {
        // Levels 0 to 3 use outline numbering, deeper ones plain Arabic numbers. Each level moves
        // in by 12 mm, so level 2 starts at 360.
        const int bullet = level <= 3 ? wxTEXT_ATTR_BULLET_STYLE_OUTLINE | wxTEXT_ATTR_BULLET_STYLE_PERIOD
                                      : wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD;
        return Level{(level + 1) * 120, 120, bullet, wxString()};
    });
    styleSheet_ = std::move(sheet);
}

wxRichTextAttr CSkinManager::getDefaultStyle() {
    if (!styleSheet_)
        buildStyleSheet();
    wxRichTextAttr result;
    // The sheet's own look-up compares names exactly; the default style is found whatever its case.
    for (size_t i = 0; styleSheet_ && i < styleSheet_->GetParagraphStyleCount(); ++i) {
        wxRichTextParagraphStyleDefinition* style = styleSheet_->GetParagraphStyle(i);
        if (style->GetName().CmpNoCase(wxT("normal")) == 0) {
            result = style->GetStyle();
            break;
        }
    }
    // Set after the search, so the text is black whatever colour the style has, and also when no
    // style was found.
    result.SetTextColour(*wxStockGDI::GetColour(wxStockGDI::COLOUR_BLACK));
    return result;
}

// Returns a new buffer that the caller must take over. The basic style of a copied buffer is
// replaced by the skin's default style, while its content is kept.
wxRichTextBuffer* CSkinManager::createRichTextBuffer(const wxRichTextBuffer* copyFrom) {
    auto* buffer = copyFrom ? new wxRichTextBuffer(*copyFrom) : new wxRichTextBuffer;
    if (!styleSheet_)
        buildStyleSheet();
    if (!styleSheet_)
        return buffer;
    buffer->SetBasicStyle(getDefaultStyle());
    return buffer;
}

// The constructor draws the key caps, so the toolkit and its stock fonts must be ready before a
// manager is made.
tavo::P<CSkinManager>& createSkinManager(tavo::P<CSkinManager>& service) {
    service = tavo::makeP<CSkinManager>();
    return service;
}

tavo::P<CSkinManager>& getSkinManager() {
    static const char key = 0;
    return tavo::getService<CSkinManager>(&key, createSkinManager);
}

} // namespace graphics
