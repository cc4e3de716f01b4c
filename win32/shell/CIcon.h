#pragma once
#include "core/object/CObject.h"
#include "core/uri/CURI.h"
#include "win32/shell/IIconFactory.h"
#include "win32/shell/IconHandles.h"
#include <windows.h>

namespace tavo::win32 {

class IWin32Icon : public virtual IBase {
public:
    virtual void setOwnsHandle(bool owns) = 0;
    virtual bool ownsHandle() = 0;
    virtual HICON getHandle() = 0;
};

/// An icon handle, destroyed with the object while it owns it.
class CIcon : public CObject, public virtual IIcon, public virtual IWin32Icon {
public:
    CIcon(HICON handle, bool ownsHandle);
    ~CIcon() override;
    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;

    /// The colour bitmap's size, or for a monochrome icon the mask's width and half its height.
    IconSize getSize() override;
    void setOwnsHandle(bool owns) override { ownsHandle_ = owns; }
    bool ownsHandle() override { return ownsHandle_; }
    HICON getHandle() override { return handle_; }

private:
    HICON handle_;
    bool ownsHandle_;
};

/// The "winHandle" URI of an icon handle, which it owns until the icon factory takes it over.
class CWin32IconHandleURI : public CURI {
public:
    explicit CWin32IconHandleURI(HICON handle);
    CWin32IconHandleURI(const CWin32IconHandleURI&) = delete;
    CWin32IconHandleURI& operator=(const CWin32IconHandleURI&) = delete;

    /// The handle while the URI owns it, else null; the caller becomes its owner.
    HICON takeHandle();

private:
    IconHandle handle_;
};

/// The size of the colour and mask bitmaps of an icon's record.
IconSize iconSizeFromBitmaps(const BITMAP* colour, const BITMAP& mask);

} // namespace tavo::win32
