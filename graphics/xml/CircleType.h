#pragma once
#include <wx/string.h>

namespace graphics {

/// 0 "convex", 1 "concav"; any other number raises CWXError.
wxString CircleTypeToXml(int type);
/// Without regard to case; an unknown name raises CWXError.
int CircleTypeFromXml(const wxString& name);

} // namespace graphics
