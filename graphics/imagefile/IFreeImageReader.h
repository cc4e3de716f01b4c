#pragma once
#include "core/object/IBase.h"

namespace freeimage {

/// Edges of the fitted picture inside the requested size: left and top inclusive, right and bottom exclusive.
struct ImageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// One image file read through FreeImage: set the size and turn, load, then copy the pixels out.
/// Releasing the reader is the object model's release.
class IFreeImageReader : public virtual tavo::IBase {
public:
    /// Reads the file, turned upright by its EXIF orientation plus the extra rotation, as 32 bits per
    /// pixel. Raises freeimage::CError when no picture results.
    virtual void load() = 0;
    /// Collects the file's EXIF and IPTC tags without keeping the picture; never raises.
    virtual void loadMetadata() = 0;
    /// Extra turn in radians, counter-clockwise, taken at the next load.
    virtual void setRotation(double radians) = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    /// The size the picture is fitted into, centred, at the next load; (0, 0) keeps its own size.
    virtual void setSize(int width, int height) = 0;
    /// Writes getWidth() x getHeight() blue, green, red, alpha pixels; row r from the top starts at
    /// buffer + r * stride, so a negative stride writes bottom-up.
    virtual void copyTo(unsigned char* buffer, int stride) const = 0;
    virtual void unload() = 0;
    virtual const char* getDateTime() const = 0;
    virtual const char* getModel() const = 0;
    /// 1 upright, 2 a quarter turn clockwise, 3 a half turn, 4 a quarter turn counter-clockwise.
    virtual int getOrientation() const = 0;
    /// Alpha of the border that copyTo puts around a fitted picture.
    virtual void setFillAlpha(int alpha) = 0;
    virtual ImageRect getImageRect() const = 0;
};

} // namespace freeimage
