// Frame costs of rollcast.dll as a host sees them, as ratios to a memcpy of one frame measured in the same run,
// and its memory and GDI handles over long runs. A measurement, not a test: it prints and always succeeds.
//
//   plugin_bench [--quick]
#include "examples/RollcastApi.h"
#include "tests/support/ProcessMemory.h"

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

/// Rich text in its stored form: one centred paragraph per line.
std::string richText(const std::vector<std::string>& lines, int fontSize) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
                      "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout textcolor=\"#F0EBDC\" fontsize=\"" +
                      std::to_string(fontSize) +
                      "\" fontstyle=\"90\" fontweight=\"90\" fontunderlined=\"0\" fontface=\"Arial\" alignment=\"2\">";
    for (const std::string& line : lines)
        xml += "<paragraph alignment=\"2\"><text>" + line + "</text></paragraph>";
    return xml + "</paragraphlayout></richtext>";
}

std::string attachment(const std::string& richXml) {
    return "<attachment-richtextbuffer><![CDATA[" + rollcast::host::base64Unpadded(richXml) +
           "]]></attachment-richtextbuffer>";
}

std::string element(const char* kind, int unique, double x, double y, double width, double height,
                    const std::string& content) {
    std::ostringstream xml;
    xml << "<" << kind << " unique=\"" << unique << "\" type=\"" << kind << "\"><center x=\"" << x + width / 2
        << "\" y=\"" << y + height / 2 << "\"/><size width=\"" << width << "\" height=\"" << height << "\"/>" << content
        << "</" << kind << ">";
    return xml.str();
}

std::string document(double height, const std::string& elements) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document version=\"1\"><content-box x=\"0\" y=\"0\" "
           "width=\"100\" height=\""
        << height << "\"/>" << elements << "</document>";
    return xml.str();
}

std::string creditLine(int i) {
    return "Role number " + std::to_string(i) + "   Name of person " + std::to_string(i);
}

/// The credits as 200 text elements, one per line, 4 units apart.
std::string textRoll(int lines) {
    std::string elements;
    for (int i = 0; i < lines; ++i)
        elements += element("text", 100 + i, 10, 4.0 * i, 80, 4, attachment(richText({creditLine(i)}, 9)));
    return document(4.0 * lines, elements);
}

/// The same credits as one text element that spans every tile.
std::string longText(int lines) {
    std::vector<std::string> all;
    for (int i = 0; i < lines; ++i)
        all.push_back(creditLine(i));
    return document(4.0 * lines, element("text", 100, 10, 0, 80, 4.0 * lines, attachment(richText(all, 9))));
}

/// The same credits as one table of a role and a name column, one row per line.
std::string longTable(int lines) {
    std::string rows, cells;
    for (int i = 0; i < lines; ++i) {
        rows += "<row height=\"4\"/>";
        for (const char* part : {"Role number ", "Name of person "})
            cells +=
                "<cell vertical-align=\"center\">" + attachment(richText({part + std::to_string(i)}, 9)) + "</cell>";
    }
    return document(4.0 * lines,
                    element("table", 100, 10, 0, 80, 4.0 * lines,
                            "<rows>" + rows + "</rows><cols><col width=\"40\"/><col width=\"40\"/></cols><cells>" +
                                cells + "</cells>"));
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

DWORD gdiObjects() {
    return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
}

/// Mirrors apart, each reflecting a document of `elements` references to one bar: every reflection draws them all.
std::string heavyMirrors(int mirrors, int elements) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document version=\"1\"><content-box x=\"0\" y=\"0\" "
           "width=\"100\" height=\"56.25\"/>";
    for (int i = 0; i < mirrors; ++i) {
        xml << "<mirror unique=\"" << 5000 + i << "\" type=\"mirror\"><center x=\"50\" y=\"" << 10 + i * 1.2
            << "\"/><size width=\"60\" height=\"30\"/><graphic-document>";
        xml << "<rectangle unique=\"4999\" type=\"rectangle\"><center x=\"50\" y=\"3\"/><size width=\"80\" "
               "height=\"1\"/><brush style=\"100\"><color red=\"200\" green=\"30\" blue=\"30\" "
               "alpha=\"255\"/></brush></rectangle>";
        for (int e = 1; e < elements; ++e)
            xml << "<rectangle unique=\"4999\" type=\"rectangle\"/>";
        xml << "</graphic-document></mirror>";
    }
    xml << "</document>";
    return xml.str();
}

