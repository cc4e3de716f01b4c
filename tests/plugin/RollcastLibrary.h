#pragma once
// The real rollcast.dll, loaded as a host loads it, and documents to feed it.
#include "examples/RollcastApi.h"
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rollcast::hosttest {

/// rollcast.dll loaded by LoadLibrary and its eleven exports found by their undecorated names; freed with the
/// object.
class CRollcastLibrary : public host::RollcastApi {
public:
    CRollcastLibrary() : module_(::LoadLibraryW(L"rollcast.dll")) { complete_ = load(module_); }
    ~CRollcastLibrary() {
        if (module_)
            ::FreeLibrary(module_);
    }
    CRollcastLibrary(const CRollcastLibrary&) = delete;
    CRollcastLibrary& operator=(const CRollcastLibrary&) = delete;

    bool loaded() const { return complete_; }

private:
    HMODULE module_ = nullptr;
    bool complete_ = false;
};

/// A frame copied out of the filter: rows top-down, 4 bytes per pixel.
struct Frame {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    unsigned alpha(int x, int y) const { return at(x, y) >> 24; }
    unsigned red(int x, int y) const { return (at(x, y) >> 16) & 0xFF; }
    unsigned green(int x, int y) const { return (at(x, y) >> 8) & 0xFF; }
    unsigned blue(int x, int y) const { return at(x, y) & 0xFF; }
    bool operator==(const Frame&) const = default;
};

/// One filter of the library, released with the object.
class CFilter {
public:
    explicit CFilter(CRollcastLibrary& library);
    ~CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    int set(const std::string& name, const std::string& value);
    int open();
    /// The frame for the time, copied at the size last set; an empty frame when the filter gave none.
    Frame read(double time);
    std::string lastError() const;
    void* handle() const { return handle_; }

private:
    CRollcastLibrary& library_;
    void* handle_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

using host::base64Unpadded;

/// A filled rectangle element in document units, opaque unless alpha says otherwise.
std::string rectangleXml(double x, double y, double width, double height, unsigned red, unsigned green, unsigned blue,
                         unsigned alpha = 255);

/// A document of the elements with a content box.
std::string documentXml(double x, double y, double width, double height, const std::string& elements);

/// The document as a "plugindata" value.
std::string pluginData(const std::string& xml);

/// Writes a picture file (type from the name) of straight-alpha blue, green, red, alpha pixels, rows top-down.
bool writePicture(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& pixels);

/// Keeps premultiplied pixels (rows top-down) over white as NAME.png in the folder that ROLLCAST_FRAMES_PNG names,
/// for a look; nothing without the variable.
void keepFramePicture(const std::string& name, int width, int height, const std::vector<std::uint32_t>& pixels);

/// A "file" URI for a Windows path (a folder's ends with its separator, and so does the URI).
std::string fileUri(const std::wstring& path);

} // namespace rollcast::hosttest
