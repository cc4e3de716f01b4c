// Frame costs of rollcast.dll as a host sees them, as ratios to a memcpy of one frame measured in the same run,
// and its memory and GDI handles over long runs. A measurement, not a test: it prints and always succeeds.
//
//   plugin_bench [--quick]
#include "examples/RollcastApi.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

rollcast::host::RollcastApi dll;

double now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

/// A credits roll of `lines` lines: each a bar of a width that varies with the line, 4 units apart.
std::string rollDocument(int lines) {
    std::ostringstream xml;
    double height = lines * 4.0 + 10.0;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document version=\"1\"><content-box x=\"0\" y=\"0\" "
           "width=\"100\" height=\""
        << height << "\"/>";
    for (int i = 0; i < lines; ++i) {
        double width = 20.0 + (i * 37 % 50);
        xml << "<rectangle unique=\"" << 100 + i << "\" type=\"rectangle\"><center x=\"50\" y=\"" << 5.0 + i * 4.0
            << "\"/><size width=\"" << width << "\" height=\"2.2\"/><brush style=\"100\"><color red=\"240\" "
            << "green=\"235\" blue=\"220\" alpha=\"255\"/></brush><pen style=\"106\" width=\"0\"><color red=\"0\" "
            << "green=\"0\" blue=\"0\" alpha=\"0\"/></pen></rectangle>";
    }
    xml << "</document>";
    return xml.str();
}

struct Filter {
    void* handle = nullptr;
    Filter(int width, int height, double duration, const char* type, const std::vector<std::string>& documents) {
        dll.initInfoStore(&handle);
        set("width", std::to_string(width));
        set("height", std::to_string(height));
        set("duration", std::to_string(duration));
        set("type", type);
        set("backgroundtype", "bt_singlecolor");
        set("color", "#203050");
        for (std::size_t i = 0; i < documents.size(); ++i)
            set("plugindata_" + std::to_string(i), rollcast::host::base64Unpadded(documents[i]));
        if (dll.open(handle) != 0)
            std::printf("open failed: %s\n", dll.getLastError(handle));
    }
    ~Filter() { dll.releaseInfoStore(handle); }
    void set(const std::string& name, const std::string& value) { dll.setParam(handle, name.c_str(), value.c_str()); }
    /// Milliseconds for one frame, its pixels touched once as a host would read them.
    double frame(double time) {
        unsigned char* pixels = nullptr;
        int stride = 0;
        double start = now();
        dll.beginReadFrame(handle, time, &pixels, &stride);
        double end = now();
        dll.endReadFrame(handle);
        return end - start;
    }
};

/// memcpy of one frame, timed between the frames so that both see the same load on the machine.
class CCopyClock {
public:
    CCopyClock(int width, int height) : from_(static_cast<std::size_t>(width) * height * 4, 1), to_(from_.size(), 0) {}
    void sample() {
        double start = now();
        std::memcpy(to_.data(), from_.data(), from_.size());
        samples_.push_back(now() - start);
        from_[samples_.size() % from_.size()] = to_[from_.size() - 1 - samples_.size() % from_.size()];
    }
    double median() const { return ::median(samples_); }

private:
    std::vector<unsigned char> from_, to_;
    std::vector<double> samples_;
};

/// The memory committed in the process, private or mapped (bitmaps live in mapped sections), walked region by
/// region.
std::size_t usedAddressSpace() {
    std::size_t used = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* address = static_cast<unsigned char*>(nullptr);
         ::VirtualQuery(address, &region, sizeof region) == sizeof region; address += region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE)
            used += region.RegionSize;
        if (region.RegionSize == 0)
            break;
    }
    return used;
}

DWORD gdiObjects() {
    return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
}

