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
#include <string>

namespace rollcast {
namespace {

/// Tiles kept after each scrolling frame.
constexpr int keptTiles = 4;
/// 100 document units span the frame's width.
constexpr double viewWidth = 100.0;

bool validFrameSize(int width, int height) {
    return width > 0 && height > 0 && static_cast<double>(width) * height <= maxImagePixels;
}

std::string frameSizeError(int width, int height) {
    return "invalid frame size " + std::to_string(width) + " x " + std::to_string(height);
}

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
        width_ = std::atoi(value);
    else if (key == "height")
        height_ = std::atoi(value);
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

int CFilterInstance::setPluginData(const char* name, const char* value) {
    long index = documentIndex(wxString::FromUTF8(name));
    if (index < 0 || index > maxDocumentIndex) {
        setLastError("no document slot " + std::to_string(index) + " for parameter " + name);
        return -1;
    }
    // The slot exists whether or not its document parses, so the pages after it keep their times; a document
    // that does not parse leaves its slot an empty page.
    if (xmlDocuments_.size() < static_cast<std::size_t>(index) + 1)
        xmlDocuments_.resize(static_cast<std::size_t>(index) + 1);
    wxXmlDocument& slot = xmlDocuments_[static_cast<std::size_t>(index)];
    slot = wxXmlDocument();
    std::optional<std::vector<std::uint8_t>> bytes = decodePluginData(value);
    graphics::xml::XmlReading reading = graphics::xml::XmlReading::Malformed;
    if (bytes)
        reading = graphics::xml::readXml(*bytes, slot);
    bool parsed = reading == graphics::xml::XmlReading::Read;
    if (reading == graphics::xml::XmlReading::TooDeep || reading == graphics::xml::XmlReading::InternalSubset) {
        slot = wxXmlDocument();
        setLastError("document " + graphics::xml::describe(reading) + " for parameter " + name);
        return -1;
    }
    if (!parsed) {
        slot = wxXmlDocument();
        setLastError(std::string("could not parse xml for parameter ") + name);
        return -1;
    }
    return 0;
}

int CFilterInstance::open() {
    if (!validFrameSize(width_, height_)) {
        setLastError(frameSizeError(width_, height_));
        return -1;
    }
    // Everything is built aside and kept only when all of it succeeded.
    std::vector<tavo::P<graphics::CGraphicDocument>> documents = documents_;
    graphics::CDoublePoint viewSize = viewSize_;
    std::vector<std::string> problems;
    if (documents.empty()) {
        for (wxXmlDocument& xml : xmlDocuments_) {
            tavo::P<graphics::CGraphicDocument> document = graphics::CGraphicDocument::create();
            if (wxXmlNode* root = xml.GetRoot()) {
                tavo::P<graphics::CBase64Resources> store = tavo::makeP<graphics::CBase64Resources>();
                store->setReferenceSourceFiles(true);
                document->fromXml(root, store.get());
                const std::vector<std::string> left = store->leftOut();
                problems.insert(problems.end(), left.begin(), left.end());
            }
            documents.push_back(document);
        }
        viewSize = graphics::CDoublePoint(viewWidth, viewWidth * height_ / width_);
    }
    std::unique_ptr<CGraphicBitmapTiling> renderer;
    std::shared_ptr<CRegionPainter> painter;
    if (!renderer_ && contentType_ == scrolling && !documents.empty()) {
        tavo::P<graphics::CGraphicDocument> first = documents.front();
        painter = std::make_shared<CRegionPainter>(width_, height_);
        renderer = std::make_unique<CGraphicBitmapTiling>(
            [first, painter](const graphics::CDoubleRect& region, PixelImage& into) {
                painter->paint(*first, region, into);
            },
            width_, height_, viewSize, keptTiles);
    }
    std::optional<PixelImage> background;
    if (!background_) {
        std::string problem;
        background = makeBackground({backgroundType_, skinPath_, imagePath_, colour_, width_, height_}, &problem);
        if (!problem.empty())
            problems.push_back(problem);
    }
    sizeFrame();

    documents_ = std::move(documents);
    viewSize_ = viewSize;
    if (renderer) {
        renderer_ = std::move(renderer);
        tilePainter_ = std::move(painter);
    }
    if (background)
        background_ = std::move(background);
    // What the frames are drawn from may have grown: no frame is handed out again unrendered.
    lastFrameKey_.reset();
    // A picture or text left out is not a failure of the filter: the rest draws, and the error text says what is
    // missing.
    if (!problems.empty())
        setLastError(problemsText(problems));
    return 0;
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
    if (!validFrameSize(width_, height_)) {
        setLastError(frameSizeError(width_, height_));
        return -1;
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
