#include "graphics/document/CBase64Resources.h"
#include "core/errors/CException.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "graphics/document/Base64Unpadded.h"
#include "graphics/document/IReusableResource.h"
#include "graphics/document/RichTextStructure.h"
#include "graphics/elements/CGraphicText.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/XmlReader.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

namespace graphics {

using namespace xml;

namespace {

/// A type number that no toolkit handler has; a host may register one for pictures with alpha.
constexpr auto jngType = static_cast<wxBitmapType>(1050);
const wxString cdataName = "base64";

wxRichTextXMLHandler makeRichTextHandler() {
    return wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML);
}

/// Counts one level of nesting and marks an id as being read, for the life of one readXml.
class ReadingScope {
public:
    ReadingScope(int& nesting, std::set<std::int64_t>& beingRead, std::int64_t id)
        : nesting_(nesting), beingRead_(beingRead), id_(id) {
        if (nesting_ >= CBase64Resources::maxNesting)
            throw wxutil::CWXError(L"The document nests elements too deeply.");
        ++nesting_;
        if (id_ != 0)
            beingRead_.insert(id_);
    }
    ~ReadingScope() {
        --nesting_;
        if (id_ != 0)
            beingRead_.erase(id_);
    }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    int& nesting_;
    std::set<std::int64_t>& beingRead_;
    std::int64_t id_;
};

} // namespace

CBase64Resources::CBase64Resources() : richTextFactory_(getSkinManager()) {}

CBase64Resources::~CBase64Resources() = default;

wxXmlNode* CBase64Resources::writeAttachment(wxXmlNode* parent, const wxString& name, wxMemoryOutputStream& payload) {
    wxXmlNode* child = addChild(parent, name);
    wxStreamBuffer* buffer = payload.GetOutputStreamBuffer();
    const auto* bytes = static_cast<const unsigned char*>(buffer->GetBufferStart());
    std::optional<std::string> text = base64EncodeUnpadded(bytes, payload.GetLength());
    addCDataChild(child, cdataName)->SetContent(text ? wxString::FromAscii(text->c_str()) : wxString());
    return child;
}

const std::vector<unsigned char>* CBase64Resources::decodeAttachment(wxXmlNode* parent, const wxString& name) {
    wxXmlNode* child = findChild(parent, name);
    if (!child)
        return nullptr;
    wxString content = child->GetNodeContent();
    content.Trim(true);
    if (content.empty())
        return nullptr;
    std::string narrow;
    narrow.reserve(content.length());
    for (wxUniChar c : content)
        narrow += c.IsAscii() ? static_cast<char>(c.GetValue()) : '?';
    std::optional<std::vector<unsigned char>> bytes = base64DecodeUnpadded(narrow);
    if (!bytes)
        return nullptr;
    return &payloads_.emplace_back(std::move(*bytes));
}

std::unique_ptr<wxInputStream> CBase64Resources::openAttachment(wxXmlNode* parent, const wxString& name) {
    const std::vector<unsigned char>* bytes = decodeAttachment(parent, name);
    return bytes ? std::make_unique<wxMemoryInputStream>(bytes->data(), bytes->size()) : nullptr;
}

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

void CBase64Resources::writeImage(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap,
                                  const wxFileName& sourceFile) {
    if (referenceSourceFiles_ && sourceFile.IsOk() && sourceFile.FileExists())
        return;
    wxImage image = bitmap.ConvertToImage();
    wxBitmapType type = wxBITMAP_TYPE_JPEG;
    wxString extension = "jpg";
    if (image.HasMask() || image.HasAlpha()) {
        // Without a handler for the alpha-carrying type the picture would be lost: PNG keeps it.
        bool jng = wxImage::FindHandler(jngType) != nullptr;
        type = jng ? jngType : wxBITMAP_TYPE_PNG;
        extension = jng ? "jng" : "png";
    }
    wxMemoryOutputStream payload;
    if (image.IsOk() && wxImage::FindHandler(type))
        image.SaveFile(payload, type);
    writeString(writeAttachment(parent, name, payload), "extension", extension);
}

void CBase64Resources::writeBuffer(wxXmlNode* parent, const wxString& name, const wxMemoryBuffer& buffer) {
    wxMemoryOutputStream payload;
    payload.Write(buffer.GetData(), buffer.GetDataLen());
    writeAttachment(parent, name, payload);
}

