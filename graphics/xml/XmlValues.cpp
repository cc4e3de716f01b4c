/*
 * Reads and writes the values of documents as XML: plain values are attributes of a node, compound
 * ones such as points, colours, pens and fonts are child elements whose parts are attributes or
 * further children. Writers of attributes replace what is there, and all of them go through
 * writeString, which makes the text fit for XML. Writers of compound values append a new child
 * each time, while their readers take the first child of the name, so a name should be written
 * once per parent. A compound reader returns false and leaves its target alone when the child is
 * missing. Styles and weights pass through the stored numbering on the way in and out.
 */
#include "graphics/xml/XmlValues.h"
#include "core/errors/CException.h"
#include "core/numbers/CBoxedNumbers.h"
#include "graphics/xml/StoredStyles.h"
#include "graphics/xml/WxText.h"
#include <charconv>
#include <clocale>
#include <string>
#include <system_error>
#include <utility>
#include <wx/fontutil.h>

namespace graphics::xml {

namespace {

/// The C library's decimal point and every "," become ".".
wxString withDotDecimal(wxString text) {
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && wxString(point) != ".")
        text.Replace(wxString(point), ".");
    text.Replace(",", ".");
    return text;
}

// Keeps the low eight bits, so an out-of-range part wraps around: 300 becomes 44 and -1 becomes
// 255.
unsigned char channel(int value) {
    return static_cast<unsigned char>(value);
}

/// The attributes of stored scale margins, in the order they are written, with the value each one holds.
constexpr std::pair<const char*, double CScaleMargins::*> marginFields[] = {
    {"left", &CScaleMargins::left},
    {"top", &CScaleMargins::top},
    {"right", &CScaleMargins::right},
    {"bottom", &CScaleMargins::bottom},
    {"left-factor", &CScaleMargins::leftFactor},
    {"top-factor", &CScaleMargins::topFactor},
    {"right-factor", &CScaleMargins::rightFactor},
    {"bottom-factor", &CScaleMargins::bottomFactor},
};

/// The part of a compound value, 0 when missing.
int intPart(const wxXmlNode* node, const wxString& name, int missing = 0) {
    int value = missing;
    readInt(node, name, value);
    return value;
}

} // namespace

// The new node goes behind the existing children and belongs to the parent, which must not be
// null.
wxXmlNode* addChild(wxXmlNode* parent, const wxString& name) {
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    parent->AddChild(child);
    return child;
}

wxXmlNode* addCDataChild(wxXmlNode* parent, const wxString& name) {
    auto* child = new wxXmlNode(wxXML_CDATA_SECTION_NODE, name);
    parent->AddChild(child);
    return child;
}

// The first match without regard to case; a null parent simply has no children and gives null.
wxXmlNode* findChild(const wxXmlNode* parent, const wxString& name) {
    for (wxXmlNode* child : elementChildren(parent))
        if (child->GetName().CmpNoCase(name) == 0)
            return child;
    return nullptr;
}

namespace {
// Returns the node itself when it is an element, otherwise the next sibling that is one, or null.
// Text and comments between elements are skipped this way.
wxXmlNode* elementFrom(wxXmlNode* node) {
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}
} // namespace

// Must not be called at the end, where there is no node. The step reads the link of the current
// node, so a loop must not delete that node before moving on.
ElementChildren::iterator& ElementChildren::iterator::operator++() {
    node_ = elementFrom(node_->GetNext());
    return *this;
}

ElementChildren::ElementChildren(const wxXmlNode* parent)
    : first_(parent ? elementFrom(parent->GetChildren()) : nullptr) {}

ElementChildren elementChildren(const wxXmlNode* parent) {
    return ElementChildren(parent);
}

