/*
 * Works out how far a picture turns and where it lands, by arithmetic alone. An EXIF value becomes
 * a turn code, that code and an extra angle become whole degrees, and two sizes become a centred
 * fit. A separate helper turns a path into a URI. The functions share no state.
 */
#include "graphics/imagefile/ImageLayout.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace freeimage {

namespace {

// EXIF orientation values of the three unmirrored turns.
constexpr std::int64_t exifHalfTurn = 3;
constexpr std::int64_t exifQuarterClockwise = 6;
constexpr std::int64_t exifQuarterCounterClockwise = 8;

int roundHalfAway(double value) {
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

} // namespace

Orientation orientationFromExif(std::optional<std::int64_t> exifValue) {
    if (!exifValue || *exifValue < 0 || *exifValue > std::numeric_limits<std::uint32_t>::max())
        return Orientation::Upright;
    switch (*exifValue) {
    case exifHalfTurn:
        return Orientation::HalfTurn;
    case exifQuarterClockwise:
        return Orientation::QuarterClockwise;
    case exifQuarterCounterClockwise:
        return Orientation::QuarterCounterClockwise;
    default:
        return Orientation::Upright;
    }
}

int turnDegrees(double extraRadians, Orientation orientation) {
    // acos(0) is a quarter turn in radians. Positive is counter-clockwise, so a clockwise quarter
    // is subtracted: 0.1 extra with QuarterClockwise gives about -1.47 radians, which rounds to
    // -84 degrees.
    const double quarter = std::acos(0.0);
    double turn = extraRadians;
    switch (orientation) {
    case Orientation::QuarterClockwise:
        turn -= quarter;
        break;
    case Orientation::HalfTurn:
        turn += 2 * quarter;
        break;
    case Orientation::QuarterCounterClockwise:
        turn += quarter;
        break;
    case Orientation::Upright:
        break;
    }
    return static_cast<int>(std::lround(turn * 90.0 / quarter));
}

std::optional<FitLayout> fitInto(int imageWidth, int imageHeight, int requestedWidth, int requestedHeight) {
    if (imageWidth <= 0 || imageHeight <= 0 || requestedWidth <= 0 || requestedHeight <= 0)
        return std::nullopt;
    // The smaller ratio makes both sides fit: 4000 x 3000 into 800 x 800 takes 0.2, giving 800 x
    // 600 at offset (0, 100). A very thin picture can round to a side of 0.
    const float scale = std::min(static_cast<float>(requestedHeight) / static_cast<float>(imageHeight),
                                 static_cast<float>(requestedWidth) / static_cast<float>(imageWidth));
    FitLayout layout;
    layout.fitWidth = roundHalfAway(static_cast<double>(static_cast<float>(imageWidth) * scale));
    layout.fitHeight = roundHalfAway(static_cast<double>(static_cast<float>(imageHeight) * scale));
    layout.offsetX = (requestedWidth - layout.fitWidth) / 2;
    layout.offsetY = (requestedHeight - layout.fitHeight) / 2;
    return layout;
}

std::string fileUriFromPath(const std::string& utf8Path) {
    // A network path brings two leading backslashes of its own, which become the slashes after
    // "file:".
    const bool network = utf8Path.size() >= 2 && utf8Path[0] == '\\' && utf8Path[1] == '\\';
    std::string uri = (network ? "file:" : "file:///") + utf8Path;
    std::replace(uri.begin(), uri.end(), '\\', '/');
    return uri;
}

} // namespace freeimage
