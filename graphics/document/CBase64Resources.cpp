/*
 * Stores the binary parts of a document as base64 text in XML elements and reads them back.
 * Pictures, rich text and buffers are written through writeAttachment and read through
 * decodeAttachment, which keeps the decoded bytes in payloads_ for the streams opened over them.
 * Shared elements go through writeReusable and readReusable, which remember ids, so that an
 * element is written out once and later places refer to it. Both directions limit the nesting and
 * refuse an element that contains itself. Content that could not be taken over is collected for
 * leftOut.
 */
#include "graphics/document/CBase64Resources.h"
#include "core/errors/CException.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "graphics/document/Base64Unpadded.h"
#include "graphics/document/IReusableResource.h"
#include "graphics/document/RichTextStructure.h"
#include "graphics/elements/CGraphicText.h"
#include "graphics/imagefile/PictureGate.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/XmlReader.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <algorithm>
#include <array>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

namespace graphics {

using namespace xml;

namespace {

const wxString cdataName = "base64";

wxRichTextXMLHandler makeRichTextHandler() {
    return wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML);
}

/// Counts one level of nesting and marks an id as being read or written, for the life of one element's content.
class NestingScope {
public:
    NestingScope(int& nesting, std::set<std::int64_t>& inProgress, std::int64_t id, const wchar_t* tooDeep)
        : nesting_(nesting), inProgress_(inProgress), id_(id) {
        // Checked before anything is changed: the destructor does not run for a constructor that
        // throws, so a count raised earlier would stay raised.
        if (nesting_ >= CBase64Resources::maxNesting)
            throw wxutil::CWXError(tooDeep);
        ++nesting_;
        // Id 0 stands for no shared identity and is not tracked, here or in the destructor.
        if (id_ != 0)
            inProgress_.insert(id_);
    }
    ~NestingScope() {
        --nesting_;
        if (id_ != 0)
            inProgress_.erase(id_);
    }
    // A copy would lower the count and erase the id a second time.
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    // Both refer to state of the owner, which has to outlive the scope.
    int& nesting_;
    std::set<std::int64_t>& inProgress_;
    std::int64_t id_;
};

bool isBase64Blank(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// For each alpha and premultiplied value, the plain value that premultiplies back to it as the toolkit
/// premultiplies a picture it is given, (value * alpha + 127) / 255: of several, the nearest to the plain division;
/// where none does (a value above its alpha), the plain division itself.
class Unpremultiplication {
public:
    Unpremultiplication() {
        // Starts at 1 because the division needs a nonzero alpha; the row for alpha 0 keeps its
        // zeros, so fully transparent pixels come out black.
        for (unsigned alpha = 1; alpha < 256; ++alpha) {
            // First the fallback for the whole row, capped at 255: alpha 100 with premultiplied
            // 200 divides to 510 and is stored as 255. The search below overwrites the entries
            // that some plain value reaches.
            for (unsigned premultiplied = 0; premultiplied < 256; ++premultiplied)
                plain_[alpha][premultiplied] =
                    static_cast<unsigned char>(std::min(255u, division(premultiplied, alpha)));
            std::array<unsigned, 256> distance;
            // Larger than any possible difference, so the first candidate is always taken.
            distance.fill(256);
            // Runs the premultiplication forward for each plain value and keeps the best per
            // result. With alpha 100, both 127 and 128 premultiply to 50; the division gives
            // (12750 + 50) / 100 = 128, so 127 is stored first at distance 1 and 128 then replaces
            // it at distance 0.
            for (unsigned value = 0; value < 256; ++value) {
                const unsigned premultiplied = (value * alpha + 127) / 255;
                const unsigned wanted = division(premultiplied, alpha);
                const unsigned away = value > wanted ? value - wanted : wanted - value;
                if (away < distance[premultiplied]) {
                    distance[premultiplied] = away;
                    plain_[alpha][premultiplied] = static_cast<unsigned char>(value);
                }
            }
        }
    }
    unsigned char operator()(unsigned premultiplied, unsigned alpha) const { return plain_[alpha][premultiplied]; }

private:
    static unsigned division(unsigned premultiplied, unsigned alpha) {
        // Adding half of alpha rounds to the nearest value instead of down.
        return (premultiplied * 255 + alpha / 2) / alpha;
    }
    std::array<std::array<unsigned char, 256>, 256> plain_{};
};

/// The picture as the toolkit image to save: a bitmap with alpha holds premultiplied pixels, which the toolkit's
/// own conversion divides back with a rounding that a new premultiplication does not undo.
wxImage savedImage(const wxBitmap& bitmap) {
    if (!bitmap.HasAlpha())
        return bitmap.ConvertToImage();
    // The pixel access needs a bitmap that is not const, hence the local copy.
    wxBitmap pixels(bitmap);
    wxAlphaPixelData data(pixels);
    // Without direct access to the pixels the toolkit's conversion has to do.
    if (!data)
        return bitmap.ConvertToImage();
    // The table of 65536 entries is built on the first picture with alpha and then reused.
    static const Unpremultiplication unpremultiplied;
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    // The memory is left uncleared, as the loops below write every colour and alpha byte.
    wxImage image(width, height, false);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alphas = image.GetAlpha();
    // row stays at the start of a line and p walks along it; the image's own arrays are
    // contiguous, so their pointers simply run on.
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < height; ++y, row.OffsetY(data, 1)) {
        wxAlphaPixelData::Iterator p = row;
        for (int x = 0; x < width; ++x, ++p) {
            const unsigned alpha = p.Alpha();
            *rgb++ = unpremultiplied(p.Red(), alpha);
            *rgb++ = unpremultiplied(p.Green(), alpha);
            *rgb++ = unpremultiplied(p.Blue(), alpha);
            *alphas++ = static_cast<unsigned char>(alpha);
        }
    }
    return image;
}

/// The "extension" of stored picture bytes, from what they hold.
wxString extensionOf(std::span<const std::uint8_t> bytes) {
    // Anything not recognised is named "png". The name is for other readers: reading here goes by
    // the content.
    switch (sniffPictureFormat(bytes)) {
    case PictureFormat::jpeg:
        return "jpg";
    case PictureFormat::gif:
        return "gif";
    case PictureFormat::bmp:
        return "bmp";
    default:
        return "png";
    }
}

} // namespace