void frameCosts(int width, int height, bool quick) {
    CCopyClock copy(width, height);
    // Every frame is followed by one timed memcpy of a frame.
    auto timed = [&](Filter& filter, double t) {
        double cost = filter.frame(t);
        copy.sample();
        return cost;
    };
    const double fps = 25.0;

    std::vector<double> scrolling;
    {
        Filter roll(width, height, 60.0, "ct_scrolling", {rollDocument(200)});
        int frames = quick ? 300 : 1500;
        for (int i = 0; i < frames; ++i)
            scrolling.push_back(timed(roll, i / fps));
    }

    std::vector<double> fading, held;
    {
        // Four pages of 10 s with fades of 1 s; the opacity reaches 255 after 0.79 s of a fade.
        Filter pages(width, height, 40.0, "ct_paged",
                     {rollDocument(12), rollDocument(14), rollDocument(9), rollDocument(12)});
        int frames = quick ? 500 : 1000;
        for (int i = 0; i < frames; ++i) {
            double t = i / fps;
            double local = std::fmod(t, 10.0);
            double cost = timed(pages, t);
            if ((local > 0.0 && local < 0.78) || local > 9.22)
                fading.push_back(cost);
            else if (local > 2.0 && local < 8.0)
                held.push_back(cost);
        }
    }

    auto scrollMedian = [&](int lines) {
        Filter roll(width, height, 60.0, "ct_scrolling", {rollDocument(lines)});
        std::vector<double> costs;
        for (int i = 0; i < 200; ++i)
            costs.push_back(timed(roll, 30.0 + i / fps));
        return median(costs);
    };
    double small = scrollMedian(50), large = scrollMedian(2000);

    double unit = copy.median();
    std::printf("\n%d x %d: memcpy of one frame %.3f ms (median between the frames)\n", width, height, unit);
    std::printf("  scrolling, 200 lines, 60 s at 25 fps: median %.3f ms (%.2fx), mean %.3f ms with tile drawing, "
                "worst %.3f ms\n",
                median(scrolling), median(scrolling) / unit, mean(scrolling),
                *std::max_element(scrolling.begin(), scrolling.end()));
    std::printf("  paged: fading frame median %.3f ms (%.2fx) of %zu, held page median %.4f ms (%.3fx)\n",
                median(fading), median(fading) / unit, fading.size(), median(held), median(held) / unit);
    std::printf("  frame cost by roll length: 50 elements %.3f ms, 2000 elements %.3f ms (%.2fx)\n", small, large,
                large / small);
}

void memoryAndHandles(bool quick) {
    const int width = 1920, height = 1080;
    double frameBytes = width * height * 4.0;
    std::printf("\nmemory and GDI objects at 1920 x 1080 (a frame is %.1f MB; %lu GDI objects in use)\n",
                frameBytes / 1048576.0, static_cast<unsigned long>(gdiObjects()));
    std::size_t before = usedAddressSpace();
    DWORD gdiBefore = gdiObjects();
    {
        Filter roll(width, height, 200.0, "ct_scrolling", {rollDocument(200)});
        std::size_t opened = usedAddressSpace();
        std::size_t peak = opened;
        int frames = quick ? 1000 : 5000;
        std::size_t halfway = 0;
        for (int i = 0; i < frames; ++i) {
            roll.frame(i * 200.0 / frames);
            peak = std::max(peak, usedAddressSpace());
            if (i == frames / 2)
                halfway = usedAddressSpace();
        }
        std::printf(
            "  %d scrolling frames: peak %.1f frames above the opened filter; %+.1f MB from the middle frame to "
            "the last\n",
            frames, (static_cast<double>(peak) - static_cast<double>(opened)) / frameBytes,
            (static_cast<double>(usedAddressSpace()) - static_cast<double>(halfway)) / 1048576.0);
    }
    int cycles = quick ? 40 : 200;
    std::size_t cyclesStart = usedAddressSpace();
    DWORD gdiCycles = gdiObjects();
    for (int i = 0; i < cycles; ++i) {
        Filter pages(640, 360, 10.0, i % 2 ? "ct_paged" : "ct_scrolling", {rollDocument(20), rollDocument(5)});
        pages.frame(2.5);
        pages.frame(7.5);
    }
    std::printf(
        "  %d open and release cycles: %+.2f MB, %+ld GDI objects; since the start %+.2f MB, %+ld GDI objects\n",
        cycles, (static_cast<double>(usedAddressSpace()) - static_cast<double>(cyclesStart)) / 1048576.0,
        static_cast<long>(gdiObjects()) - static_cast<long>(gdiCycles),
        (static_cast<double>(usedAddressSpace()) - static_cast<double>(before)) / 1048576.0,
        static_cast<long>(gdiObjects()) - static_cast<long>(gdiBefore));
}

} // namespace

int main(int argc, char** argv) {
    bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    HMODULE module = ::LoadLibraryW(L"rollcast.dll");
    if (!dll.load(module)) {
        std::printf("plugin_bench: cannot load rollcast.dll\n");
        return 0;
    }
    std::printf("rollcast.dll frame costs (ratios to a memcpy of one frame, this run)\n");
    frameCosts(1920, 1080, quick);
    frameCosts(3840, 2160, quick);
    memoryAndHandles(quick);
    ::FreeLibrary(module);
    return 0;
}
