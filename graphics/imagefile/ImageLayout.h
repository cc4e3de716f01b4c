#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace freeimage {

/// Turn codes of getOrientation.
enum class Orientation { Upright = 1, QuarterClockwise = 2, HalfTurn = 3, QuarterCounterClockwise = 4 };

/// The turn code for an EXIF "Orientation" value: only the unmirrored turns 3, 6 and 8 turn the picture.
Orientation orientationFromExif(std::optional<std::int64_t> exifValue);

/// Whole degrees, counter-clockwise, that a load turns the picture by: the extra rotation (radians) plus
/// the orientation's turn, rounded to the nearest degree.
int turnDegrees(double extraRadians, Orientation orientation);

/// Where a picture goes when fitted, centred and keeping its aspect, into the requested size.
struct FitLayout {
    int fitWidth = 0;
    int fitHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
};

/// The fit of an image into a requested size; none when any of the sizes is not positive.
std::optional<FitLayout> fitInto(int imageWidth, int imageHeight, int requestedWidth, int requestedHeight);

/// The "file:" URI of a UTF-8 path: "file:" before a network path, "file:///" before any other, every
/// backslash made a slash, nothing percent-encoded.
std::string fileUriFromPath(const std::string& utf8Path);

} // namespace freeimage