/// Frames whose reflections would draw without end: each is cut where its budget runs out.
void reflectionCosts(int width, int height, double unit) {
    for (auto [mirrors, elements] : {std::pair{1100, 1}, {30, 2000}}) {
        Filter page(width, height, 10.0, "ct_paged", {heavyMirrors(mirrors, elements)});
        const double cost = page.frame(5.0);
        std::printf("  a page of %d mirrors, each reflecting %d elements: %.1f ms (%.0fx)%s\n", mirrors, elements, cost,
                    cost / unit, dll.getLastError(page.handle)[0] ? " (some left out, and said so)" : "");
    }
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

    // Both rolls move at one speed, 50 lines a minute, so that their frames show as much that is new: what differs
    // is only how many elements the document holds.
    auto scrollMedian = [&](int lines) {
        const double duration = lines * 1.2;
        Filter roll(width, height, duration, "ct_scrolling", {textRoll(lines)});
        std::vector<double> costs;
        for (int i = 0; i < 200; ++i)
            costs.push_back(timed(roll, duration / 2 + i / fps));
        return median(costs);
    };
    double small = scrollMedian(50), large = scrollMedian(2000);

    double unit = copy.median();
    std::printf("\n%d x %d: memcpy of one frame %.3f ms (median between the frames)\n", width, height, unit);
    const double worst = *std::max_element(scrolling.begin(), scrolling.end());
    std::printf("  scrolling, 200 bars, 60 s at 25 fps: median %.3f ms (%.2fx), mean %.3f ms with tile drawing, "
                "worst %.3f ms (%.1fx)\n",
                median(scrolling), median(scrolling) / unit, mean(scrolling), worst, worst / unit);
    std::printf("  paged: fading frame median %.3f ms (%.2fx) of %zu, held page median %.4f ms (%.3fx)\n",
                median(fading), median(fading) / unit, fading.size(), median(held), median(held) / unit);
    std::printf("  frame cost by roll length at one speed: 50 text elements %.3f ms, 2000 text elements %.3f ms "
                "(%.2fx)\n",
                small, large, large / small);
    if (width == 1920)
        reflectionCosts(width, height, unit);
}

/// A 60 s roll at 25 fps, tile drawing included.
void textCosts(bool quick) {
    struct Roll {
        const char* name;
        std::string xml;
    };
    struct Costs {
        const char* name;
        std::vector<double> frames;
    };
    // As for the bars, every frame is followed by one timed memcpy of a frame: the unit is measured as the frames
    // leave the caches.
    CCopyClock copy(1920, 1080);
    std::vector<Costs> rolls;
    for (const Roll& roll : {Roll{"200 text elements", textRoll(200)}, Roll{"one text of 200 lines", longText(200)},
                             Roll{"one table of 200 rows", longTable(200)}}) {
        Filter filter(1920, 1080, 60.0, "ct_scrolling", {roll.xml});
        Costs costs{roll.name, {}};
        int frames = quick ? 300 : 1500;
        for (int i = 0; i < frames; ++i) {
            costs.frames.push_back(filter.frame(i * 60.0 / frames));
            copy.sample();
        }
        rolls.push_back(std::move(costs));
    }
    const double unit = copy.median();
    std::printf("\ntext at 1920 x 1080, 60 s at 25 fps, tile drawing included (memcpy %.3f ms, median between the "
                "frames)\n",
                unit);
    for (const Costs& costs : rolls) {
        const double worst = *std::max_element(costs.frames.begin(), costs.frames.end());
        std::printf("  %s: mean %.3f ms, median %.3f ms (%.2fx), worst %.3f ms (%.1fx)\n", costs.name,
                    mean(costs.frames), median(costs.frames), median(costs.frames) / unit, worst, worst / unit);
    }
}

/// The worst of the first frames of a roll, those that draw the top of its document (its layout included).
double firstFrames(const std::string& xml, int width, int height) {
    Filter filter(width, height, 60.0, "ct_scrolling", {xml});
    double worst = 0.0;
    for (int i = 0; i < 50; ++i)
        worst = std::max(worst, filter.frame(i / 25.0));
    return worst;
}

/// One text element holding one paragraph: `words` words, or one word of `letters` letters.
std::string oneParagraph(int words, int letters) {
    std::string text;
    for (int i = 0; i < words; ++i)
        text += "word" + std::to_string(i % 10) + " ";
    text += std::string(static_cast<std::size_t>(letters), 'm');
    return document(100, element("text", 100, 10, 0, 80, 100, attachment(richText({text}, 9))));
}

/// One paragraph numbered `number` in roman numerals.
std::string romanBullet(long number) {
    std::string rich = richText({"x"}, 9);
    const std::string plain = "<paragraph alignment=\"2\">";
    rich.replace(rich.find(plain), plain.size(),
                 "<paragraph alignment=\"2\" bulletstyle=\"8\" bulletnumber=\"" + std::to_string(number) +
                     "\" leftindent=\"100\" leftsubindent=\"60\">");
    return document(100, element("text", 100, 10, 0, 80, 100, attachment(rich)));
}

