#pragma once
#include "core/object/IBase.h"
#include <wx/richtext/richtextbuffer.h>

namespace graphics {

/// Where text elements, table cells and attachments get their rich-text buffers.
class ICreateRichTextBufferFactory : public virtual tavo::IBase {
public:
    /// A new buffer, a copy of copyFrom when given, with the shared default paragraph style; owned by the caller.
    virtual wxRichTextBuffer* createRichTextBuffer(const wxRichTextBuffer* copyFrom) = 0;
    virtual wxRichTextAttr getDefaultStyle() = 0;
};

} // namespace graphics
