// A minimal host for rollcast.dll: loads it, sets its parameters, reads frames and writes them as pictures.
//
//   rollcast-demo OUTPUT COUNT [--raw] name=value...
//
// Writes COUNT frames spread evenly over the "duration" as OUTPUT-000.png, OUTPUT-001.png and so on (with --raw,
// as OUTPUT-000.bgra: top-down rows of blue, green, red, alpha bytes, premultiplied). A parameter value
// "@file" for a "plugindata" name sends that file's document in base64, as a host does.
#include "examples/RollcastApi.h"

#include <windows.h>

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using rollcast::host::base64Unpadded;

bool readFile(const char* path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return static_cast<bool>(file);
}

/// PNG wants straight alpha; frames without a background are premultiplied.
bool writePng(const std::string& path, const unsigned char* top, int stride, int width, int height) {
    FIBITMAP* picture = FreeImage_Allocate(width, height, 32);
    if (!picture)
        return false;
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = top + static_cast<std::ptrdiff_t>(y) * stride;
        unsigned char* out = FreeImage_GetScanLine(picture, height - 1 - y);
        for (int x = 0; x < 4 * width; x += 4) {
            unsigned alpha = in[x + 3];
            for (int c = 0; c < 3; ++c)
                out[x + c] = static_cast<unsigned char>(alpha ? (in[x + c] * 255u + alpha / 2) / alpha : 0);
            out[x + 3] = static_cast<unsigned char>(alpha);
        }
    }
    bool saved = FreeImage_Save(FIF_PNG, picture, path.c_str(), PNG_Z_BEST_SPEED) != 0;
    FreeImage_Unload(picture);
    return saved;
}

bool writeRaw(const std::string& path, const unsigned char* top, int stride, int width, int height) {
    std::ofstream file(path, std::ios::binary);
    for (int y = 0; y < height; ++y)
        file.write(reinterpret_cast<const char*>(top + static_cast<std::ptrdiff_t>(y) * stride), 4 * width);
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rollcast-demo OUTPUT COUNT [--raw] name=value...\n");
        return 2;
    }
    // The image library is linked in statically: it has no entry point that would start it.
    FreeImage_Initialise(TRUE);
    std::string output = argv[1];
    int count = std::max(1, std::atoi(argv[2]));
    HMODULE module = ::LoadLibraryW(L"rollcast.dll");
    rollcast::host::RollcastApi dll;
    if (!dll.load(module)) {
        std::fprintf(stderr, "rollcast-demo: cannot load rollcast.dll\n");
        return 1;
    }

    void* filter = nullptr;
    dll.initInfoStore(&filter);
    bool raw = false;
    int width = 0, height = 0;
    double duration = 0;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--raw") == 0) {
            raw = true;
            continue;
        }
        std::string parameter = argv[i];
        std::size_t equals = parameter.find('=');
        std::string name = parameter.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : parameter.substr(equals + 1);
        if (name.rfind("plugindata", 0) == 0 && value.rfind('@', 0) == 0) {
            std::string document;
            if (!readFile(value.c_str() + 1, document)) {
                std::fprintf(stderr, "rollcast-demo: cannot read %s\n", value.c_str() + 1);
                return 1;
            }
            value = base64Unpadded(document);
        }
        if (name == "width")
            width = std::atoi(value.c_str());
        if (name == "height")
            height = std::atoi(value.c_str());
        if (name == "duration")
            duration = std::atof(value.c_str());
        if (dll.setParam(filter, name.c_str(), value.c_str()) != 0)
            std::fprintf(stderr, "rollcast-demo: %s: %s\n", name.c_str(), dll.getLastError(filter));
    }
    if (dll.open(filter) != 0) {
        std::fprintf(stderr, "rollcast-demo: %s\n", dll.getLastError(filter));
        return 1;
    }

    int status = 0;
    for (int i = 0; i < count; ++i) {
        double time = count > 1 ? duration * i / (count - 1) : 0.0;
        unsigned char* pixels = nullptr;
        int stride = 0;
        if (dll.beginReadFrame(filter, time, &pixels, &stride) != 0) {
            std::fprintf(stderr, "rollcast-demo: frame %d: %s\n", i, dll.getLastError(filter));
            status = 1;
            break;
        }
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", i);
        std::string path = output + number + (raw ? ".bgra" : ".png");
        bool written =
            raw ? writeRaw(path, pixels, stride, width, height) : writePng(path, pixels, stride, width, height);
        dll.endReadFrame(filter);
        std::printf("frame %d/%d  t=%.2f  %s%s\n", i + 1, count, time, path.c_str(), written ? "" : " (not written)");
        std::fflush(stdout);
        status |= written ? 0 : 1;
    }
    dll.releaseInfoStore(filter);
    ::FreeLibrary(module);
    // The last line says that every frame was written and the module was released.
    if (status == 0)
        std::printf("rollcast-demo: %d frames written\n", count);
    return status;
}