void CBase64Resources::writeReusable(wxXmlNode* node, const wxString& typeName, IReusableResource* resource) {
    if (!resource)
        return;
    std::int64_t id = resource->getUniqueId();
    auto known = writtenTypes_.find(id);
    if (known != writtenTypes_.end() && !known->second.empty() && known->second.CmpNoCase(typeName) != 0)
        throw tavo::CException("Error adding unique resource. Type not equal", tavo::String(tavo::String::null));
    writeInt64(node, "unique", id);
    if (!typeName.empty())
        writeString(node, "type", typeName);
    if (known == writtenTypes_.end() || known->second.empty()) {
        writtenTypes_[id] = typeName;
        resource->writeXml(node, this);
    }
}

std::vector<std::string> CBase64Resources::leftOut() const {
    std::vector<std::string> all = leftOut_;
    all.insert(all.end(), pictures_.problems().begin(), pictures_.problems().end());
    return all;
}

wxRichTextBuffer* CBase64Resources::readRichText(wxXmlNode* parent, const wxString& name) {
    const std::vector<unsigned char>* bytes = decodeAttachment(parent, name);
    if (!bytes)
        return nullptr;
    // The toolkit's reader is handed only a tree that it can be trusted with, read by the module's own reader.
    wxXmlDocument xml;
    xml::XmlReading reading = xml::readXml(*bytes, xml);
    std::string fault = reading == xml::XmlReading::Read ? richTextFault(*xml.GetRoot()) : xml::describe(reading);
    // Text that is not well-formed gives an empty buffer, as the toolkit's reader makes of it.
    if (reading != xml::XmlReading::Malformed && !fault.empty()) {
        leftOut_.push_back("rich text left out: " + fault);
        return nullptr;
    }
    std::unique_ptr<wxRichTextBuffer> buffer(richTextFactory_->createRichTextBuffer(nullptr));
    importRichText(xml, *buffer);
    pictures_.admitRichText(*buffer);
    buffer->Invalidate(wxRICHTEXT_ALL);
    return buffer.release();
}

void CBase64Resources::importRichText(const wxXmlDocument& xml, wxRichTextBuffer& buffer) {
    wxRichTextXMLHandler handler = makeRichTextHandler();
    handler.GetHelper().SetFlags(handler.GetFlags());
    buffer.ResetAndClearCommands();
    buffer.Clear();
    // As the toolkit's own loading does: every element under the root is read into the buffer itself.
    if (wxXmlNode* root = xml.GetRoot(); root && root->GetName() == "richtext")
        for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != "richtext-version")
                handler.ImportXML(&buffer, &buffer, child);
    buffer.UpdateRanges();
}

wxBitmap* CBase64Resources::readImage(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile) {
    // The picture's content decides its format: the "extension" is not asked.
    return readImageOfType(parent, name, wxBITMAP_TYPE_ANY, sourceFile);
}

wxBitmap* CBase64Resources::readImageOfType(wxXmlNode* parent, const wxString& name, wxBitmapType,
                                            wxFileName& sourceFile) {
    wxBitmap* fromFile = nullptr;
    if (readSourceFile(sourceFile, fromFile))
        return fromFile;
    std::unique_ptr<wxInputStream> stream = openAttachment(parent, name);
    if (!stream) {
        if (findChild(parent, name))
            pictures_.leaveOut("embedded picture", "the attachment holds no base64 text");
        return nullptr;
    }
    stream.reset();
    sourceFile.Clear();
    // The bytes are needed only until the picture is decoded.
    const wxBitmap* picture = pictures_.fromBytes(payloads_.back());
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
    buffer->UngetAppendBuf(stream->LastRead());
    return buffer;
}

wxString CBase64Resources::readType(wxXmlNode* node) {
    wxString type;
    readString(node, "type", type);
    return type;
}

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
            if (beingRead_.count(id))
                throw wxutil::CWXError(L"A nested document refers to an element that contains it.");
            return read->second;
        }
        readObjects_[id] = fresh;
        readTypes_[id] = typeName;
    }
    ReadingScope scope(nesting_, beingRead_, id);
    if (auto* text = tavo::interfaceCast<CGraphicText>(fresh.get()))
        text->setRichTextBufferFactory(richTextFactory_.get());
    fresh->readXml(node, this);
    return fresh;
}

} // namespace graphics
