/*
 * Parses XML bytes with Expat and builds a wxXmlDocument tree from the parser's events. readXml
 * feeds the bytes in pieces; the parser calls the static handlers of CTreeBuilder, which pass
 * through guarded to the members that append nodes below the current one. A handler that throws or
 * refuses the text stops the parser and leaves the reason in the builder, where readXml picks it
 * up after each piece. The target document is touched only once the whole text has been parsed, so
 * a failed reading leaves no half-built tree in it.
 */
#include "graphics/xml/XmlReader.h"

#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace graphics::xml {
namespace {

/// The toolkit hands its parser the text in pieces of this size, and so does readXml.
constexpr std::size_t pieceSize = 1024;

// Without a length the text runs to its terminating NUL. The parser passes null for parts that are
// absent, such as the public identifier of a document type, and those become empty strings.
wxString fromParser(const char* text, std::size_t length = wxString::npos) {
    return text ? wxString::FromUTF8Unchecked(text, length) : wxString();
}

/// Attributes for a new element, freed unless an element has taken them.
class CAttributeChain {
public:
    CAttributeChain() = default;
    CAttributeChain(const CAttributeChain&) = delete;
    CAttributeChain& operator=(const CAttributeChain&) = delete;
    ~CAttributeChain() {
        while (first_) {
            wxXmlAttribute* next = first_->GetNext();
            delete first_;
            first_ = next;
        }
    }
    // The new attribute points at the old first one, so prepending from last to first yields the
    // order of the text.
    void prepend(const wxString& name, const wxString& value) { first_ = new wxXmlAttribute(name, value, first_); }
    wxXmlAttribute* first() const { return first_; }
    // To be called once an element holds the chain; otherwise both would free it.
    void release() { first_ = nullptr; }

private:
    wxXmlAttribute* first_ = nullptr;
};

/// The tree being built. Text arrives in many small events; it is gathered here and given to its node once the
/// node is complete, instead of being appended to the node's content event by event.
class CTreeBuilder {
public:
    CTreeBuilder(XML_Parser parser, wxXmlNode* root) : parser_(parser), node_(root) {}

    XmlReading refusal() const { return refusal_; }
    const wxString& encoding() const { return encoding_; }
    const wxString& version() const { return version_; }
    const wxXmlDoctype& doctype() const { return doctype_; }
    /// Gives the text gathered so far to its node.
    void finishText() {
        if (lastAsText_)
            lastAsText_->SetContent(wxString::FromUTF8Unchecked(text_.data(), text_.size()));
        lastAsText_ = nullptr;
        text_.clear();
    }

    /// Rethrows what a handler raised; the parser is C and must not be unwound.
    void rethrow() const {
        if (error_)
            std::rethrow_exception(error_);
    }

