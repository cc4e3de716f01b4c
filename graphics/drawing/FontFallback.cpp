/*
 * Swaps a missing font face for an installed sans-serif one, looked up through the system's font
 * list and remembered for later calls.
 */
#include "graphics/drawing/FontFallback.h"
#include <string>
#include <wx/fontenum.h>
#include <wx/settings.h>

namespace graphics {

namespace {

// Sans-serif faces tried in order when a font names one that is missing.
constexpr const wchar_t* sansSerifFaces[] = {L"Arial",  L"Liberation Sans", L"DejaVu Sans",
                                             L"Tahoma", L"Verdana",         L"Microsoft Sans Serif"};

std::wstring findSansSerifFace() {
    for (const wchar_t* face : sansSerifFaces)
        if (isFaceInstalled(face))
            return face;
    // With none of the listed faces installed, the system's GUI font supplies the name; it may be
    // empty, in which case withInstalledFace returns the font unchanged.
    const wxString system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
    return system.ToStdWstring();
}

const std::wstring& sansSerifFace() {
    // The search runs once, on first use, so faces installed later are not noticed by a running
    // program.
    static const std::wstring face = findSansSerifFace();
    return face;
}

} // namespace

bool isFaceInstalled(const wxString& face) {
    return !face.empty() && wxFontEnumerator::IsValidFacename(face);
}

wxFont withInstalledFace(const wxFont& font) {
    if (!font.IsOk() || isFaceInstalled(font.GetFaceName()))
        return font;
    const std::wstring& fallback = sansSerifFace();
    if (fallback.empty())
        return font;
    wxFont result(font);
    result.SetFaceName(fallback);
    return result;
}

} // namespace graphics
