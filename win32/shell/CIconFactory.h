#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "win32/shell/IIconFactory.h"
#include <cstdint>
#include <windows.h>

#include <commctrl.h>

namespace tavo::win32 {

/// Icons by URI at the system's small-icon size, except those carried in their URI. Every icon it
/// makes owns its handle: handles the system shares or that a URI does not own are copied first.
class CIconFactory : public CObject, public virtual IIconFactory {
public:
    CIconFactory();

    P<IIcon> loadIcon(const IURI* uri) override;
    P<IURI> getStandardIconURI(std::int32_t kind) override;
    P<IURI> createIconURI(const void* pixels, std::int32_t stride, std::int32_t rows) override;

private:
    HICON loadFromSystemList(const IURI& uri);
    HICON loadFromIconFile(const IURI& uri);
    HICON loadFromModuleResource(const IURI& uri);
    HICON loadFromLoadedModule(const IURI& uri, int width, int height);
    HICON loadFromHandle(const IURI& uri);
    P<IIcon> loadEmbedded(const IURI& uri);

    HIMAGELIST systemImageList_ = nullptr;
    bool isWindows6OrLater_ = false;
};

/// The text of a standard icon's URI before or from Windows 6.0 on.
const char* standardIconText(std::int32_t kind, bool windows6OrLater);

/// A module path and icon index as a "winresicon" path holds them: split at the last comma of the
/// last segment; a missing or non-numeric index is 0.
struct ModuleIconLocation {
    String module;
    std::int32_t index = 0;
};
ModuleIconLocation splitModuleIconPath(const String& path);

P<IURI> makeSystemIconURI(std::int32_t index);
/// "iconfile" with the host and path of the file's "file" URI and the index as the fragment.
P<IURI> makeIconFileURI(const String& windowsPath, std::int32_t index);
/// A "winHandle" URI that owns the handle until an icon is loaded from it.
P<IURI> makeIconHandleURI(HICON handle);

} // namespace tavo::win32