    static void XMLCALL startElement(void* self, const char* name, const char** attributes) {
        guarded(self, [&](CTreeBuilder& tree) { tree.onStartElement(name, attributes); });
    }
    static void XMLCALL endElement(void* self, const char*) {
        guarded(self, [](CTreeBuilder& tree) { tree.onEndElement(); });
    }
    static void XMLCALL characters(void* self, const char* text, int length) {
        guarded(self, [&](CTreeBuilder& tree) { tree.onCharacters(text, static_cast<std::size_t>(length)); });
    }
    static void XMLCALL startCData(void* self) {
        guarded(self, [](CTreeBuilder& tree) { tree.onStartCData(); });
    }
    static void XMLCALL endCData(void* self) {
        guarded(self, [](CTreeBuilder& tree) { tree.finishText(); });
    }
    static void XMLCALL comment(void* self, const char* text) {
        guarded(self, [&](CTreeBuilder& tree) { tree.append(wxXML_COMMENT_NODE, "comment", fromParser(text)); });
    }
    static void XMLCALL instruction(void* self, const char* target, const char* data) {
        guarded(self, [&](CTreeBuilder& tree) { tree.append(wxXML_PI_NODE, fromParser(target), fromParser(data)); });
    }
    static void XMLCALL startDoctype(void* self, const char* name, const char* system, const char* publicId,
                                     int internalSubset) {
        guarded(self, [&](CTreeBuilder& tree) { tree.onDoctype(name, system, publicId, internalSubset != 0); });
    }
    static void XMLCALL other(void* self, const char* text, int length) {
        guarded(self, [&](CTreeBuilder& tree) { tree.onOther(text, static_cast<std::size_t>(length)); });
    }

private:
    template <class Handler>
    static void guarded(void* self, Handler handler) {
        // The parser may still deliver a few events after it has been told to stop, so once an
        // error is held the rest are ignored and the first one is what rethrow raises.
        auto& tree = *static_cast<CTreeBuilder*>(self);
        if (tree.error_)
            return;
        try {
            handler(tree);
        } catch (...) {
            tree.error_ = std::current_exception();
            XML_StopParser(tree.parser_, XML_FALSE);
        }
    }
    // A refusal is no exception, so guarded lets later events through; the members that change the
    // tree ask this first.
    bool stopped() const { return refusal_ != XmlReading::Read; }
    void refuse(XmlReading why) {
        refusal_ = why;
        XML_StopParser(parser_, XML_FALSE);
    }
    int line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_)); }
    /// Appends a node after the last child of the current node.
    wxXmlNode* append(wxXmlNodeType type, const wxString& name, const wxString& content) {
        if (stopped())
            return nullptr;
        finishText();
        auto* child = new wxXmlNode(type, name, content, line());
        node_->InsertChildAfter(child, lastChild_);
        lastChild_ = child;
        return child;
    }
    void onStartElement(const char* name, const char** attributes) {
        if (stopped())
            return;
        // The outermost element has depth 1, so 256 nested elements are accepted and the 257th is
        // refused before a node is made for it.
        if (++depth_ > maxXmlNesting) {
            refuse(XmlReading::TooDeep);
            return;
        }
        // Chained from the last attribute back in one pass: adding them one by one walks the chain each time,
        // which an element of many attributes turns into a hang.
        const char** end = attributes;
        while (*end)
            end += 2;
        CAttributeChain chain;
        for (const char** a = end; a != attributes;) {
            a -= 2;
            chain.prepend(fromParser(a[0]), fromParser(a[1]));
        }
        auto* element =
            new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, fromParser(name), wxString(), chain.first(), nullptr, line());
        // The element owns the attributes from here on; had its construction thrown, the chain
        // would still have freed them.
        chain.release();
        finishText();
        node_->InsertChildAfter(element, lastChild_);
        // Descends: what follows becomes a child of this element, which has none so far.
        node_ = element;
        lastChild_ = nullptr;
    }
    void onEndElement() {
        if (stopped())
            return;
        --depth_;
        finishText();
        // Climbs back: the closed element becomes the last child of its parent, so the next
        // sibling lands behind it. After the outermost element the current node is the document
        // node again.
        lastChild_ = node_;
        node_ = node_->GetParent();
    }
    void onCharacters(const char* text, std::size_t length) {
        if (stopped())
            return;
        // A text or CDATA node is open, so the piece joins it whatever it holds; white space
        // inside a running text is kept.
        if (lastAsText_) {
            text_.append(text, length);
            return;
        }
        // As the toolkit does: a piece of white space alone that would begin a text node is dropped.
        if (std::all_of(text, text + length, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
            return;
        // The append comes first because it clears the buffer through finishText; the piece is
        // stored after that.
        lastAsText_ = append(wxXML_TEXT_NODE, "text", wxString());
        text_.assign(text, length);
    }
    // Opens a node even for an empty section. As it counts as open text, characters of white space
    // alone are kept inside it. The end of the section closes it, so text behind it starts a node
    // of its own.
    void onStartCData() { lastAsText_ = append(wxXML_CDATA_SECTION_NODE, "cdata", wxString()); }
    void onDoctype(const char* name, const char* system, const char* publicId, bool internalSubset) {
        if (stopped())
            return;
        // Refused at the start of the document type, before the declarations inside it are
        // processed.
        if (internalSubset)
            refuse(XmlReading::InternalSubset);
        else
            doctype_ = wxXmlDoctype(fromParser(name), fromParser(system), fromParser(publicId));
    }
    /// The declaration reaches this handler only; the toolkit reads its version and encoding from it.
    void onOther(const char* text, std::size_t length) {
        if (length <= 6 || std::memcmp(text, "<?xml ", 6) != 0)
            return;
        wxString declaration = fromParser(text, length);
        // Takes what stands between the quote after the key and the next quote of the same kind,
        // so single and double quotes both work: version='1.0' gives 1.0. A missing key leaves the
        // field at its default.
        auto value = [&](const wxString& key, wxString& into) {
            int at = declaration.Find(key);
            if (at == wxNOT_FOUND)
                return;
            std::size_t quote = static_cast<std::size_t>(at) + key.length();
            if (quote < declaration.length())
                into = declaration.Mid(quote + 1).BeforeFirst(declaration[quote]);
        };
        value("encoding=", encoding_);
        value("version=", version_);
    }

    XML_Parser parser_;
    wxXmlNode* node_;
    wxXmlNode* lastChild_ = nullptr;
    wxXmlNode* lastAsText_ = nullptr;
    std::string text_;
    int depth_ = 0;
    XmlReading refusal_ = XmlReading::Read;
    // Holds when the text has no declaration or one that names no encoding.
    wxString encoding_ = "UTF-8";
    wxString version_;
    wxXmlDoctype doctype_;
    // The first exception raised in a handler, held until the parser has returned.
    std::exception_ptr error_;
};

/// A one-byte encoding the parser does not know, mapped through the toolkit's converter of that name.
int XMLCALL unknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    wxCSConv converter(name);
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte) {
        const char text[2] = {static_cast<char>(byte), '\0'};
        wchar_t wide[4] = {};
        info->map[byte] = converter.MB2WC(wide, text, 2) == wxCONV_FAILED ? -1 : static_cast<int>(wide[0]);
    }
    info->data = nullptr;
    // No converter function is needed, as no entry of the table announces a sequence of several
    // bytes; nothing is allocated, so there is nothing to release either.
    info->convert = nullptr;
    info->release = nullptr;
    return 1;
}

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

} // namespace

