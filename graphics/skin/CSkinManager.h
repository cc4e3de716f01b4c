#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "graphics/skin/IArtProvider.h"
#include "graphics/skin/ICreateRichTextBufferFactory.h"
#include <array>
#include <map>
#include <memory>
#include <wx/colour.h>
#include <wx/colourdata.h>
#include <wx/richtext/richtextstyles.h>

namespace graphics {

/// The process-wide provider of what elements draw but do not store: skin bitmaps by name, key caps, frame
/// colours, outlined labels and the rich-text buffers with their shared default style. Every bitmap it hands
/// out stays owned by it for the life of the process.
class CSkinManager : public tavo::CObject, public ICreateRichTextBufferFactory {
public:
    /// The styles of GetStyledText.
    enum LabelStyle { LabelNormal = 1, LabelHighlighted = 2 };
    /// The indexes of getColour: the frame of elements, and of selected or editable ones.
    enum FrameColour { ElementFrame = 0, HighlightedFrame = 1 };

    CSkinManager();
    ~CSkinManager() override;
    CSkinManager(const CSkinManager&) = delete;
    CSkinManager& operator=(const CSkinManager&) = delete;

    /// A bitmap from the art folder (or a key cap by its cache name); null when there is no such file, which
    /// is then looked for again next time.
    const wxBitmap* getBitmap(const wxString& name, bool plain);
    /// The frame colour of the index (a FrameColour); black for any other index.
    wxColour getColour(int index) const;
    /// The text as an outlined label that fits the width: shrunk down to 6 points, then wrapped. Raises
    /// wxutil::CWXError for a style other than LabelNormal and LabelHighlighted.
    const wxBitmap* GetStyledText(const wxString& text, int style, int width);

    wxRichTextBuffer* createRichTextBuffer(const wxRichTextBuffer* copyFrom) override;
    wxRichTextAttr getDefaultStyle() override;

private:
    const wxBitmap* makeKeyCapBitmap(int keyCode, const wxString& text, const wxString& cacheName);
    const wxBitmap* renderStyledText(wxString text, const wxFont& font, const wxColour& textColour,
                                     const wxColour& outlineColour, int width);
    void buildStyleSheet();
    const wxBitmap* cached(const wxString& key) const;

    std::unique_ptr<wxRichTextStyleSheet> styleSheet_;
    std::map<wxString, std::unique_ptr<wxBitmap>> bitmaps_;
    tavo::P<IArtProvider> artProvider_;
    std::array<wxColour, 2> colours_;
    std::array<bool, 2> colourSet_{false, false};
    wxColourData colourData_;
};

tavo::P<CSkinManager>& getSkinManager();
tavo::P<CSkinManager>& createSkinManager(tavo::P<CSkinManager>& service);

} // namespace graphics
