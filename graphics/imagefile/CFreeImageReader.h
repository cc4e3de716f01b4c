#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "graphics/imagefile/IFreeImageReader.h"
#include <cstdint>
#include <map>
#include <string>

struct FIBITMAP;

namespace freeimage {

/// Reads one image file through FreeImage, turned upright and converted to 32 bits per pixel, and copies
/// it fitted into a requested size. Metadata tags collect over every load of the reader.
class CFreeImageReader : public tavo::CObject, public IFreeImageReader {
public:
    explicit CFreeImageReader(std::wstring path);
    ~CFreeImageReader() override;
    CFreeImageReader(const CFreeImageReader&) = delete;
    CFreeImageReader& operator=(const CFreeImageReader&) = delete;

    void load() override;
    void loadMetadata() override;
    void setRotation(double radians) override { extraRotation_ = radians; }
    int getWidth() const override;
    int getHeight() const override;
    void setSize(int width, int height) override;
    void copyTo(unsigned char* buffer, int stride) const override;
    void unload() override;
    const char* getDateTime() const override;
    const char* getModel() const override;
    int getOrientation() const override;
    void setFillAlpha(int alpha) override { fillAlpha_ = alpha; }
    ImageRect getImageRect() const override;

private:
    FIBITMAP* loadFile();
    void readMetadata(FIBITMAP* bitmap, int model);
    void computeLayout();
    const char* textTag(const char* key) const;

    std::wstring path_;
    std::string refusal_; ///< why the picture gate refused the file at the last load
    std::map<std::string, std::string> textTags_;
    std::map<std::string, std::int64_t> numberTags_;
    FIBITMAP* dib_ = nullptr;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int fitWidth_ = 0;
    int fitHeight_ = 0;
    int offsetX_ = 0;
    int offsetY_ = 0;
    double extraRotation_ = 0.0;
    int requestedWidth_ = 0;
    int requestedHeight_ = 0;
    int fillAlpha_ = 255;
};

tavo::P<CFreeImageReader> createReader(const std::wstring& path);
tavo::P<IFreeImageReader> createFreeImageReader(const std::wstring& path);

} // namespace freeimage