std::string describe(XmlReading reading) {
    switch (reading) {
    case XmlReading::Read:
        return "";
    case XmlReading::Malformed:
        return "is not well-formed XML";
    case XmlReading::TooDeep:
        return "nested deeper than " + std::to_string(maxXmlNesting) + " levels";
    case XmlReading::InternalSubset:
        return "declares an internal subset";
    }
    return "";
}

XmlReading readXml(std::span<const std::uint8_t> bytes, wxXmlDocument& into) {
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw std::bad_alloc();
    // Owns the tree while it grows; a return or exception before the end frees whatever was built.
    auto root = std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString());
    CTreeBuilder builder(parser.get(), root.get());
    // The handlers get this pointer as their first argument and cast it back to the builder, so it
    // has to be the builder itself.
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), CTreeBuilder::startElement, CTreeBuilder::endElement);
    XML_SetCharacterDataHandler(parser.get(), CTreeBuilder::characters);
    XML_SetCdataSectionHandler(parser.get(), CTreeBuilder::startCData, CTreeBuilder::endCData);
    XML_SetCommentHandler(parser.get(), CTreeBuilder::comment);
    XML_SetProcessingInstructionHandler(parser.get(), CTreeBuilder::instruction);
    XML_SetStartDoctypeDeclHandler(parser.get(), CTreeBuilder::startDoctype);
    // A default handler also leaves references to internal entities unexpanded, as the toolkit's loading does.
    XML_SetDefaultHandler(parser.get(), CTreeBuilder::other);
    XML_SetUnknownEncodingHandler(parser.get(), unknownEncoding, nullptr);

    std::size_t at = 0;
    bool last = false;
    do {
        std::size_t piece = std::min(pieceSize, bytes.size() - at);
        // A piece shorter than the full size ends the text. When the length is a multiple of 1024
        // an empty piece follows: 2048 bytes take three calls, the third with 0 bytes. An empty
        // text makes one such call and comes out as malformed.
        last = piece < pieceSize;
        const char* start = reinterpret_cast<const char*>(bytes.data() + at);
        bool parsed = XML_Parse(parser.get(), start, static_cast<int>(piece), last) == XML_STATUS_OK;
        // Before the result is looked at: a stopped parser also reports failure, and a handler's
        // exception would pass for malformed text.
        builder.rethrow();
        // A refusal stops the parser too, so it takes precedence over the general answer.
        if (!parsed)
            return builder.refusal() != XmlReading::Read ? builder.refusal() : XmlReading::Malformed;
        at += piece;
    } while (!last);
    // From here on the text is accepted and the document is changed. Without a declared version
    // the document keeps the one it has.
    builder.finishText();
    if (!builder.version().empty())
        into.SetVersion(builder.version());
    into.SetFileEncoding(builder.encoding());
    into.SetDoctype(builder.doctype());
    into.SetDocumentNode(root.release());
    return XmlReading::Read;
}

} // namespace graphics::xml
