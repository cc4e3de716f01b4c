#pragma once
#include "core/object/P.h"
#include "graphics/geometry/CDoublePoint.h"
#include "plugin/CGraphicBitmapTiling.h"
#include "plugin/FrameBudget.h"
#include "plugin/FrameComposition.h"
#include "plugin/PixelImage.h"
#include "plugin/RegionRendering.h"

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace graphics {
class CGraphicDocument;
}

namespace rollcast {

/// The recognised "direction" and "type" values.
inline const wxString topToBottom = "cd_topToBottom";
inline const wxString scrolling = "ct_scrolling";

/// lastError after a frame (handed out all the same) whose mirrors would have cost more than one picture may.
inline constexpr const char* reflectionsLeftOutText =
    "reflections left out of the frame: together they would draw more than one frame may";

/// One filter as the host holds it: its parameters, the documents and background built when it opens, and the
/// frame it hands out. Every operation reports failure by its result and lastError, never by an exception;
/// a failed open builds nothing and can be repeated.
class CFilterInstance {
public:
    /// lastError holds at most this many characters before its terminator.
    static constexpr std::size_t maxErrorLength = 511;

    CFilterInstance();
    ~CFilterInstance();
    CFilterInstance(const CFilterInstance&) = delete;
    CFilterInstance& operator=(const CFilterInstance&) = delete;

    /// 0, or -1 with lastError for a document that does not parse, nests too deeply or declares an internal
    /// subset, a slot out of range, a path that does not convert, a null name or value, or a width or height that
    /// makes with the other side a size whose frames do not render (frameSizeRenders; the side is stored all the
    /// same, and open and the frames refuse the size until it renders).
    /// Unknown names are ignored.
    int setParam(const char* name, const char* value);
    /// Builds the documents once, and the scrolling renderer and the background for the frame size; 0, or -1 with
    /// lastError when a document cannot be read or frames of the size do not render, leaving the filter as it was
    /// (the pages built before a failure are kept for the next try). Each page's text is freed once its document
    /// is built. What a document had to leave out (rich text that could not be read safely) opens without it, 0
    /// with the first such reason in lastError.
    int open();
    /// Renders the frame for the time and hands out its top row and signed byte stride; both stay valid until
    /// the next frame or the filter's release. A size changed since opening rebuilds the view, the renderer and
    /// the background for it first, and so does a first scrolling frame of a filter opened paged. -1 with a null
    /// pointer where no frame can be made.
    int beginReadFrame(double time, unsigned char** pixels, int* stride);
    /// The frame stays the filter's own, so there is nothing to give back.
    int endReadFrame() { return 0; }

    const char* lastError() const { return lastError_; }
    void setLastError(std::string_view text);

private:
    /// What a handed-out frame showed; a frame is handed out again unchanged only for an equal key.
    struct FrameKey {
        int page = 0;
        int alpha = 0;
        int width = 0;
        int height = 0;
        bool transparent = false;
        bool operator==(const FrameKey&) const = default;
    };

    int setPluginData(const char* name, const char* value);
    int setFrameSide(bool isWidth, const char* value);
    /// Builds the documents still to build into pendingDocuments_, freeing each page's text once read.
    void buildDocuments(std::vector<std::string>& problems);
    /// Makes what depends on the frame size, when it was made for another size or not at all, and keeps it only
    /// once all of it is made.
    void buildForSize(const std::vector<tavo::P<graphics::CGraphicDocument>>& documents,
                      std::vector<std::string>& problems);
    /// Whether what the frame is drawn from was made for the frame's size and, when scrolling, holds its tiles.
    bool builtForFrame() const;
    void renderScrollingFrame(double time);
    void renderPagedFrame(double time);
    const PixelImage& pageImage(int page);
    const PixelImage* backgroundImage() const { return background_ ? &*background_ : nullptr; }
    /// Gives the frame the filter's size, keeping it when it has it. Throws std::bad_alloc.
    void sizeFrame();

    int width_ = 0;
    int height_ = 0;
    double duration_ = 0.0;
    char lastError_[maxErrorLength + 1] = {};
    wxString skinPath_;
    wxString imagePath_;
    wxString backgroundType_;
    wxString direction_;
    wxString contentType_;
    wxColour colour_;
    std::optional<PixelImage> background_;
    std::unique_ptr<CGraphicBitmapTiling> renderer_;
    /// What renderer_ renders its tiles with.
    std::shared_ptr<CRegionPainter> tilePainter_;
    /// Each page's XML text, checked when it was set, until its document is built; empty for an empty page.
    std::vector<std::vector<std::uint8_t>> pageTexts_;
    /// The pages built by an open that did not finish.
    std::vector<tavo::P<graphics::CGraphicDocument>> pendingDocuments_;
    std::vector<tavo::P<graphics::CGraphicDocument>> documents_;
    bool opened_ = false;
    /// The size that viewSize_, renderer_ and background_ were made for.
    int builtWidth_ = 0;
    int builtHeight_ = 0;
    graphics::CDoublePoint viewSize_;
    /// The frame handed out, kept from frame to frame; stored bottom-up, as the toolkit's bitmaps are, so the
    /// host gets the last row in memory first and a negative stride.
    PixelImage lastFrame_;
    std::optional<FrameKey> lastFrameKey_;
    std::optional<int> cachedPage_;
    PixelImage page_;
    CRegionPainter pagePainter_;
};

} // namespace rollcast
