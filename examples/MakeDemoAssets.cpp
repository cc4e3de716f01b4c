// Makes the sample roll of the demo: the grey ramp that the gradient background tints, and the documents, one
// scrolling roll and three pages, whose credits are text elements.
//
//   make-demo-assets FOLDER
#include "examples/RollcastApi.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

/// Bright at the top centre, falling off to a dark bottom.
bool writeGradient(const std::string& path, int width, int height) {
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
    bool saved = FreeImage_Save(FIF_PNG, picture, path.c_str(), 0) != 0;
    FreeImage_Unload(picture);
    return saved;
}

/// How a line of text looks. Sizes are the stored form's points; weights and styles its numbers.
struct Style {
    const char* colour;
    int size;
    bool bold = false;
    bool italic = false;
};

constexpr int alignLeft = 1, alignCentre = 2, alignRight = 3;
/// The numbers that the stored form keeps for font styles and weights and for pen and brush styles.
constexpr int storedUpright = 90, storedItalic = 93;
constexpr int storedNormalWeight = 90, storedBold = 92;
constexpr int storedSolid = 100, storedTransparent = 106;

const Style title{"#FAF8F0", 17, true};
const Style subtitle{"#ECCC8C", 7, false, true};
const Style heading{"#ECCC8C", 7, true};
const Style role{"#ECCC8C", 6};
const Style name{"#FAF8F0", 6, true};

/// One paragraph of rich text in its stored form, embedded as the element's attachment.
std::string richText(const std::string& text, const Style& style, int alignment) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"
        << "<paragraphlayout textcolor=\"" << style.colour << "\" fontsize=\"" << style.size << "\" fontstyle=\""
        << (style.italic ? storedItalic : storedUpright) << "\" fontweight=\""
        << (style.bold ? storedBold : storedNormalWeight) << "\" fontunderlined=\"0\" fontface=\"Arial\" alignment=\""
        << alignment << "\"><paragraph alignment=\"" << alignment << "\"><text>" << text
        << "</text></paragraph></paragraphlayout></richtext>";
    return "<attachment-richtextbuffer><![CDATA[" + rollcast::host::base64Unpadded(xml.str()) +
           "]]></attachment-richtextbuffer>";
}

/// Places a document's elements; the element ids count up across all documents.
class DocumentWriter {
public:
    /// A line of text in the box from x to x + width, its top at y.
    void text(const std::string& line, const Style& style, int alignment, double x, double y, double width) {
        double height = style.size * 0.55;
        element("text", x, y, width, height, richText(line, style, alignment));
    }
    /// A thin rule across the middle.
    void rule(double y, double width) {
        element("rectangle", 50 - width / 2, y, width, 0.15,
                "<brush style=\"" + std::to_string(storedSolid) +
                    "\"><color red=\"236\" green=\"204\" blue=\"140\" alpha=\"255\"/></brush><pen style=\"" +
                    std::to_string(storedTransparent) +
                    "\" width=\"0\"><color red=\"0\" green=\"0\" blue=\"0\" alpha=\"0\"/></pen>");
    }
    bool write(const std::string& path, double height) {
        std::ofstream file(path);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\"><content-box x=\"0\" y=\"0\" "
             << "width=\"100\" height=\"" << height << "\"/>" << xml_.str() << "</document>\n";
        xml_.str("");
        return static_cast<bool>(file);
    }

private:
    void element(const char* kind, double x, double y, double width, double height, const std::string& content) {
        xml_ << "<" << kind << " unique=\"" << unique_++ << "\" type=\"" << kind << "\"><center x=\"" << x + width / 2
             << "\" y=\"" << y + height / 2 << "\"/><size width=\"" << width << "\" height=\"" << height << "\"/>"
             << content << "</" << kind << ">";
    }

    std::ostringstream xml_;
    long long unique_ = 1;
};

struct Credit {
    const char* role;
    const char* name;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-demo-assets FOLDER\n");
        return 2;
    }
    // The image library is linked in statically: it has no entry point that would start it.
    FreeImage_Initialise(TRUE);
    std::string folder = argv[1];
    ::CreateDirectoryA(folder.c_str(), nullptr);
    if (!writeGradient(folder + "/gradient.png", 640, 360))
        return 1;

    const Credit cast[] = {{"The Lighthouse Keeper", "Ada Lindqvist"}, {"The Cartographer", "Tomas Ferreira"},
                           {"The Ferry Pilot", "Mei Okafor"},          {"Young Iris", "Noor Halvorsen"},
                           {"The Harbour Master", "Bruno Castellani"}, {"Radio Voice", "Ilse Varga"}};
    const Credit crew[] = {
        {"Director of Photography", "Kofi Brandt"}, {"Editor", "Sanna Moreau"},   {"Production Design", "Jun Takeda"},
        {"Original Music", "Elena Sokolova"},       {"Sound", "Rafael Quintero"}, {"Colour", "Hedda Nilsen"}};

    DocumentWriter roll;
    double y = 8.0;
    roll.text("THE LONG TIDE", title, alignCentre, 5, y, 90);
    y += 10.5;
    roll.text("a sample roll", subtitle, alignCentre, 5, y, 90);
    y += 7.0;
    roll.rule(y, 24);
    y += 5.0;
    auto section = [&](const char* heading, const Credit* credits, int count) {
        roll.text(heading, ::heading, alignCentre, 5, y, 90);
        y += 6.0;
        for (int i = 0; i < count; ++i) {
            roll.text(credits[i].role, role, alignRight, 2, y, 46.5);
            roll.text(credits[i].name, name, alignLeft, 51.5, y, 46.5);
            y += 4.0;
        }
        y += 6.0;
    };
    section("CAST", cast, 6);
    section("CREW", crew, 6);
    roll.rule(y, 24);
    y += 5.0;
    roll.text("Rendered by rollcast.dll", subtitle, alignCentre, 5, y, 90);
    y += 8.0;
    if (!roll.write(folder + "/scrolling.xml", y))
        return 1;

    // Three 16:9 pages: the title, one credit, the end.
    const double pageHeight = 56.25;
    DocumentWriter pages;
    pages.text("THE LONG TIDE", {"#FAF8F0", 20, true}, alignCentre, 5, 17, 90);
    pages.text("a sample roll", {"#ECCC8C", 8, false, true}, alignCentre, 5, 30, 90);
    pages.write(folder + "/page-1.xml", pageHeight);
    pages.text("Original Music", {"#ECCC8C", 8}, alignCentre, 5, 19, 90);
    pages.text("Elena Sokolova", {"#FAF8F0", 13, true}, alignCentre, 5, 25, 90);
    pages.write(folder + "/page-2.xml", pageHeight);
    pages.rule(22, 30);
    pages.text("Thank you for watching", {"#FAF8F0", 10, false, true}, alignCentre, 5, 26, 90);
    pages.write(folder + "/page-3.xml", pageHeight);
    std::printf("make-demo-assets: the sample roll is in %s\n", folder.c_str());
    return 0;
}
