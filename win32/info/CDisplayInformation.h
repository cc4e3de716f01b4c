#pragma once
#include "core/object/CObject.h"
#include "win32/info/ISystemInformation.h"
#include <cstdint>
#include <windows.h>

namespace tavo::win32 {

/// One display mode, copied from the system's record.
class CDisplaySetting : public CObject, public virtual IDisplaySetting {
public:
    explicit CDisplaySetting(const DEVMODEW& mode);

    std::int32_t getWidth() const override { return width_; }
    std::int32_t getHeight() const override { return height_; }
    std::int32_t getFrequency() const override { return frequency_; }
    std::int32_t getBitsPerPixel() const override { return bitsPerPixel_; }
    std::int32_t getPositionX() const override { return positionX_; }
    std::int32_t getPositionY() const override { return positionY_; }
    std::int32_t getLogPixels() const override { return logPixels_; }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t frequency_;
    std::int32_t bitsPerPixel_;
    std::int32_t positionX_;
    std::int32_t positionY_;
    std::int32_t logPixels_;
};

/// A display device with every mode it offers and the one in use (all zero when the system names none).
class CDisplayInformation : public CObject, public virtual IDisplayInformation {
public:
    explicit CDisplayInformation(const DISPLAY_DEVICEW& device);

    String getName() const override { return name_; }
    P<IDisplaySetting> getCurrentSetting() const override { return currentSetting_; }
    P<IArray> getSettings() const override { return settings_; }

private:
    String name_;
    P<IDisplaySetting> currentSetting_;
    P<IArray> settings_;
};

/// Whether the device is part of the desktop, the displays the system facade lists.
bool isAttachedToDesktop(const DISPLAY_DEVICEW& device);

} // namespace tavo::win32
