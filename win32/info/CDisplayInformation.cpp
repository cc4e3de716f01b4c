#include "win32/info/CDisplayInformation.h"
#include "core/text/StringConversions.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"

namespace tavo::win32 {

namespace {

/// The size the display-mode queries are given, that of the record without driver data.
constexpr WORD displayModeRecordSize = 220;

DEVMODEW emptyMode() {
    DEVMODEW mode{};
    mode.dmSize = displayModeRecordSize;
    return mode;
}

} // namespace

CDisplaySetting::CDisplaySetting(const DEVMODEW& mode)
    : width_(static_cast<std::int32_t>(mode.dmPelsWidth)), height_(static_cast<std::int32_t>(mode.dmPelsHeight)),
      frequency_(static_cast<std::int32_t>(mode.dmDisplayFrequency)),
      bitsPerPixel_(static_cast<std::int32_t>(mode.dmBitsPerPel)), positionX_(mode.dmPosition.x),
      positionY_(mode.dmPosition.y), logPixels_(mode.dmLogPixels) {}

CDisplayInformation::CDisplayInformation(const DISPLAY_DEVICEW& device)
    : name_(fromWChar(device.DeviceString).trim(CodePoint(' '))), settings_(makeEmptyArray()) {
    DEVMODEW mode = emptyMode();
    for (DWORD number = 0; ::EnumDisplaySettingsW(device.DeviceName, number, &mode) == 1; ++number)
        settings_->add(makeP<CDisplaySetting>(mode));
    mode = emptyMode();
    if (::EnumDisplaySettingsW(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode) != 1)
        mode = emptyMode();
    currentSetting_ = makeP<CDisplaySetting>(mode);
}

bool isAttachedToDesktop(const DISPLAY_DEVICEW& device) {
    return (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
}

} // namespace tavo::win32