// The same factory serves readRichText and is handed to the text elements in readReusable, so
// their buffers are made alike.
CBase64Resources::CBase64Resources() : richTextFactory_(getSkinManager()) {}

CBase64Resources::~CBase64Resources() = default;

// Hands on the stream's own buffer without copying it; payload has to live until the call returns.
wxXmlNode* CBase64Resources::writeAttachment(wxXmlNode* parent, const wxString& name, wxMemoryOutputStream& payload) {
    wxStreamBuffer* buffer = payload.GetOutputStreamBuffer();
    const auto* bytes = static_cast<const std::uint8_t*>(buffer->GetBufferStart());
    return writeAttachment(parent, name, std::span(bytes, static_cast<std::size_t>(payload.GetLength())));
}

wxXmlNode* CBase64Resources::writeAttachment(wxXmlNode* parent, const wxString& name,
                                             std::span<const std::uint8_t> payload) {
    wxXmlNode* child = addChild(parent, name);
    std::optional<std::string> text = base64EncodeUnpadded(payload.data(), payload.size());
    // An empty payload, or text that could not be allocated, leaves the element with empty
    // content, for which decodeAttachment returns null.
    addCDataChild(child, cdataName)->SetContent(text ? wxString::FromAscii(text->c_str()) : wxString());
    return child;
}

