/*
 * Measures text word by word on a memory DC and inserts line breaks where the running width would
 * pass the limit.
 */
#include "graphics/drawing/CTextWrapper.h"
#include "graphics/drawing/FontFallback.h"
#include <wx/tokenzr.h>

namespace graphics {

namespace {
constexpr int measuringSide = 200;
const wxChar* const wordEnds = wxT(" ,:-?..");
} // namespace

// The bitmap only gives the DC something to measure on; its size does not limit the text.
CTextWrapper::CTextWrapper(const wxFont& font) : bitmap_(measuringSide, measuringSide), dc_(bitmap_) {
    dc_.SetFont(withInstalledFace(font));
}

CTextWrapper::~CTextWrapper() {
    dc_.SelectObject(wxNullBitmap);
}

wxString CTextWrapper::wrap(const wxString& text, int maxWidth) {
    wxString result;
    wxStringTokenizer lines(text, wxT("\n"), wxTOKEN_RET_DELIMS);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        int sum = 0;
        // Each token keeps its trailing delimiter, so no character is lost and the delimiter
        // counts towards the width.
        wxStringTokenizer words(line, wordEnds, wxTOKEN_RET_DELIMS);
        while (words.HasMoreTokens()) {
            const wxString word = words.GetNextToken();
            const int width = dc_.GetTextExtent(word).GetWidth();
            // With a limit of 100, widths 60 and 30 share a line; a following 20 would make 110
            // and starts a new one.
            if (sum + width > maxWidth) {
                result += wxT("\n");
                sum = 0;
            }
            result += word;
            sum += width;
        }
    }
    return result;
}

} // namespace graphics
