#include "win32/shell/CIcon.h"
#include "core/text/CStringFormat.h"
#include "win32/shell/IconHandles.h"
#include <cstdlib>

namespace tavo::win32 {

namespace {

String handleURIText(HICON handle) {
    CStringFormat text(String("winHandle:/%d"));
    text.doInt(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(handle)), false);
    return text.getResult();
}

} // namespace

CIcon::CIcon(HICON handle, bool ownsHandle) : handle_(handle), ownsHandle_(ownsHandle) {}

CIcon::~CIcon() {
    if (ownsHandle_ && handle_)
        ::DestroyIcon(handle_);
}

IconSize iconSizeFromBitmaps(const BITMAP* colour, const BITMAP& mask) {
    if (colour)
        return IconSize{std::abs(colour->bmWidth), std::abs(colour->bmHeight)};
    return IconSize{std::abs(mask.bmWidth), std::abs(mask.bmHeight) / 2};
}

IconSize CIcon::getSize() {
    ICONINFO info{};
    if (!handle_ || !::GetIconInfo(handle_, &info))
        return IconSize{};
    GdiObject colourBitmap{info.hbmColor};
    GdiObject maskBitmap{info.hbmMask};
    BITMAP colour{}, mask{};
    if (maskBitmap)
        ::GetObjectW(maskBitmap.get(), sizeof mask, &mask);
    if (colourBitmap && ::GetObjectW(colourBitmap.get(), sizeof colour, &colour))
        return iconSizeFromBitmaps(&colour, mask);
    return iconSizeFromBitmaps(nullptr, mask);
}

CWin32IconHandleURI::CWin32IconHandleURI(HICON handle) : CURI(handleURIText(handle)), handle_(handle) {}

HICON CWin32IconHandleURI::takeHandle() {
    return handle_.detach();
}

} // namespace tavo::win32
