#pragma once
#include "core/object/CObject.h"
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

namespace graphics {

/// Breaks text into lines no wider than a width in one font. Words are never split: a word wider than the
/// width stands on a line of its own.
class CTextWrapper : public tavo::CObject {
public:
    explicit CTextWrapper(const wxFont& font);
    ~CTextWrapper() override;

    wxString wrap(const wxString& text, int maxWidth);

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

} // namespace graphics
