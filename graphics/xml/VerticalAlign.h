#pragma once
#include <wx/string.h>

namespace graphics {

/// The vertical alignments of a table cell's text.
namespace verticalAlign {
enum : int { Top = 0, Center = 1, Bottom = 2 };
}

/// "top", "center", "bottom"; any other number gives "unknown", which cannot be read back.
wxString VerticalAlignToXml(int align);
/// Without regard to case; any other text raises CWXError.
int VerticalAlignFromXml(const wxString& name);

} // namespace graphics
