#include "graphics/drawing/ShownText.h"
#include <algorithm>

namespace graphics {

namespace {

constexpr wchar_t softHyphen = 0x00AD;
/// A noncharacter: no font has a glyph for it.
constexpr wchar_t unmapped = 0xFDD0;

} // namespace

bool isHighSurrogate(wxUniChar unit) {
    return unit.GetValue() >= 0xD800 && unit.GetValue() <= 0xDBFF;
}

bool isLowSurrogate(wxUniChar unit) {
    return unit.GetValue() >= 0xDC00 && unit.GetValue() <= 0xDFFF;
}

wxString probePair() {
    wxString pair;
    pair += wxUniChar(0xD83D);
    pair += wxUniChar(0xDE00);
    return pair;
}

ShownText shownText(const wxString& text, bool splitsPairs) {
    bool plain = true;
    for (wxUniChar unit : text)
        if (unit == softHyphen || isHighSurrogate(unit)) {
            plain = false;
            break;
        }
    if (plain)
        return {text, {}};
    ShownText shown;
    shown.ends.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (*it == softHyphen) {
            shown.ends.push_back(shown.text.length());
            continue;
        }
        if (const auto next = it + 1; isHighSurrogate(*it) && next != text.end() && isLowSurrogate(*next)) {
            if (splitsPairs) {
                shown.text += wxUniChar(unmapped);
            } else {
                shown.text += *it;
                shown.text += *next;
            }
            ++it;
            shown.ends.push_back(shown.text.length());
        } else {
            shown.text += *it;
        }
        shown.ends.push_back(shown.text.length());
    }
    return shown;
}

void widthsOfGivenUnits(const ShownText& shown, const wxArrayInt& shownWidths, wxArrayInt& widths) {
    widths.Clear();
    if (shown.ends.empty()) {
        widths = shownWidths;
        return;
    }
    widths.reserve(shown.ends.size());
    for (std::size_t end : shown.ends)
        widths.Add(end == 0 || shownWidths.empty() ? 0 : shownWidths[std::min(end, shownWidths.size()) - 1]);
}

bool splitsSurrogatePairs(const wxArrayInt& pairWidths) {
    return pairWidths.size() == 2 && pairWidths[0] > 0 && pairWidths[0] < pairWidths[1];
}

} // namespace graphics