/// The first frames of long texts: their layout against a memcpy, and its growth with the text's length.
void longTextCosts(bool quick) {
    const int width = 1920, height = 1080;
    CCopyClock copy(width, height);
    for (int i = 0; i < 50; ++i)
        copy.sample();
    const double unit = copy.median();
    std::printf("\nfirst frames of long texts at %d x %d (worst of the first 50 frames; memcpy %.3f ms)\n", width,
                height, unit);
    for (auto [name, xml] : {std::pair{"one text of 200 lines", longText(200)},
                             {"one table of 200 rows", longTable(200)},
                             {"200 text elements", textRoll(200)}}) {
        const double cost = firstFrames(xml, width, height);
        std::printf("  %s: %.1f ms (%.1fx)\n", name, cost, cost / unit);
    }
    const int small = quick ? 1000 : 2000, large = quick ? 4000 : 20000;
    const double wordsSmall = firstFrames(oneParagraph(small, 0), width, height);
    const double wordsLarge = firstFrames(oneParagraph(large, 0), width, height);
    std::printf("  one paragraph of %d words %.1f ms, of %d words %.1f ms (%.2fx per word)\n", small, wordsSmall, large,
                wordsLarge, wordsLarge / large / (wordsSmall / small));
    const int shortWord = 2500, longWord = quick ? 10000 : 20000;
    const double letterSmall = firstFrames(oneParagraph(0, shortWord), width, height);
    const double letterLarge = firstFrames(oneParagraph(0, longWord), width, height);
    std::printf("  one word of %d letters %.1f ms, of %d letters %.1f ms (%.2fx per letter)\n", shortWord, letterSmall,
                longWord, letterLarge, letterLarge / longWord / (letterSmall / shortWord));
    const double plainBullet = firstFrames(romanBullet(10), width, height);
    const double hugeBullet = firstFrames(romanBullet(2147483647L), width, height);
    std::printf("  roman bullet numbered 10 %.1f ms, numbered 2147483647 %.1f ms (%.2fx)\n", plainBullet, hugeBullet,
                hugeBullet / plainBullet);
}

void memoryAndHandles(bool quick) {
    const int width = 1920, height = 1080;
    double frameBytes = width * height * 4.0;
    std::printf("\nmemory and GDI objects at 1920 x 1080 (a frame is %.1f MB; %lu GDI objects in use)\n",
                frameBytes / 1048576.0, static_cast<unsigned long>(gdiObjects()));
    std::size_t before = tests::committedMemory();
    DWORD gdiBefore = gdiObjects();
    {
        Filter roll(width, height, 200.0, "ct_scrolling", {rollDocument(200)});
        std::size_t opened = tests::committedMemory();
        std::size_t peak = opened;
        int frames = quick ? 1000 : 5000;
        std::size_t halfway = 0;
        for (int i = 0; i < frames; ++i) {
            roll.frame(i * 200.0 / frames);
            peak = std::max(peak, tests::committedMemory());
            if (i == frames / 2)
                halfway = tests::committedMemory();
        }
        std::printf(
            "  %d scrolling frames: peak %.1f frames above the opened filter; %+.1f MB from the middle frame to "
            "the last\n",
            frames, (static_cast<double>(peak) - static_cast<double>(opened)) / frameBytes,
            (static_cast<double>(tests::committedMemory()) - static_cast<double>(halfway)) / 1048576.0);
    }
    int cycles = quick ? 40 : 200;
    std::size_t cyclesStart = tests::committedMemory();
    DWORD gdiCycles = gdiObjects();
    for (int i = 0; i < cycles; ++i) {
        Filter pages(640, 360, 10.0, i % 2 ? "ct_paged" : "ct_scrolling", {rollDocument(20), rollDocument(5)});
        pages.frame(2.5);
        pages.frame(7.5);
    }
    std::printf(
        "  %d open and release cycles: %+.2f MB, %+ld GDI objects; since the start %+.2f MB, %+ld GDI objects\n",
        cycles, (static_cast<double>(tests::committedMemory()) - static_cast<double>(cyclesStart)) / 1048576.0,
        static_cast<long>(gdiObjects()) - static_cast<long>(gdiCycles),
        (static_cast<double>(tests::committedMemory()) - static_cast<double>(before)) / 1048576.0,
        static_cast<long>(gdiObjects()) - static_cast<long>(gdiBefore));
}

