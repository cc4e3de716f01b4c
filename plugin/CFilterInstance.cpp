#include "plugin/CFilterInstance.h"

#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "graphics/document/CBase64Resources.h"
#include "graphics/document/CGraphicContainer.h"
#include "graphics/xml/XmlReader.h"
#include "plugin/Background.h"
#include "plugin/PageTiming.h"
#include "plugin/PluginData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace rollcast {
namespace {

/// Tiles kept after each scrolling frame.
constexpr int keptTiles = 4;
/// 100 document units span the frame's width.
constexpr double viewWidth = 100.0;

/// The reasons for pictures left out, as one error text: the first in full, then how many more.
std::string problemsText(const std::vector<std::string>& problems) {
    std::string text = problems.front();
    if (problems.size() > 1)
        text += " (and " + std::to_string(problems.size() - 1) + " more left out)";
    return text;
}

/// A URI parameter as a Windows path: empty for a scheme other than "file".
wxString platformPath(const tavo::String& uriText) {
    tavo::CURI uri(uriText);
    tavo::String path = tavo::toWChar(tavo::toPlatformPath(uri, false));
    return wxString(path.wideData());
}

} // namespace

CFilterInstance::CFilterInstance() : colour_(*wxBLACK) {}

CFilterInstance::~CFilterInstance() = default;

void CFilterInstance::setLastError(std::string_view text) {
    std::size_t length = std::min(text.size(), maxErrorLength);
    std::memcpy(lastError_, text.data(), length);
    lastError_[length] = '\0';
}

int CFilterInstance::setParam(const char* name, const char* value) {
    if (!name || !value) {
        setLastError(name ? "no value for parameter " + std::string(name) : std::string("no parameter name"));
        return -1;
    }
    std::string_view key = name;
    if (key.starts_with(pluginDataPrefix))
        return setPluginData(name, value);
    if (key == "skinpath")
        skinPath_ = platformPath(tavo::fromCP(value));
    else if (key == "width")
        return setFrameSide(true, value);
    else if (key == "height")
        return setFrameSide(false, value);
    else if (key == "duration")
        duration_ = std::atof(value);
    else if (key == "backgroundtype")
        backgroundType_ = wxString::FromUTF8(value);
    else if (key == "direction")
        direction_ = wxString::FromUTF8(value);
    else if (key == "type")
        contentType_ = wxString::FromUTF8(value);
    else if (key == "color")
        colour_ = wxColour(wxString::FromUTF8(value));
    else if (key == "imagepath")
        imagePath_ = platformPath(tavo::utf8ToWChar(value));
    return 0;
}

int CFilterInstance::setFrameSide(bool isWidth, const char* value) {
    const int wanted = std::atoi(value);
    // The side is kept either way: a host that goes on to read frames must find them refused (a null frame), never
    // handed out at a size other than the one it set. A side not yet known counts as one pixel, so a side too
    // long for any frame is refused at once; one of zero or less is refused by open.
    (isWidth ? width_ : height_) = wanted;
    const int width = isWidth ? wanted : std::max(width_, 1);
    const int height = isWidth ? std::max(height_, 1) : wanted;
    if (wanted > 0 && !frameSizeRenders(width, height)) {
        setLastError(frameSizeError(width, height));
        return -1;
    }
    return 0;
}

