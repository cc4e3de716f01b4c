#pragma once
#include "core/services/ISystem.h"
#include <cstdint>
#include <shlobj.h>
#include <windows.h>

namespace tavo::win32 {

/// The Windows face of the system facade: shell library versions, Windows release tests and the
/// shell's item identifier lists. Lists handed out are allocated by the shell's allocator and are
/// freed by the caller with shellFree; the bound interfaces are released by the caller.
class IWin32System : public virtual ISystem {
public:
    /// (major << 16) + minor by the library's DllGetVersion; 0 when it cannot be read.
    virtual std::uint32_t getDllVersion(const String& fileName) = 0;
    virtual std::uint32_t getShell32Version() = 0;
    virtual std::uint32_t getShlwapiVersion() = 0;
    virtual std::uint32_t getComctl32Version() = 0;
    virtual bool isShell32VersionAtLeast(std::int32_t major, std::int32_t minor) = 0;
    virtual bool isShlwapiVersionAtLeast(std::int32_t major, std::int32_t minor) = 0;
    virtual bool isComctl32VersionAtLeast(std::int32_t major, std::int32_t minor) = 0;
    /// Every item but the last; the last alone goes to last when it is given.
    virtual ITEMIDLIST* splitItemIDList(const ITEMIDLIST* list, ITEMIDLIST** last) = 0;
    virtual void* bindToParent(const ITEMIDLIST* list, const GUID& interfaceId, ITEMIDLIST** child) = 0;
    virtual void* bindToObject(const ITEMIDLIST* list, const GUID& interfaceId) = 0;
    virtual void* getContextMenu(const ITEMIDLIST* list, const GUID& interfaceId, HWND window) = 0;
    /// The target of a shell link; without one a copy of the list when orSelf is true, else null.
    virtual ITEMIDLIST* getLinkTarget(const ITEMIDLIST* list, bool orSelf) = 0;
    virtual IShellFolder* getDesktopShellFolder() = 0;
    /// The null String for an item without a Windows path; folders end with a backslash.
    virtual String getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) = 0;
    virtual P<IURI> getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) = 0;
    virtual ITEMIDLIST* copyItemIDList(const ITEMIDLIST* list) = 0;
    virtual void shellFree(void* memory) = 0;
    virtual void* shellAlloc(std::uint32_t size) = 0;
    virtual bool isNT() = 0;
    virtual bool isWindows98Or2000OrLater() = 0;
    virtual bool isWindowsMEOr2000OrLater() = 0;
    virtual bool isWindows2000OrLater() = 0;
    virtual bool isWindowsXPOrServer2003() = 0;
    virtual bool isWindowsXPOrLater() = 0;
    virtual bool isWindowsVistaOrLater() = 0;
    virtual bool isWindows7OrLater() = 0;
    virtual bool isWindows8OrLater() = 0;
    /// A "file" URI for a folder with a Windows path, else a "shellid" URI; both end with "/".
    virtual P<IURI> getSpecialFolderURI(std::int32_t csidl) = 0;
    virtual bool isRecycleBin(const IURI* uri) = 0;
};

} // namespace tavo::win32
