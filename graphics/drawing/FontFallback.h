#pragma once
#include <wx/font.h>

namespace graphics {

/// The font as it can be drawn: one whose face is not installed (or is empty) gets an installed sans-serif
/// face, since GDI+ draws nothing in a face it cannot find. The caller's font keeps its name.
wxFont withInstalledFace(const wxFont& font);

/// Whether the face is installed on this machine.
bool isFaceInstalled(const wxString& face);

} // namespace graphics