int CFilterInstance::setPluginData(const char* name, const char* value) {
    long index = documentIndex(wxString::FromUTF8(name));
    if (index < 0 || index > maxDocumentIndex) {
        setLastError("no document slot " + std::to_string(index) + " for parameter " + name);
        return -1;
    }
    // The slot exists whether or not its document parses, so the pages after it keep their times; a document
    // that does not parse leaves its slot an empty page.
    if (pageTexts_.size() < static_cast<std::size_t>(index) + 1)
        pageTexts_.resize(static_cast<std::size_t>(index) + 1);
    std::vector<std::uint8_t>& slot = pageTexts_[static_cast<std::size_t>(index)];
    std::vector<std::uint8_t>().swap(slot);
    std::optional<std::vector<std::uint8_t>> bytes = decodePluginData(value);
    graphics::xml::XmlReading reading = graphics::xml::XmlReading::Malformed;
    // The text is parsed now to answer for it, and kept as text: a parsed tree takes many times its size, and
    // thousands of pages are held until open builds them one by one.
    if (bytes) {
        wxXmlDocument tree;
        reading = graphics::xml::readXml(*bytes, tree);
    }
    if (reading == graphics::xml::XmlReading::TooDeep || reading == graphics::xml::XmlReading::InternalSubset) {
        setLastError("document " + graphics::xml::describe(reading) + " for parameter " + name);
        return -1;
    }
    if (reading != graphics::xml::XmlReading::Read) {
        setLastError(std::string("could not parse xml for parameter ") + name);
        return -1;
    }
    slot = std::move(*bytes);
    return 0;
}

int CFilterInstance::open() {
    if (!frameSizeRenders(width_, height_)) {
        setLastError(frameSizeError(width_, height_));
        return -1;
    }
    std::vector<std::string> problems;
    if (documents_.empty())
        buildDocuments(problems);
    // Everything that depends on the size is built aside and kept only when all of it succeeded.
    buildForSize(documents_.empty() ? pendingDocuments_ : documents_, problems);
    sizeFrame();
    if (documents_.empty())
        documents_ = std::move(pendingDocuments_);
    pendingDocuments_.clear();
    opened_ = true;
    // What the frames are drawn from may have grown: no frame is handed out again unrendered.
    lastFrameKey_.reset();
    // A picture or text left out is not a failure of the filter: the rest draws, and the error text says what is
    // missing.
    if (!problems.empty())
        setLastError(problemsText(problems));
    return 0;
}

void CFilterInstance::buildDocuments(std::vector<std::string>& problems) {
    // Page by page: its tree lives only while its document reads it, and its text goes once it is read, so a
    // page costs its document alone.
    for (std::size_t i = pendingDocuments_.size(); i < pageTexts_.size(); ++i) {
        tavo::P<graphics::CGraphicDocument> document = graphics::CGraphicDocument::create();
        std::vector<std::uint8_t>& text = pageTexts_[i];
        if (!text.empty()) {
            wxXmlDocument tree;
            if (graphics::xml::readXml(text, tree) != graphics::xml::XmlReading::Read)
                throw std::runtime_error("could not parse xml for page " + std::to_string(i));
            if (wxXmlNode* root = tree.GetRoot()) {
                tavo::P<graphics::CBase64Resources> store = tavo::makeP<graphics::CBase64Resources>();
                store->setReferenceSourceFiles(true);
                document->fromXml(root, store.get());
                const std::vector<std::string> left = store->leftOut();
                problems.insert(problems.end(), left.begin(), left.end());
            }
        }
        pendingDocuments_.push_back(document);
        std::vector<std::uint8_t>().swap(text);
    }
}

void CFilterInstance::buildForSize(const std::vector<tavo::P<graphics::CGraphicDocument>>& documents,
                                   std::vector<std::string>& problems) {
    const bool resized = builtWidth_ != width_ || builtHeight_ != height_;
    graphics::CDoublePoint viewSize(viewWidth, viewWidth * height_ / width_);
    std::unique_ptr<CGraphicBitmapTiling> renderer;
    std::shared_ptr<CRegionPainter> painter;
    // A renderer made for another size is remade whatever the type is now: the type may turn back to scrolling
    // without the size changing again.
    const bool makeRenderer = renderer_ ? resized : contentType_ == scrolling;
    if (makeRenderer && !documents.empty()) {
        // The old tiles go before the new ones are made, so that the two sizes never need memory at once.
        renderer_.reset();
        tilePainter_.reset();
        tavo::P<graphics::CGraphicDocument> first = documents.front();
        painter = std::make_shared<CRegionPainter>(width_, CGraphicBitmapTiling::bandRows(height_));
        renderer = std::make_unique<CGraphicBitmapTiling>(
            [first, painter](const graphics::CDoubleRect& region, PixelImage& into, PixelRows rows) {
                painter->paint(*first, region, into, rows);
            },
            width_, height_, viewSize, keptTiles);
    }
    std::optional<PixelImage> background;
    if (resized || !background_) {
        background_.reset();
        std::string problem;
        background = makeBackground({backgroundType_, skinPath_, imagePath_, colour_, width_, height_}, &problem);
        if (!problem.empty())
            problems.push_back(problem);
    }
    viewSize_ = viewSize;
    if (renderer) {
        renderer_ = std::move(renderer);
        tilePainter_ = std::move(painter);
    }
    if (background)
        background_ = std::move(background);
    builtWidth_ = width_;
    builtHeight_ = height_;
}

