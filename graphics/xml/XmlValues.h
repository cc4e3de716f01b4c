#pragma once
#include "graphics/geometry/CDoubleRect.h"
#include "graphics/xml/CGradient.h"
#include "graphics/xml/CScaleMargins.h"
#include <cstdint>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/xml/xml.h>

// How values look in a document. A scalar is an attribute of its owner (names compared exactly); a
// compound value is a child element named after the property (found without regard to case).
// Readers leave the target alone and answer false when the value is missing.
namespace graphics::xml {

/// A new element appended as the parent's last child.
wxXmlNode* addChild(wxXmlNode* parent, const wxString& name);
/// A new CDATA section appended as the parent's last child.
wxXmlNode* addCDataChild(wxXmlNode* parent, const wxString& name);
/// The first element child whose name matches without regard to case, or null. Comments, processing
/// instructions and text are never content.
wxXmlNode* findChild(const wxXmlNode* parent, const wxString& name);

/// The element children of a node, in document order: what every reader of a child list walks.
class ElementChildren {
public:
    class iterator {
    public:
        explicit iterator(wxXmlNode* node) : node_(node) {}
        wxXmlNode* operator*() const { return node_; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return node_ == other.node_; }

    private:
        wxXmlNode* node_;
    };
    explicit ElementChildren(const wxXmlNode* parent);
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }

private:
    wxXmlNode* first_;
};
/// An empty list for a missing parent.
ElementChildren elementChildren(const wxXmlNode* parent);

/// Whether a word can stand as an element name just as it is: ASCII or Latin-1 letters and "_" first, then also
/// digits, "-" and "."; no colon, nothing empty.
bool isPlainName(const wxString& name);
/// A new child named by a word of the user's (a tag, a key). A plain word is the child's name; any other is kept
/// in the attribute `attribute` of a child named `standIn`, so that every reader can read it back.
wxXmlNode* addNamedChild(wxXmlNode* parent, const wxString& word, const wxString& standIn, const wxString& attribute);
/// The word a child written by addNamedChild stands for.
wxString namedChildWord(const wxXmlNode* child, const wxString& standIn, const wxString& attribute);

/// The text with every character that XML cannot carry (NUL and the other C0 controls but tab, line feed and
/// carriage return, U+FFFE, U+FFFF and lone surrogates) replaced by U+FFFD.
wxString xmlSafeText(const wxString& text);

bool readString(const wxXmlNode* node, const wxString& name, wxString& target);
/// Stores the value of the leading digits even when trailing text makes it answer false.
bool readInt(const wxXmlNode* node, const wxString& name, int& target);
/// A text that is not a whole number raises the parser's CParseError.
bool readInt64(const wxXmlNode* node, const wxString& name, std::int64_t& target);
/// An empty text counts as missing; a malformed one stores 0 and answers false.
bool readDouble(const wxXmlNode* node, const wxString& name, double& target);
/// Bounds of -1 or less are off.
bool readDoubleClamped(const wxXmlNode* node, const wxString& name, double& target, double minimum, double maximum);
/// True exactly for "true" in any case; answers the value read.
bool readBool(const wxXmlNode* node, const wxString& name, bool& target);

bool readPoint(const wxXmlNode* parent, const wxString& name, CDoublePoint& target);
bool readRect(const wxXmlNode* parent, const wxString& name, CDoubleRect& target);
bool readMargins(const wxXmlNode* parent, const wxString& name, CScaleMargins& target);
/// A missing channel counts as 0: a colour without "alpha" is transparent.
bool readColour(const wxXmlNode* parent, const wxString& name, wxColour& target);
bool readBrush(const wxXmlNode* parent, const wxString& name, wxBrush& target);
bool readPen(const wxXmlNode* parent, const wxString& name, wxPen& target);
bool readFont(const wxXmlNode* parent, const wxString& name, wxFont& target);
bool readGradient(const wxXmlNode* parent, const wxString& name, CGradient& target);

// Scalar writers replace an attribute of the same name (it moves to the end); an empty text removes it. Texts
// are written as xmlSafeText gives them.
void writeString(wxXmlNode* node, const wxString& name, const wxString& value);
void writeInt(wxXmlNode* node, const wxString& name, int value);
void writeInt64(wxXmlNode* node, const wxString& name, std::int64_t value);
/// The shortest text that reads back as the same double; NaN and infinities as "nan", "inf" and "-inf".
void writeDouble(wxXmlNode* node, const wxString& name, double value);
void writeBool(wxXmlNode* node, const wxString& name, bool value);

// Compound writers always append a new child.
void writePoint(wxXmlNode* parent, const wxString& name, const CDoublePoint& value);
void writeRect(wxXmlNode* parent, const wxString& name, const CDoubleRect& value);
void writeMargins(wxXmlNode* parent, const wxString& name, const CScaleMargins& value);
void writeColour(wxXmlNode* parent, const wxString& name, const wxColour& value);
void writeBrush(wxXmlNode* parent, const wxString& name, const wxBrush& value);
void writePen(wxXmlNode* parent, const wxString& name, const wxPen& value);
void writeFont(wxXmlNode* parent, const wxString& name, const wxFont& value);
void writeGradient(wxXmlNode* parent, const wxString& name, const CGradient& value);

/// A colour as text: its name where the toolkit's colour database has one, else the CSS form. A host that
/// started the toolkit without a GUI has no database, and then no names.
wxString colourToText(const wxColour& colour);
/// A colour read from a name, "#RRGGBB" or the CSS forms; invalid when the text is none of them, and for a
/// name when there is no colour database to look it up in.
wxColour colourFromText(const wxString& text);

/// The document text of a double, and its reading (both with "." as the decimal point). The reading takes every
/// text the writer writes, NaN and infinities included.
wxString doubleToText(double value);
bool doubleFromText(const wxString& text, double& target);

} // namespace graphics::xml
