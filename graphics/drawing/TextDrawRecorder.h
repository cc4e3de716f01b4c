#pragma once
#include <optional>
#include <vector>
#include <wx/geometry.h>
#include <wx/string.h>

namespace graphics {

/// One text as the anti-aliased effect DC hands it to GDI+: the text, the transform it is drawn through
/// (device = (a u + c v + tx, b u + d v + ty)), whether its font is underlined, and the box of the clip in the
/// text's own units (u, v), none when nothing clips it.
struct DrawnText {
    wxString text;
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool underlined = false;
    std::optional<wxRect2DDouble> clip;
};

/// While one lives, every text that a GDI+ effect DC draws is also recorded in it. It shows what the module
/// asks of GDI+ where the platform's GDI+ draws something else (a GDI+ that neither mirrors glyphs nor draws
/// a font's underline). One at a time, on the drawing thread.
class TextDrawRecorder {
public:
    TextDrawRecorder();
    ~TextDrawRecorder();
    TextDrawRecorder(const TextDrawRecorder&) = delete;
    TextDrawRecorder& operator=(const TextDrawRecorder&) = delete;

    /// The recorder in place, or null.
    static TextDrawRecorder* current();

    std::vector<DrawnText> texts;
};

} // namespace graphics
