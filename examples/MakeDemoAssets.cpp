// Makes the sample roll of the demo: the grey ramp that the gradient background tints, the captions as pictures
// (drawn with the system's text renderer), and the documents that place them, one scrolling roll and three pages.
//
//   make-demo-assets FOLDER
//
// The documents name their pictures by full path, so they belong to the folder they were made in.
#include <windows.h>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Captions are drawn for a frame 1920 pixels wide, which the documents span with 100 units.
constexpr double pixelsPerUnit = 19.2;

struct Picture {
    int width = 0;
    int height = 0;
    std::wstring path;
};

std::wstring folder;

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

bool save(FIBITMAP* picture, const std::wstring& path) {
    bool saved = FreeImage_SaveU(FIF_PNG, picture, path.c_str(), 0) != 0;
    FreeImage_Unload(picture);
    return saved;
}

/// Bright at the top centre, falling off to a dark bottom.
bool writeGradient(const std::wstring& path, int width, int height) {
    FIBITMAP* picture = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.15;
            double glow = std::exp(-(dx * dx * 3.0 + dy * dy * 2.2));
            double ramp = 1.0 - 0.55 * (y + 0.5) / height;
            auto level = static_cast<BYTE>(std::clamp(255.0 * (0.2 + 0.8 * glow) * ramp, 0.0, 255.0));
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = level;
        }
    }
    return save(picture, path);
}

/// One line of text as a picture of its own size: the colour everywhere, the glyphs' coverage as alpha.
Picture caption(const std::wstring& name, const std::wstring& text, int pixelHeight, int weight, COLORREF colour,
                bool italic = false) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HFONT font = ::CreateFontW(-pixelHeight, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Liberation Sans");
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    int margin = pixelHeight / 4;
    Picture picture{extent.cx + 2 * margin, extent.cy + 2 * margin, folder + L"\\" + name + L".png"};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::TextOutW(dc, margin, margin, text.c_str(), static_cast<int>(text.size()));
    ::GdiFlush();

    FIBITMAP* out = FreeImage_Allocate(picture.width, picture.height, 32);
    auto* coverage = static_cast<const BYTE*>(bits);
    for (int y = 0; y < picture.height; ++y) {
        BYTE* row = FreeImage_GetScanLine(out, picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            const BYTE* in = coverage + (static_cast<std::size_t>(y) * picture.width + x) * 4;
            row[4 * x + FI_RGBA_RED] = GetRValue(colour);
            row[4 * x + FI_RGBA_GREEN] = GetGValue(colour);
            row[4 * x + FI_RGBA_BLUE] = GetBValue(colour);
            row[4 * x + FI_RGBA_ALPHA] = std::max({in[0], in[1], in[2]});
        }
    }
    ::SelectObject(dc, oldBitmap);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(bitmap);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    if (!save(out, picture.path))
        std::fprintf(stderr, "make-demo-assets: cannot write %s\n", narrow(picture.path).c_str());
    return picture;
}

/// Places documents' elements; the element ids count up across all documents.
class DocumentWriter {
public:
    /// The picture with its left, centre or right edge (align -1, 0, 1) at x, its top at y.
    void image(const Picture& picture, double x, double y, int align) {
        double width = picture.width / pixelsPerUnit, height = picture.height / pixelsPerUnit;
        double centre = x - align * width / 2;
        xml_ << "<image unique=\"" << unique_++ << "\" type=\"image\" filename=\"" << narrow(picture.path)
             << "\"><center x=\"" << centre << "\" y=\"" << y + height / 2 << "\"/><size width=\"" << width
             << "\" height=\"" << height << "\"/></image>";
    }
    /// A thin rule across the middle.
    void rule(double y, double width) {
        xml_ << "<rectangle unique=\"" << unique_++ << "\" type=\"rectangle\"><center x=\"50\" y=\"" << y
             << "\"/><size width=\"" << width << "\" height=\"0.15\"/><brush style=\"100\"><color red=\"230\" "
             << "green=\"200\" blue=\"140\" alpha=\"255\"/></brush><pen style=\"106\" width=\"0\"><color red=\"0\" "
             << "green=\"0\" blue=\"0\" alpha=\"0\"/></pen></rectangle>";
    }
    bool write(const std::wstring& name, double height) {
        std::ofstream file(narrow(folder + L"\\" + name));
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\"><content-box x=\"0\" y=\"0\" "
             << "width=\"100\" height=\"" << height << "\"/>" << xml_.str() << "</document>\n";
        xml_.str("");
        return static_cast<bool>(file);
    }

private:
    std::ostringstream xml_;
    long long unique_ = 1;
};