namespace {
// Narrower than XML itself: ASCII letters, the underscore and the Latin-1 letters, without the
// multiplication and division signs that lie among them. A colon is left out, so a word with one
// is not used as an element name.
bool isNameStart(wxUniChar c) {
    const auto v = c.GetValue();
    return (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || v == '_' ||
           (v >= 0xC0 && v <= 0xFF && v != 0xD7 && v != 0xF7);
}
bool isNameChar(wxUniChar c) {
    const auto v = c.GetValue();
    return isNameStart(c) || (v >= '0' && v <= '9') || v == '-' || v == '.' || v == 0xB7;
}
} // namespace

// "a-1" passes; "1a", "-a", "a b" and the empty word do not.
bool isPlainName(const wxString& name) {
    if (name.empty() || !isNameStart(name[0]))
        return false;
    for (wxUniChar c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

// A word that can be an element name becomes one; any other goes into an attribute of an element
// called standIn. With the word "my key" the child is named standIn and the attribute holds "my
// key".
wxXmlNode* addNamedChild(wxXmlNode* parent, const wxString& word, const wxString& standIn, const wxString& attribute) {
    if (isPlainName(word))
        return addChild(parent, word);
    wxXmlNode* child = addChild(parent, standIn);
    // Added directly: the empty word is a word too, which writeString would leave out.
    child->AddAttribute(attribute, xmlSafeText(word));
    return child;
}

// The inverse of addNamedChild. A word that happens to equal standIn is still read correctly: it
// was written as a plain element without the attribute, so the element's name is returned.
wxString namedChildWord(const wxXmlNode* child, const wxString& standIn, const wxString& attribute) {
    wxString word;
    if (child->GetName() == standIn && child->GetAttribute(attribute, &word))
        return word;
    return child->GetName();
}

namespace {
bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
/// How many units from `at` make one character that XML can carry; 0 when the unit there is none.
std::size_t carriedAt(const wchar_t* units, std::size_t length, std::size_t at) {
    const auto unit = static_cast<std::uint32_t>(units[at]);
    // Only where wchar_t has 16 bits do two units form one character: 0xD83D followed by 0xDE00
    // gives 2, while a high half at the end of the text or before anything else gives 0. With
    // wider units any surrogate is rejected below.
    if constexpr (sizeof(wchar_t) == 2)
        if (isHighSurrogate(unit))
            return at + 1 < length && isLowSurrogate(static_cast<std::uint32_t>(units[at + 1])) ? 2 : 0;
    const bool control = unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r';
    const bool surrogate = isHighSurrogate(unit) || isLowSurrogate(unit);
    const bool nonCharacter = unit == 0xFFFE || unit == 0xFFFF || unit > 0x10FFFF;
    return control || surrogate || nonCharacter ? 0 : 1;
}
} // namespace

// Each unit that XML cannot carry becomes U+FFFD, so the number of units stays the same: "a",
// 0x01, "b" turns into "a", U+FFFD, "b". Such a replacement is not undone on reading.
wxString xmlSafeText(const wxString& text) {
    // The units as the string holds them: UTF-16 on Windows, embedded NULs included.
    const std::wstring& held = text.ToStdWstring();
    const wchar_t* units = held.data();
    const std::size_t length = held.size();
    std::size_t at = 0;
    while (at < length) {
        const std::size_t carried = carriedAt(units, length, at);
        if (carried == 0)
            break;
        at += carried;
    }
    // The usual case: nothing to replace, and no second string is built.
    if (at == length)
        return text;
    // Everything before the first bad unit is taken over at once; the second loop goes on from
    // there.
    std::wstring safe(units, at);
    while (at < length) {
        const std::size_t carried = carriedAt(units, length, at);
        if (carried == 0) {
            safe += wchar_t(0xFFFD);
            // Moves by one unit only, so whatever follows half a pair is judged on its own.
            ++at;
        } else {
            safe.append(units + at, carried);
            at += carried;
        }
    }
    return wxString(safe);
}

// A missing attribute leaves the target as it was, so callers can preset a default. As writeString
// leaves out empty values, an empty string that was written reads back as missing.
bool readString(const wxXmlNode* node, const wxString& name, wxString& target) {
    return node->GetAttribute(name, &target);
}

bool readInt(const wxXmlNode* node, const wxString& name, int& target) {
    wxString text;
    if (!node->GetAttribute(name, &text))
        return false;
    long value = 0;
    bool whole = text.ToLong(&value, 10);
    // Stored even if the text was no whole number; only an absent attribute leaves the target
    // alone. The result tells whether the number was good.
    target = static_cast<int>(value);
    return whole;
}

bool readInt64(const wxXmlNode* node, const wxString& name, std::int64_t& target) {
    wxString text;
    if (!node->GetAttribute(name, &text))
        return false;
    // Nothing is caught here: unlike in readInt, an error raised by the parsing reaches the
    // caller.
    target = tavo::CInt64::parse(fromWx(text), 10);
    return true;
}

wxString doubleToText(double value) {
    // The shortest form that reads back exactly, without regard to the C library's locale.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    // No terminator is written, so the length comes from the returned end. The longest shortest
    // form has 24 characters, as in "-2.2250738585072014e-308", so the buffer always suffices.
    return wxString::FromAscii(text, static_cast<std::size_t>(written.ptr - text));
}

bool doubleFromText(const wxString& text, double& target) {
    // The forms the writer writes, NaN and infinities included, are read exactly; the rest as peers wrote them.
    const std::string narrow(withDotDecimal(text).utf8_str());
    double exact = 0.0;
    const std::from_chars_result read = std::from_chars(narrow.data(), narrow.data() + narrow.size(), exact);
    // The whole text must be used up. One with a leading plus sign or a trailing space fails here
    // and goes to the more general parser below.
    if (read.ec == std::errc() && read.ptr == narrow.data() + narrow.size() && !narrow.empty()) {
        target = exact;
        return true;
    }
    try {
        target = tavo::CDouble::parse(fromWx(withDotDecimal(text)));
        return true;
    } catch (const tavo::CParseError&) {
        // Unlike a missing attribute, unreadable text does change the target.
        target = 0.0;
        return false;
    }
}

// A limit counts only when it is above -1.0, so -1.0 stands for no limit and a negative bound such
// as -5 has no effect. With limits 0 and 100, 150 becomes 100 and -3 becomes 0. A missing or empty
// attribute leaves the target untouched; NaN passes unclamped, since it compares false with both
// limits.
bool readDoubleClamped(const wxXmlNode* node, const wxString& name, double& target, double minimum, double maximum) {
    wxString text;
    if (!node->GetAttribute(name, &text) || text.empty())
        return false;
    if (!doubleFromText(text, target))
        return false;
    if (minimum > -1.0 && target < minimum)
        target = minimum;
    if (maximum > -1.0 && target > maximum)
        target = maximum;
    return true;
}

bool readDouble(const wxXmlNode* node, const wxString& name, double& target) {
    return readDoubleClamped(node, name, target, -1.0, -1.0);
}

// The result is the value, not whether the attribute was there: "false" and a missing attribute
// both return false, but only the former sets the target. Any text other than "true" counts as
// false.
bool readBool(const wxXmlNode* node, const wxString& name, bool& target) {
    wxString text;
    if (!node->GetAttribute(name, &text))
        return false;
    target = text.CmpNoCase("true") == 0;
    return target;
}

// True means that the child was found, not that both parts were. A missing part keeps the target's
// value, so the target should hold defaults beforehand; readRect and readMargins work the same
// way.
bool readPoint(const wxXmlNode* parent, const wxString& name, CDoublePoint& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    readDouble(child, "x", target.x);
    readDouble(child, "y", target.y);
    return true;
}

bool readRect(const wxXmlNode* parent, const wxString& name, CDoubleRect& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    readDouble(child, "x", target.x);
    readDouble(child, "y", target.y);
    readDouble(child, "width", target.width);
    readDouble(child, "height", target.height);
    return true;
}

bool readMargins(const wxXmlNode* parent, const wxString& name, CScaleMargins& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    for (const auto& [attribute, value] : marginFields)
        readDouble(child, attribute, target.*value);
    return true;
}

// Unlike with points, missing parts become 0 rather than keeping the old value, so a colour
// without an alpha attribute reads as fully transparent.
bool readColour(const wxXmlNode* parent, const wxString& name, wxColour& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    target = wxColour(channel(intPart(child, "red")), channel(intPart(child, "green")), channel(intPart(child, "blue")),
                      channel(intPart(child, "alpha")));
    return true;
}

// Names come from the toolkit's colour database, which exists only while the toolkit is
// initialised; without it the CSS form is used for every colour.
wxString colourToText(const wxColour& colour) {
    return colour.GetAsString(wxTheColourDatabase ? wxC2S_NAME | wxC2S_CSS_SYNTAX : wxC2S_CSS_SYNTAX);
}

// The "#" and "rgb" forms are parsed without the database. Any other text is taken for a name,
// which without the database gives an invalid colour instead of a lookup.
wxColour colourFromText(const wxString& text) {
    const bool named = !text.StartsWith(wxT("#")) && !text.Lower().StartsWith(wxT("rgb"));
    if (named && !wxTheColourDatabase)
        return wxColour();
    return wxColour(text);
}

bool readBrush(const wxXmlNode* parent, const wxString& name, wxBrush& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    wxColour colour;
    readColour(child, "color", colour);
    // A missing style means solid; without the fallback intPart would give 0, which is no stored
    // style.
    target = wxBrush(colour, brushStyleFromStored(intPart(child, "style", stored::Solid)));
    return true;
}

bool readPen(const wxXmlNode* parent, const wxString& name, wxPen& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    wxColour colour;
    readColour(child, "color", colour);
    target = wxPen(colour, intPart(child, "width", 1), penStyleFromStored(intPart(child, "style", stored::Solid)));
    return true;
}

bool readFont(const wxXmlNode* parent, const wxString& name, wxFont& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    wxString face;
    readString(child, "name", face);
    bool underlined = false;
    readBool(child, "underlined", underlined);
    // The native description taken below exists only for a valid font, so an invalid target starts
    // from the normal one.
    if (!target.IsOk())
        target = *wxNORMAL_FONT;
    // wxFont::SetFaceName drops a font whose face is not installed; the stored name must survive all the same
    // (drawing picks an installed face), so it goes in through the native description.
    wxNativeFontInfo info = *target.GetNativeFontInfo();
    info.SetFaceName(face);
    // Replaces the whole font, so the size, style, weight and underlining must be set after it.
    target = wxFont(info);
    // The toolkit refuses a size of 0 with an assertion: a missing size keeps the font's own.
    if (int size = intPart(child, "pointsize"); size > 0)
        target.SetPointSize(size);
    // A missing style or weight comes in as 0, which is no stored number and so gives upright and
    // normal.
    target.SetStyle(fontStyleFromStored(intPart(child, "style")));
    target.SetNumericWeight(fontWeightFromStored(intPart(child, "weight")));
    target.SetUnderlined(underlined);
    return true;
}

bool readGradient(const wxXmlNode* parent, const wxString& name, CGradient& target) {
    const wxXmlNode* child = findChild(parent, name);
    if (!child)
        return false;
    readColour(child, "start", target.start);
    readColour(child, "end", target.end);
    readBool(child, "ok", target.ok);
    return true;
}

// The old attribute goes first because adding does not look for one of the same name; two of them
// would make the text malformed. An empty value thus just removes the attribute.
void writeString(wxXmlNode* node, const wxString& name, const wxString& value) {
    node->DeleteAttribute(name);
    if (!value.empty())
        node->AddAttribute(name, xmlSafeText(value));
}

void writeInt(wxXmlNode* node, const wxString& name, int value) {
    writeString(node, name, wxString::Format("%d", value));
}

void writeInt64(wxXmlNode* node, const wxString& name, std::int64_t value) {
    writeString(node, name, localizeToWx(tavo::CInt64::toString(value)));
}

void writeDouble(wxXmlNode* node, const wxString& name, double value) {
    writeString(node, name, doubleToText(value));
}

// False is written out too, so that reading it overrides a target preset to true.
void writeBool(wxXmlNode* node, const wxString& name, bool value) {
    writeString(node, name, value ? "true" : "false");
}

void writePoint(wxXmlNode* parent, const wxString& name, const CDoublePoint& value) {
    wxXmlNode* child = addChild(parent, name);
    writeDouble(child, "x", value.x);
    writeDouble(child, "y", value.y);
}

void writeRect(wxXmlNode* parent, const wxString& name, const CDoubleRect& value) {
    wxXmlNode* child = addChild(parent, name);
    writeDouble(child, "x", value.x);
    writeDouble(child, "y", value.y);
    writeDouble(child, "width", value.width);
    writeDouble(child, "height", value.height);
}

void writeMargins(wxXmlNode* parent, const wxString& name, const CScaleMargins& value) {
    wxXmlNode* child = addChild(parent, name);
    for (const auto& [attribute, margin] : marginFields)
        writeDouble(child, attribute, value.*margin);
}

// An invalid colour is written as four zeros and therefore reads back as a valid, fully
// transparent black.
void writeColour(wxXmlNode* parent, const wxString& name, const wxColour& value) {
    wxXmlNode* child = addChild(parent, name);
    bool ok = value.IsOk();
    writeInt(child, "red", ok ? value.Red() : 0);
    writeInt(child, "green", ok ? value.Green() : 0);
    writeInt(child, "blue", ok ? value.Blue() : 0);
    writeInt(child, "alpha", ok ? value.Alpha() : 0);
}

void writeBrush(wxXmlNode* parent, const wxString& name, const wxBrush& value) {
    wxXmlNode* child = addChild(parent, name);
    // An invalid brush has no properties to ask for, so it is written as solid with an invalid
    // colour; pens do the same with a width of 1.
    bool ok = value.IsOk();
    writeColour(child, "color", ok ? value.GetColour() : wxColour());
    writeInt(child, "style", ok ? brushStyleToStored(value.GetStyle()) : static_cast<int>(stored::Solid));
}

void writePen(wxXmlNode* parent, const wxString& name, const wxPen& value) {
    wxXmlNode* child = addChild(parent, name);
    bool ok = value.IsOk();
    writeColour(child, "color", ok ? value.GetColour() : wxColour());
    writeInt(child, "style", ok ? penStyleToStored(value.GetStyle()) : static_cast<int>(stored::Solid));
    writeInt(child, "width", ok ? value.GetWidth() : 1);
}

// An invalid font gets no name and a size of 0, which readFont takes as a sign to keep the size it
// has. Weights go through the numeric value: 700 is stored as 92, while 600 stays 600.
void writeFont(wxXmlNode* parent, const wxString& name, const wxFont& value) {
    wxXmlNode* child = addChild(parent, name);
    bool ok = value.IsOk();
    if (ok)
        writeString(child, "name", value.GetFaceName());
    writeInt(child, "pointsize", ok ? value.GetPointSize() : 0);
    writeInt(child, "style", ok ? fontStyleToStored(value.GetStyle()) : static_cast<int>(stored::FontNormal));
    writeInt(child, "weight",
             ok ? fontWeightToStored(value.GetNumericWeight()) : static_cast<int>(stored::WeightNormal));
    writeBool(child, "underlined", ok && value.GetUnderlined());
}

// Both colours are written even when ok is false, so they survive while the gradient is switched
// off.
void writeGradient(wxXmlNode* parent, const wxString& name, const CGradient& value) {
    wxXmlNode* child = addChild(parent, name);
    writeColour(child, "start", value.start);
    writeColour(child, "end", value.end);
    writeBool(child, "ok", value.ok);
}

} // namespace graphics::xml