// Null means that the element is absent, holds nothing but blanks and padding, or could not be
// decoded for lack of memory. Otherwise the result points into payloads_, which owns the bytes. A
// single character decodes to an empty payload, not to null.
const std::vector<unsigned char>* CBase64Resources::decodeAttachment(wxXmlNode* parent, const wxString& name) {
    wxXmlNode* child = findChild(parent, name);
    if (!child)
        return nullptr;
    // As any decoder reads base64: white space anywhere (other writers wrap their lines) and the padding at the
    // end are no data.
    const wxString content = child->GetNodeContent();
    std::string narrow;
    narrow.reserve(content.length());
    // A character outside ASCII becomes "?", which is not in the alphabet either, so it still
    // takes up one place and the characters after it keep their position in the groups of four.
    for (wxUniChar c : content)
        if (!isBase64Blank(c))
            narrow += c.IsAscii() ? static_cast<char>(c.GetValue()) : '?';
    // The decoder takes "=" as data: "QQ==" would give the three bytes 65, 32 and 128, where "QQ"
    // gives the one byte 65.
    while (!narrow.empty() && narrow.back() == '=')
        narrow.pop_back();
    if (narrow.empty())
        return nullptr;
    std::optional<std::vector<unsigned char>> bytes = base64DecodeUnpadded(narrow);
    if (!bytes)
        return nullptr;
    return &payloads_.emplace_back(std::move(*bytes));
}

// A memory stream reads the bytes in place, so the entry in payloads_ has to outlive it.
std::unique_ptr<wxInputStream> CBase64Resources::openAttachment(wxXmlNode* parent, const wxString& name) {
    const std::vector<unsigned char>* bytes = decodeAttachment(parent, name);
    return bytes ? std::make_unique<wxMemoryInputStream>(bytes->data(), bytes->size()) : nullptr;
}

// The return value says whether the source file decides the picture, not whether it could be
// decoded: for an existing file that gives no picture it is true with a null result, and the
// embedded attachment is not tried. The caller owns the new bitmap.
bool CBase64Resources::readSourceFile(const wxFileName& sourceFile, wxBitmap*& result) {
    if (!referenceSourceFiles_ || !sourceFile.IsOk() || !sourceFile.FileExists())
        return false;
    const wxBitmap* picture = pictures_.fromFile(sourceFile.GetFullPath());
    result = picture ? new wxBitmap(*picture) : nullptr;
    return true;
}

void CBase64Resources::writeRichText(wxXmlNode* parent, const wxString& name, wxRichTextBuffer& buffer) {
    wxMemoryOutputStream payload;
    wxRichTextXMLHandler handler = makeRichTextHandler();
    handler.SaveFile(&buffer, payload);
    writeAttachment(parent, name, payload);
}

// Has to stay the same test as in readSourceFile: where it holds, the writers store no picture,
// and reading depends on the file.
bool CBase64Resources::takenFromSourceFile(const wxFileName& sourceFile) const {
    return referenceSourceFiles_ && sourceFile.IsOk() && sourceFile.FileExists();
}

