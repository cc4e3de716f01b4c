#pragma once
#include <cstddef>
#include <vector>
#include <wx/dynarray.h>
#include <wx/string.h>

namespace graphics {

/// A text as it is drawn and measured. A soft hyphen only marks where a word may break, and the rich-text
/// engine breaks no word there, so it is left out. A character beyond the first plane is two UTF-16 units that
/// stay together: where the platform draws each unit as a character of its own (two missing-glyph boxes), the
/// pair is shown as one character that no font maps, so it draws as the font's single missing-glyph mark.
struct ShownText {
    wxString text;
    /// For each unit of the given text, the count of shown units up to the end of its character; empty when
    /// the shown text is the given one unit for unit.
    std::vector<std::size_t> ends;
};

ShownText shownText(const wxString& text, bool splitsPairs);

/// The width up to each unit of the given text from the widths up to each shown unit: a soft hyphen ends where
/// the character before it ends, and both halves of a pair end where the pair ends, so no line breaks inside it.
void widthsOfGivenUnits(const ShownText& shown, const wxArrayInt& shownWidths, wxArrayInt& widths);

/// Whether a surface draws the halves of a pair as two characters, from the widths it measures up to each
/// half of one pair: the first half then takes a width of its own, short of the pair's.
bool splitsSurrogatePairs(const wxArrayInt& pairWidths);

/// The UTF-16 units of U+1F600, the pair a surface is measured with.
wxString probePair();

bool isHighSurrogate(wxUniChar unit);
bool isLowSurrogate(wxUniChar unit);

} // namespace graphics