/// Memory of a filter holding many pages of 30 lines: after the pages are set, once it is open, and whether a 4K frame
/// of it is handed out.
void manyPages(bool quick) {
    const int pages = quick ? 1000 : 10000;
    const std::string page = rollcast::host::base64Unpadded(rollDocument(30));
    std::printf("\n%d pages of 30 lines (%.1f KB of base64 each)\n", pages, page.size() / 1024.0);
    const double before = static_cast<double>(tests::committedMemory());
    void* handle = nullptr;
    dll.initInfoStore(&handle);
    for (auto [name, setting] : {std::pair{"width", "3840"}, {"height", "2160"}, {"duration", "1000"}})
        dll.setParam(handle, name, setting);
    double start = now();
    for (int i = 0; i < pages; ++i)
        dll.setParam(handle, ("plugindata_" + std::to_string(i)).c_str(), page.c_str());
    const double set = static_cast<double>(tests::committedMemory());
    const double setTime = now() - start;
    start = now();
    const int opened = dll.open(handle);
    const double openTime = now() - start;
    const double open = static_cast<double>(tests::committedMemory());
    unsigned char* pixels = nullptr;
    int stride = 0;
    const int framed = dll.beginReadFrame(handle, 500.0, &pixels, &stride);
    dll.endReadFrame(handle);
    const double framedMemory = static_cast<double>(tests::committedMemory());
    std::printf("  set: %.1f KB a page (%.0f ms); open %s: %.1f KB a page (%.0f ms), %.0f MB in all; a 3840 x 2160 "
                "frame %s, %.0f MB in all\n",
                (set - before) / pages / 1024.0, setTime, opened == 0 ? "succeeds" : dll.getLastError(handle),
                (open - before) / pages / 1024.0, openTime, (open - before) / 1048576.0,
                framed == 0 && pixels ? "is handed out" : dll.getLastError(handle),
                (framedMemory - before) / 1048576.0);
    dll.releaseInfoStore(handle);
}

/// Milliseconds that setParam and open take for a page holding one character node of `megabytes` MB (a CDATA
/// section, a text node, or a picture attachment), and that the first frame takes.
struct ReadingCost {
    double setParam = 0, open = 0;
};
ReadingCost readingCost(const std::string& kind, int megabytes) {
    std::string payload(static_cast<std::size_t>(megabytes) << 20, 'Q');
    for (std::size_t i = 70; i < payload.size(); i += 77)
        payload[i] = '\n';
    std::string content;
    if (kind == "CDATA section")
        content = "<ignored><![CDATA[" + payload + "]]></ignored>";
    else if (kind == "text node")
        content = "<ignored>" + payload + "</ignored>";
    else
        content = element("image", 30, 50, 20, 20, 10, "");
    if (kind == "picture attachment")
        content.insert(content.rfind("</image>"),
                       "<attachment-bitmap extension=\"png\"><![CDATA[" + payload + "]]></attachment-bitmap>");
    std::string value = rollcast::host::base64Unpadded(document(50, content));
    void* handle = nullptr;
    dll.initInfoStore(&handle);
    for (auto [name, setting] : {std::pair{"width", "640"}, {"height", "360"}, {"duration", "10"}})
        dll.setParam(handle, name, setting);
    ReadingCost cost;
    double start = now();
    dll.setParam(handle, "plugindata", value.c_str());
    cost.setParam = now() - start;
    start = now();
    dll.open(handle);
    cost.open = now() - start;
    dll.releaseInfoStore(handle);
    return cost;
}

void readingCosts(bool quick) {
    const int small = 1, large = quick ? 4 : 8;
    std::printf("\nreading one large character node: setParam and open, per MB, %d MB against %d MB\n", large, small);
    for (const char* kind : {"CDATA section", "text node", "picture attachment"}) {
        ReadingCost a = readingCost(kind, small), b = readingCost(kind, large);
        std::printf("  %s: %d MB setParam %.1f ms, open %.1f ms; %d MB setParam %.1f ms (%.2fx per MB), open %.1f ms "
                    "(%.2fx per MB)\n",
                    kind, small, a.setParam, a.open, large, b.setParam, b.setParam / large / (a.setParam / small),
                    b.open, b.open / large / (a.open / small));
    }
}

} // namespace

int main(int argc, char** argv) {
    bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    // "--text" measures the first frames of long texts alone.
    bool textOnly = argc > 1 && std::strcmp(argv[argc - 1], "--text") == 0;
    quick = quick || (textOnly && argc > 2 && std::strcmp(argv[1], "--quick") == 0);
    HMODULE module = ::LoadLibraryW(L"rollcast.dll");
    if (!dll.load(module)) {
        std::printf("plugin_bench: cannot load rollcast.dll\n");
        return 0;
    }
    std::printf("rollcast.dll frame costs (ratios to a memcpy of one frame, this run)\n");
    if (!textOnly) {
        frameCosts(1920, 1080, quick);
        frameCosts(3840, 2160, quick);
        textCosts(quick);
    }
    longTextCosts(quick);
    if (!textOnly) {
        memoryAndHandles(quick);
        manyPages(quick);
        readingCosts(quick);
    }
    ::FreeLibrary(module);
    return 0;
}