void CBase64Resources::writeImage(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap,
                                  const wxFileName& sourceFile) {
    if (takenFromSourceFile(sourceFile))
        return;
    // PNG loses nothing, alpha or not, and is a format that every reader of documents decodes.
    wxImage image = bitmap.IsOk() ? savedImage(bitmap) : wxImage();
    wxMemoryOutputStream payload;
    // Without a valid image or a PNG handler the payload stays empty; the element is written all
    // the same and reads back as no picture.
    if (image.IsOk() && wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        image.SaveFile(payload, wxBITMAP_TYPE_PNG);
    writeString(writeAttachment(parent, name, payload), "extension", "png");
}

// Writes the bytes the picture was read from unchanged, so that loading and saving does not encode
// it anew. Without such bytes the bitmap itself is encoded.
void CBase64Resources::writeImageAsRead(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap,
                                        const wxFileName& sourceFile, std::span<const std::uint8_t> encoded) {
    if (encoded.empty()) {
        writeImage(parent, name, bitmap, sourceFile);
        return;
    }
    if (takenFromSourceFile(sourceFile))
        return;
    writeString(writeAttachment(parent, name, encoded), "extension", extensionOf(encoded));
}

void CBase64Resources::writeBuffer(wxXmlNode* parent, const wxString& name, const wxMemoryBuffer& buffer) {
    wxMemoryOutputStream payload;
    payload.Write(buffer.GetData(), buffer.GetDataLen());
    writeAttachment(parent, name, payload);
}

// The first time an id is met, the node gets the id, the type and the whole content; later nodes
// with that id get the id and type alone. Readers therefore need the full node first, which holds
// as long as nodes are written in document order.
void CBase64Resources::writeReusable(wxXmlNode* node, const wxString& typeName, IReusableResource* resource) {
    if (!resource)
        return;
    std::int64_t id = resource->getUniqueId();
    auto known = writtenTypes_.find(id);
    // One id must not stand for two types. Case is ignored, so "Text" and "text" agree, and an id
    // recorded with an empty type fits any.
    if (known != writtenTypes_.end() && !known->second.empty() && known->second.CmpNoCase(typeName) != 0)
        throw tavo::CException("Error adding unique resource. Type not equal", tavo::String(tavo::String::null));
    writeInt64(node, "unique", id);
    if (!typeName.empty())
        writeString(node, "type", typeName);
    if (known == writtenTypes_.end() || known->second.empty()) {
        // Uses the same limit as readReusable. The scope ends with this branch, also when writeXml
        // throws, so the count and the id are released either way.
        NestingScope scope(writeNesting_, beingWritten_, id,
                           L"The document nests elements too deeply to be read back: it is not written.");
        // Recorded before the content is written: if the element turns up inside itself, that
        // inner call finds the id and raises the error below instead of descending again.
        writtenTypes_[id] = typeName;
        resource->writeXml(node, this);
    } else if (id != 0 && beingWritten_.count(id)) {
        throw wxutil::CWXError(
            L"A nested document holds an element that contains it, which cannot be read back: it is not written.");
    }
}

std::vector<std::string> CBase64Resources::leftOut() const {
    std::vector<std::string> all = leftOut_;
    all.insert(all.end(), pictures_.problems().begin(), pictures_.problems().end());
    return all;
}

// Returns a buffer that the caller owns, or null. Three outcomes: a tree without fault is
// imported; malformed text is reported and gives an empty buffer; any other fault is reported and
// gives null.
wxRichTextBuffer* CBase64Resources::readRichText(wxXmlNode* parent, const wxString& name) {
    const std::vector<unsigned char>* bytes = decodeAttachment(parent, name);
    if (!bytes)
        return nullptr;
    // The toolkit's reader is handed only a tree that it can be trusted with, read by the module's own reader.
    wxXmlDocument xml;
    xml::XmlReading reading = xml::readXml(*bytes, xml);
    // The tree is examined only after a complete reading, because only then is there sure to be a
    // root to dereference.
    std::string fault = reading == xml::XmlReading::Read ? richTextFault(*xml.GetRoot()) : xml::describe(reading);
    // Text that is not well-formed gives an empty buffer, as the toolkit's reader makes of it; what it held is
    // told with the rest that was left out.
    if (!fault.empty())
        leftOut_.push_back("rich text left out: " + fault);
    if (reading != xml::XmlReading::Malformed && !fault.empty())
        return nullptr;
    std::unique_ptr<wxRichTextBuffer> buffer(richTextFactory_->createRichTextBuffer(nullptr));
    importRichText(xml, *buffer);
    // Follows the import because it works on the pictures in the filled buffer.
    pictures_.admitRichText(*buffer);
    buffer->Invalidate(wxRICHTEXT_ALL);
    return buffer.release();
}

// Replaces whatever the buffer held. A tree without a root, or with a root not named "richtext",
// leaves it empty.
void CBase64Resources::importRichText(const wxXmlDocument& xml, wxRichTextBuffer& buffer) {
    wxRichTextXMLHandler handler = makeRichTextHandler();
    // ImportXML is called directly, without the handler's own loading, so the helper has to be
    // given the flags here.
    handler.GetHelper().SetFlags(handler.GetFlags());
    buffer.ResetAndClearCommands();
    buffer.Clear();
    // As the toolkit's own loading does: every element under the root is read into the buffer itself.
    if (wxXmlNode* root = xml.GetRoot(); root && root->GetName() == "richtext")
        for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != "richtext-version")
                handler.ImportXML(&buffer, &buffer, child);
    // Gives the imported objects their text positions, so it has to come after the last of them.
    buffer.UpdateRanges();
}

wxBitmap* CBase64Resources::readImage(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile) {
    // The picture's content decides its format: the "extension" is not asked.
    return readImageOfType(parent, name, wxBITMAP_TYPE_ANY, sourceFile);
}