const COLORREF white = RGB(250, 248, 240);
const COLORREF gold = RGB(236, 204, 140);

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-demo-assets FOLDER\n");
        return 2;
    }
    wchar_t full[MAX_PATH];
    std::wstring given(argv[1], argv[1] + std::strlen(argv[1]));
    ::CreateDirectoryW(given.c_str(), nullptr);
    ::GetFullPathNameW(given.c_str(), MAX_PATH, full, nullptr);
    folder = full;
    if (!writeGradient(folder + L"\\gradient.png", 640, 360))
        return 1;

    struct Credit {
        const wchar_t* role;
        const wchar_t* name;
    };
    const Credit cast[] = {{L"The Lighthouse Keeper", L"Ada Lindqvist"}, {L"The Cartographer", L"Tomas Ferreira"},
                           {L"The Ferry Pilot", L"Mei Okafor"},          {L"Young Iris", L"Noor Halvorsen"},
                           {L"The Harbour Master", L"Bruno Castellani"}, {L"Radio Voice", L"Ilse Varga"}};
    const Credit crew[] = {{L"Director of Photography", L"Kofi Brandt"},
                           {L"Editor", L"Sanna Moreau"},
                           {L"Production Design", L"Jun Takeda"},
                           {L"Original Music", L"Elena Sokolova"},
                           {L"Sound", L"Rafael Quintero"},
                           {L"Colour", L"Hedda Nilsen"}};

    DocumentWriter roll;
    double y = 8.0;
    roll.image(caption(L"title", L"THE LONG TIDE", 110, FW_BOLD, white), 50, y, 0);
    y += 8.5;
    roll.image(caption(L"subtitle", L"a sample roll", 40, FW_NORMAL, gold, true), 50, y, 0);
    y += 9.0;
    roll.rule(y, 24);
    y += 5.0;
    auto section = [&](const wchar_t* id, const wchar_t* heading, const Credit* credits, int count) {
        roll.image(caption(id, heading, 44, FW_BOLD, gold), 50, y, 0);
        y += 5.5;
        for (int i = 0; i < count; ++i) {
            std::wstring tag = std::wstring(id) + L"-" + std::to_wstring(i);
            roll.image(caption(tag + L"-role", credits[i].role, 38, FW_NORMAL, gold), 48.5, y, 1);
            roll.image(caption(tag + L"-name", credits[i].name, 38, FW_BOLD, white), 51.5, y, -1);
            y += 3.6;
        }
        y += 6.0;
    };
    section(L"cast", L"CAST", cast, 6);
    section(L"crew", L"CREW", crew, 6);
    roll.rule(y, 24);
    y += 5.0;
    roll.image(caption(L"made", L"Rendered by rollcast.dll", 36, FW_NORMAL, white, true), 50, y, 0);
    y += 8.0;
    if (!roll.write(L"scrolling.xml", y))
        return 1;

    // Three 16:9 pages: the title, one credit, the end.
    const double pageHeight = 56.25;
    DocumentWriter pages;
    pages.image(caption(L"page-title", L"THE LONG TIDE", 130, FW_BOLD, white), 50, 20, 0);
    pages.image(caption(L"page-subtitle", L"a sample roll", 48, FW_NORMAL, gold, true), 50, 30, 0);
    pages.write(L"page-1.xml", pageHeight);
    pages.image(caption(L"page-role", L"Original Music", 52, FW_NORMAL, gold), 50, 20, 0);
    pages.image(caption(L"page-name", L"Elena Sokolova", 84, FW_BOLD, white), 50, 26, 0);
    pages.write(L"page-2.xml", pageHeight);
    pages.rule(22, 30);
    pages.image(caption(L"page-end", L"Thank you for watching", 64, FW_NORMAL, white, true), 50, 25, 0);
    pages.write(L"page-3.xml", pageHeight);
    std::printf("make-demo-assets: the sample roll is in %s\n", narrow(folder).c_str());
    return 0;
}
