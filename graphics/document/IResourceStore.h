#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <wx/bitmap.h>
#include <wx/buffer.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdint>
#include <span>
#include <vector>

class wxXmlNode;
class wxRichTextBuffer;

namespace graphics {

class IReusableResource;

/// Where a document's attachments and shared elements go while it is written or read.
class IResourceStore : public virtual tavo::IBase {};

class IResourceOutputStore : public virtual IResourceStore {
public:
    virtual void writeRichText(wxXmlNode* parent, const wxString& name, wxRichTextBuffer& buffer) = 0;
    /// May write nothing when the picture can be taken from its source file.
    virtual void writeImage(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap,
                            const wxFileName& sourceFile) = 0;
    /// writeImage of a picture that came in these bytes: they are written as they came, so that no save changes a
    /// pixel. Without bytes, as writeImage.
    virtual void writeImageAsRead(wxXmlNode* parent, const wxString& name, const wxBitmap& bitmap,
                                  const wxFileName& sourceFile, std::span<const std::uint8_t> encoded) = 0;
    /// Writes "unique" and "type", and the resource's content the first time its id is met.
    virtual void writeReusable(wxXmlNode* node, const wxString& typeName, IReusableResource* resource) = 0;
    virtual void writeBuffer(wxXmlNode* parent, const wxString& name, const wxMemoryBuffer& buffer) = 0;
    virtual void setStoreFlag(bool flag) = 0;
    virtual bool getStoreFlag() const = 0;
};

/// Readers of payloads return new objects that the caller owns, or null.
class IResourceInputStore : public virtual IResourceStore {
public:
    virtual wxRichTextBuffer* readRichText(wxXmlNode* parent, const wxString& name) = 0;
    virtual wxBitmap* readImage(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile) = 0;
    virtual wxBitmap* readImageOfType(wxXmlNode* parent, const wxString& name, wxBitmapType type,
                                      wxFileName& sourceFile) = 0;
    /// readImage that also gives the bytes an embedded picture came in (none for a picture from its file).
    virtual wxBitmap* readImageAsStored(wxXmlNode* parent, const wxString& name, wxFileName& sourceFile,
                                        std::vector<std::uint8_t>& encoded) = 0;
    virtual wxMemoryBuffer* readBuffer(wxXmlNode* parent, const wxString& name) = 0;
    /// The node's "type" attribute, or the empty text.
    virtual wxString readType(wxXmlNode* node) = 0;
    /// The fresh resource read from the node, or the one read earlier under the same id.
    virtual tavo::P<IReusableResource> readReusable(wxXmlNode* node, const wxString& typeName,
                                                    const tavo::P<IReusableResource>& fresh) = 0;
};

} // namespace graphics
