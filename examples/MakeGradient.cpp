// Writes the grey ramp that the gradient background tints: bright at the top centre, falling off to a dark
// bottom, as PNG.
//
//   make-gradient FILE [WIDTH HEIGHT]
#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-gradient FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    int width = argc > 3 ? std::atoi(argv[2]) : 640;
    int height = argc > 3 ? std::atoi(argv[3]) : 360;
    FIBITMAP* picture = FreeImage_Allocate(width, height, 24);
    if (!picture)
        return 1;
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            double dx = (x + 0.5) / width - 0.5;
            double dy = (y + 0.5) / height - 0.15;
            double glow = std::exp(-(dx * dx * 3.0 + dy * dy * 2.2));
            double ramp = 1.0 - 0.55 * (y + 0.5) / height;
            auto level = static_cast<BYTE>(std::clamp(255.0 * (0.2 + 0.8 * glow) * ramp, 0.0, 255.0));
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = level;
        }
    }
    bool saved = FreeImage_Save(FIF_PNG, picture, argv[1], 0) != 0;
    FreeImage_Unload(picture);
    return saved ? 0 : 1;
}
