#pragma once
// Documents with rich text in the stored form: the rich-text XML that older documents carry, embedded as the
// attachment of an element, and a store whose buffers count their layouts.
#include "DocumentXml.h"
#include "graphics/document/Base64Unpadded.h"
#include "graphics/document/CBase64Resources.h"
#include <wx/richtext/richtextbuffer.h>

namespace graphics::testing {

/// One run of text in one paragraph, with the attributes of the stored form ("fontweight" 92 is bold).
struct StoredRun {
    wxString text;
    wxString attributes; // e.g. fontface="Arial" fontsize="20" textcolor="#FF0000"
    int alignment = 1;   // 1 left, 2 centre, 3 right
};

inline wxString storedRichText(std::initializer_list<StoredRun> paragraphs) {
    wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"
                   "<paragraphlayout textcolor=\"#000000\" fontsize=\"10\" fontstyle=\"90\" fontweight=\"90\" "
                   "fontunderlined=\"0\" fontface=\"Arial\" alignment=\"1\">";
    for (const StoredRun& run : paragraphs)
        xml += wxString::Format("<paragraph alignment=\"%d\"><text %s>%s</text></paragraph>", run.alignment,
                                run.attributes, run.text);
    return xml + "</paragraphlayout></richtext>";
}

/// An attachment element holding the UTF-8 text as unpadded base64.
inline wxString attachment(const wxString& name, const wxString& content) {
    const wxScopedCharBuffer utf8 = content.utf8_str();
    const auto encoded = base64EncodeUnpadded(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.length());
    return wxString::Format("<%s><![CDATA[%s]]></%s>", name, wxString::FromAscii(encoded->c_str()), name);
}

inline wxString richTextAttachment(std::initializer_list<StoredRun> paragraphs) {
    return attachment("attachment-richtextbuffer", storedRichText(paragraphs));
}

/// A document element of the kind's XML name with a centre, a size and the given attributes and children.
inline wxString elementXml(const wxString& kind, double x, double y, double width, double height,
                           const wxString& attributes, const wxString& children) {
    return wxString::Format("<%s %s><center x=\"%g\" y=\"%g\"/><size width=\"%g\" height=\"%g\"/>%s</%s>", kind,
                            attributes, x, y, width, height, children, kind);
}

inline tavo::P<CGraphicDocument> documentFromXml(const wxString& elements) {
    std::unique_ptr<wxXmlDocument> xml = parseXml("<document version=\"1\">" + elements + "</document>");
    return xml ? readDocument(*xml) : nullptr;
}

/// A buffer that counts how often it is laid out.
class CountingBuffer : public wxRichTextBuffer {
public:
    explicit CountingBuffer(const wxRichTextBuffer& source, int& layouts)
        : wxRichTextBuffer(source), layouts_(layouts) {}
    bool Layout(wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect, const wxRect& parentRect,
                int style) override {
        ++layouts_;
        return wxRichTextBuffer::Layout(dc, context, rect, parentRect, style);
    }

private:
    int& layouts_;
};

/// A store whose rich-text attachments become counting buffers.
class CCountingStore : public CBase64Resources {
public:
    wxRichTextBuffer* readRichText(wxXmlNode* parent, const wxString& name) override {
        std::unique_ptr<wxRichTextBuffer> read(CBase64Resources::readRichText(parent, name));
        if (!read)
            return nullptr;
        auto* counting = new CountingBuffer(*read, layouts);
        counting->Invalidate(wxRICHTEXT_ALL);
        return counting;
    }
    int layouts = 0;
};

} // namespace graphics::testing
