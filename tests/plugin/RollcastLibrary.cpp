#include "tests/plugin/RollcastLibrary.h"

#include <windows.h>

#include <FreeImage.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace rollcast::hosttest {

CFilter::CFilter(CRollcastLibrary& library) : library_(library) {
    library_.initInfoStore(&handle_);
}

CFilter::~CFilter() {
    library_.releaseInfoStore(handle_);
}

int CFilter::set(const std::string& name, const std::string& value) {
    if (name == "width")
        width_ = std::atoi(value.c_str());
    if (name == "height")
        height_ = std::atoi(value.c_str());
    return library_.setParam(handle_, name.c_str(), value.c_str());
}

int CFilter::open() {
    return library_.open(handle_);
}

Frame CFilter::read(double time) {
    unsigned char* pixels = nullptr;
    int stride = 0;
    Frame frame;
    if (library_.beginReadFrame(handle_, time, &pixels, &stride) != 0 || !pixels) {
        library_.endReadFrame(handle_);
        return frame;
    }
    frame.width = width_;
    frame.height = height_;
    frame.stride = stride;
    frame.pixels.resize(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(frame.pixels.data() + static_cast<std::size_t>(y) * width_, pixels + std::ptrdiff_t(y) * stride,
                    static_cast<std::size_t>(width_) * 4);
    library_.endReadFrame(handle_);
    return frame;
}

std::string CFilter::lastError() const {
    return library_.getLastError(handle_);
}

std::string rectangleXml(double x, double y, double width, double height, unsigned red, unsigned green, unsigned blue,
                         unsigned alpha) {
    static std::atomic<long long> unique{1000};
    std::ostringstream xml;
    xml << "<rectangle unique=\"" << unique++ << "\" type=\"rectangle\">"
        << "<center x=\"" << x + width / 2 << "\" y=\"" << y + height / 2 << "\"/>"
        << "<size width=\"" << width << "\" height=\"" << height << "\"/>"
        << "<brush style=\"100\"><color red=\"" << red << "\" green=\"" << green << "\" blue=\"" << blue
        << "\" alpha=\"" << alpha << "\"/></brush>"
        << "<pen style=\"106\" width=\"0\"><color red=\"0\" green=\"0\" blue=\"0\" alpha=\"0\"/></pen>"
        << "</rectangle>";
    return xml.str();
}

std::string documentXml(double x, double y, double width, double height, const std::string& elements) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document version=\"1\"><content-box x=\"" << x << "\" y=\"" << y
        << "\" width=\"" << width << "\" height=\"" << height << "\"/>" << elements << "</document>";
    return xml.str();
}

std::string pluginData(const std::string& xml) {
    return base64Unpadded(xml);
}

std::string fileUri(const std::wstring& path) {
    std::string uri = "file:///";
    for (wchar_t c : path)
        uri += c == L'\\' ? '/' : static_cast<char>(c);
    return uri;
}

void keepFramePicture(const std::string& name, int width, int height, const std::vector<std::uint32_t>& pixels) {
    const char* folder = std::getenv("ROLLCAST_FRAMES_PNG");
    if (!folder || !*folder || pixels.empty())
        return;
    std::vector<std::uint32_t> over(pixels.size());
    for (std::size_t i = 0; i < over.size(); ++i) {
        std::uint32_t p = pixels[i], a = p >> 24, rgb = 0;
        for (int shift : {0, 8, 16})
            rgb |= std::min<std::uint32_t>(255, ((p >> shift) & 0xFF) + 255 - a) << shift;
        over[i] = 0xFF000000u | rgb;
    }
    std::string path = std::string(folder) + "\\" + name + ".png";
    writePicture(std::wstring(path.begin(), path.end()), width, height, over);
}

bool writePicture(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    FIBITMAP* picture = FreeImage_Allocate(width, height, 32);
    if (!picture)
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(FreeImage_GetScanLine(picture, height - 1 - y), pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilenameU(path.c_str());
    bool saved = FreeImage_SaveU(format, picture, path.c_str(), 0) != 0;
    FreeImage_Unload(picture);
    return saved;
}

} // namespace rollcast::hosttest