int CFilterInstance::beginReadFrame(double time, unsigned char** pixels, int* stride) {
    if (pixels)
        *pixels = nullptr;
    if (stride)
        *stride = 0;
    if (!pixels || !stride) {
        setLastError("no place for the frame's pixels or stride");
        return -1;
    }
    if (!frameSizeRenders(width_, height_)) {
        setLastError(frameSizeError(width_, height_));
        return -1;
    }
    if (opened_ && !builtForFrame()) {
        std::vector<std::string> problems;
        buildForSize(documents_, problems);
        if (!problems.empty())
            setLastError(problemsText(problems));
    }
    sizeFrame();
    if (contentType_ == scrolling)
        renderScrollingFrame(direction_ == topToBottom ? duration_ - time : time);
    else
        renderPagedFrame(time);
    const bool tilesLeftOut = tilePainter_ && tilePainter_->takeReflectionsLeftOut();
    if (pagePainter_.takeReflectionsLeftOut() || tilesLeftOut)
        setLastError(reflectionsLeftOutText);
    *pixels = reinterpret_cast<unsigned char*>(lastFrame_.top());
    *stride = static_cast<int>(lastFrame_.stride() * 4);
    return 0;
}

bool CFilterInstance::builtForFrame() const {
    // A filter opened paged has no tiles: the first scrolling frame makes them, once, as a change of size does.
    const bool tilesMissing = contentType_ == scrolling && !renderer_ && !documents_.empty();
    return builtWidth_ == width_ && builtHeight_ == height_ && !tilesMissing;
}

void CFilterInstance::sizeFrame() {
    if (lastFrame_.width != width_ || lastFrame_.height != height_) {
        lastFrameKey_.reset();
        lastFrame_.resize(width_, height_);
    }
}

void CFilterInstance::renderScrollingFrame(double time) {
    lastFrameKey_.reset();
    std::optional<graphics::CDoubleRect> view;
    if (!documents_.empty())
        view = scrollView(documents_.front()->getContentRect(), viewSize_, duration_, time);
    renderScrollFrame(lastFrame_.target(), backgroundImage(), renderer_.get(), view);
}

void CFilterInstance::renderPagedFrame(double time) {
    int pageCount = static_cast<int>(documents_.size());
    PageTiming timing = computePageTiming(duration_, pageCount, time);
    bool hasPage = timing.page < pageCount;
    int alpha = hasPage ? fadeAlpha(timing.localTime, timing.pageDuration, timing.fadeLength, opaqueAlpha) : 0;
    FrameKey key{hasPage ? timing.page : -1, alpha, width_, height_, backgroundType_ == backgroundType::transparent};
    if (lastFrameKey_ == key)
        return;
    lastFrameKey_.reset();
    const PixelImage* page = hasPage && alpha > 0 ? &pageImage(timing.page) : nullptr;
    renderPageFrame(lastFrame_.target(), backgroundImage(), key.transparent, page, alpha);
    lastFrameKey_ = key;
}

const PixelImage& CFilterInstance::pageImage(int page) {
    if (cachedPage_ == page && page_.width == width_ && page_.height == height_)
        return page_;
    cachedPage_.reset();
    page_.resize(width_, height_);
    // Every page is framed by the first document's content rectangle.
    pagePainter_.paint(*documents_[static_cast<std::size_t>(page)], documents_.front()->getContentRect(), page_);
    cachedPage_ = page;
    return page_;
}

} // namespace rollcast
