#pragma once
#include "core/object/CObject.h"
#include "graphics/document/DocumentPictures.h"
#include "graphics/document/IResourceStore.h"
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class wxInputStream;
class wxMemoryOutputStream;
class wxXmlDocument;

namespace graphics {

class ICreateRichTextBufferFactory;

/// The resource store of one reading or writing of a document: attachments as unpadded base64 in a
/// CDATA child, each shared element written once per id and read back as one object.
class CBase64Resources : public tavo::CObject, public IResourceOutputStore, public IResourceInputStore {
public:
    /// How deep documents may nest inside elements (mirrors, free-form outlines) while being read.
    static constexpr int maxNesting = 32;

    CBase64Resources();
    ~CBase64Resources() override;

    /// With it set, a picture whose source file exists is taken from the file, not embedded.
    void setReferenceSourceFiles(bool reference) { referenceSourceFiles_ = reference; }

    void writeRichText(wxXmlNode* parent, const wxString& name, wxRichTextBuffer& buffer) override;
    /// A new picture is written as PNG, without loss: with alpha, in values that the reader turns back into the
    /// same premultiplied pixels.
    void writeImage(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap,
                    const wxFileName& sourceFile) override;
    void writeImageAsRead(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap, const wxFileName& sourceFile,
                          std::span<const std::uint8_t> encoded) override;
    /// Raises CWXError for what readReusable would refuse: nesting beyond maxNesting and an element inside its
    /// own content.
    void writeReusable(wxXmlNode* node, const wxString& typeName, IReusableResource* resource) override;
    void writeBuffer(wxXmlNode* parent, const wxString& name, const wxMemoryBuffer& buffer) override;
    void setStoreFlag(bool) override {}
    bool getStoreFlag() const override { return false; }

    /// An attachment that nests too deeply, declares an internal subset or holds structure that the toolkit's
    /// rich-text reader cannot be trusted with gives none, and is noted in leftOut.
    wxRichTextBuffer* readRichText(wxXmlNode* parent, const wxString& name) override;
    wxBitmap* readImage(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile) override;
    wxBitmap* readImageOfType(wxXmlNode* parent, const wxString& name, wxBitmapType type,
                              wxFileName& sourceFile) override;
    wxBitmap* readImageAsStored(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile,
                                std::vector<std::uint8_t>& encoded) override;
    wxMemoryBuffer* readBuffer(wxXmlNode* parent, const wxString& name) override;
    wxString readType(wxXmlNode* node) override;
    /// A repeated id gives the object read first; an id whose element is still being read (a
    /// document nested in itself) and nesting beyond maxNesting raise CWXError.
    tavo::P<IReusableResource> readReusable(wxXmlNode* node, const wxString& typeName,
                                            const tavo::P<IReusableResource>& fresh) override;

    /// What was left out while reading (rich text, then pictures), and why, in the order met.
    std::vector<std::string> leftOut() const;

private:
    wxXmlNode* writeAttachment(wxXmlNode* parent, const wxString& name, wxMemoryOutputStream& payload);
    wxXmlNode* writeAttachment(wxXmlNode* parent, const wxString& name, std::span<const std::uint8_t> payload);
    /// Whether reference mode takes the picture from its source file instead.
    bool takenFromSourceFile(const wxFileName& sourceFile) const;
    /// The decoded payload, which the store keeps; null when there is none.
    const std::vector<unsigned char>* decodeAttachment(wxXmlNode* parent, const wxString& name);
    /// A stream over the decoded payload; null when there is none.
    std::unique_ptr<wxInputStream> openAttachment(wxXmlNode* parent, const wxString& name);
    static void importRichText(const wxXmlDocument& xml, wxRichTextBuffer& buffer);
    /// The source file's picture in reference mode; false when that mode does not apply.
    bool readSourceFile(const wxFileName& sourceFile, wxBitmap*& result);

    std::list<std::vector<unsigned char>> payloads_;
    bool referenceSourceFiles_ = false;
    std::map<std::int64_t, wxString> readTypes_;
    std::map<std::int64_t, tavo::P<IReusableResource>> readObjects_;
    std::map<std::int64_t, wxString> writtenTypes_;
    std::set<std::int64_t> beingRead_;
    std::set<std::int64_t> beingWritten_;
    int writeNesting_ = 0;
    std::vector<std::string> leftOut_;
    int nesting_ = 0;
    tavo::P<ICreateRichTextBufferFactory> richTextFactory_;
    DocumentPictures pictures_;
};

} // namespace graphics