// The bitmap type is ignored; the encoded bytes are dropped, so a caller that wants to write them
// back needs readImageAsStored.
wxBitmap* CBase64Resources::readImageOfType(wxXmlNode* parent, const wxString& name, wxBitmapType,
                                            wxFileName& sourceFile) {
    std::vector<std::uint8_t> encoded;
    return readImageAsStored(parent, name, sourceFile, encoded);
}

// An existing source file comes first, then the attachment. encoded is filled only when an
// attachment was decoded to a picture; after a source file or a failure it is empty. The caller
// owns the bitmap.
wxBitmap* CBase64Resources::readImageAsStored(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile,
                                              std::vector<std::uint8_t>& encoded) {
    encoded.clear();
    wxBitmap* fromFile = nullptr;
    if (readSourceFile(sourceFile, fromFile))
        return fromFile;
    std::unique_ptr<wxInputStream> stream = openAttachment(parent, name);
    if (!stream) {
        // An absent element is simply no picture, while one that is there without usable text is
        // reported.
        if (findChild(parent, name))
            pictures_.leaveOut("embedded picture", "the attachment holds no base64 text");
        return nullptr;
    }
    // The stream only showed that there is a payload. It reads from payloads_, so it has to go
    // before those bytes are moved and removed.
    stream.reset();
    // From here on the picture counts as embedded, even if decoding fails, so the path no longer
    // names its origin.
    sourceFile.Clear();
    // The store needs the bytes only until the picture is decoded; the element keeps them to write them back.
    const wxBitmap* picture = pictures_.fromBytes(payloads_.back());
    if (picture)
        encoded = std::move(payloads_.back());
    // Removes the entry that openAttachment added last; this relies on nothing else being added to
    // payloads_ in between.
    payloads_.pop_back();
    return picture ? new wxBitmap(*picture) : nullptr;
}

wxMemoryBuffer* CBase64Resources::readBuffer(wxXmlNode* parent, const wxString& name) {
    std::unique_ptr<wxInputStream> stream = openAttachment(parent, name);
    if (!stream)
        return nullptr;
    auto* buffer = new wxMemoryBuffer();
    size_t size = stream->GetSize();
    stream->Read(buffer->GetAppendBuf(size), size);
    // Sets the buffer's length to what was really read; until then the appended space does not
    // count as content. The caller owns the buffer.
    buffer->UngetAppendBuf(stream->LastRead());
    return buffer;
}

wxString CBase64Resources::readType(wxXmlNode* node) {
    wxString type;
    readString(node, "type", type);
    return type;
}

// Callers have to go on with the returned object, not with fresh: for an id already read it is the
// earlier object, fresh stays unfilled and the node's content is not read.
tavo::P<IReusableResource> CBase64Resources::readReusable(wxXmlNode* node, const wxString& typeName,
                                                          const tavo::P<IReusableResource>& fresh) {
    // Ids come from GUID bytes and are negative as often as not: any id but 0 is shared.
    std::int64_t id = 0;
    readInt64(node, "unique", id);
    if (id != 0) {
        auto known = readTypes_.find(id);
        if (known != readTypes_.end() && !known->second.empty() && known->second.CmpNoCase(typeName) != 0)
            throw tavo::CException("Error get reuseable resource. Type different", tavo::String(tavo::String::null));
        if (auto read = readObjects_.find(id); read != readObjects_.end()) {
            // The object is registered but its content is still being read, so this reference
            // comes from inside it and would close a circle.
            if (beingRead_.count(id))
                throw wxutil::CWXError(L"A nested document refers to an element that contains it.");
            return read->second;
        }
        // Registered before readXml, so that a reference within the content is recognised as one
        // to its own container.
        readObjects_[id] = fresh;
        readTypes_[id] = typeName;
    }
    NestingScope scope(nesting_, beingRead_, id, L"The document nests elements too deeply.");
    // Has to come before readXml, during which a text element may already create its buffer.
    if (auto* text = tavo::interfaceCast<CGraphicText>(fresh.get()))
        text->setRichTextBufferFactory(richTextFactory_.get());
    fresh->readXml(node, this);
    return fresh;
}

} // namespace graphics
