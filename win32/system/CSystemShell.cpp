#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/ShellHandles.h"
#include "win32/system/CSystem.h"
#include <vector>

namespace tavo::win32 {

namespace {

/// The shell's allocator adds room beyond the bytes a block holds.
constexpr std::uint32_t shellBlockSlack = 3;
constexpr std::size_t itemPathCapacity = 521;
constexpr std::size_t specialFolderPathCapacity = 1040;

} // namespace

void* CSystem::shellAlloc(std::uint32_t size) {
    const ComPtr<IMalloc> allocator = shellAllocator();
    return allocator ? allocator.get()->Alloc(size) : nullptr;
}

void CSystem::shellFree(void* memory) {
    if (const ComPtr<IMalloc> allocator = shellAllocator())
        allocator.get()->Free(memory);
}

ITEMIDLIST* CSystem::copyItemIDList(const ITEMIDLIST* list) {
    const std::uint32_t bytes = CItemIDList::itemBytes(list);
    void* block = shellAlloc(bytes + shellBlockSlack);
    return block ? CItemIDList::writeList(block, list, bytes) : nullptr;
}

ITEMIDLIST* CSystem::splitItemIDList(const ITEMIDLIST* list, ITEMIDLIST** last) {
    const SHITEMID* lastItem = CItemIDList::lastItem(list);
    const std::uint32_t parentBytes =
        lastItem
            ? static_cast<std::uint32_t>(reinterpret_cast<const BYTE*>(lastItem) - reinterpret_cast<const BYTE*>(list))
            : 0;
    if (last) {
        const std::uint32_t lastBytes = lastItem ? lastItem->cb : 0;
        void* block = shellAlloc(lastBytes + shellBlockSlack);
        *last = block ? CItemIDList::writeList(block, lastItem, lastBytes) : nullptr;
    }
    void* block = shellAlloc(parentBytes + shellBlockSlack);
    return block ? CItemIDList::writeList(block, list, parentBytes) : nullptr;
}

IShellFolder* CSystem::getDesktopShellFolder() {
    IShellFolder* desktop = nullptr;
    return SUCCEEDED(::SHGetDesktopFolder(&desktop)) ? desktop : nullptr;
}

void* CSystem::bindToObject(const ITEMIDLIST* list, const GUID& interfaceId) {
    ComPtr<IShellFolder> desktop{getDesktopShellFolder()};
    if (!desktop)
        return nullptr;
    // No list names the desktop, as the empty one does.
    void* bound = nullptr;
    const HRESULT result = list && list->mkid.cb ? desktop.get()->BindToObject(list, nullptr, interfaceId, &bound)
                                                 : desktop.get()->QueryInterface(interfaceId, &bound);
    return SUCCEEDED(result) ? bound : nullptr;
}

void* CSystem::bindToParent(const ITEMIDLIST* list, const GUID& interfaceId, ITEMIDLIST** child) {
    if (child)
        *child = nullptr;
    ITEMIDLIST* parent = splitItemIDList(list, child);
    void* bound = parent ? bindToObject(parent, interfaceId) : nullptr;
    shellFree(parent);
    if (!bound && child) {
        shellFree(*child);
        *child = nullptr;
    }
    return bound;
}

void* CSystem::getContextMenu(const ITEMIDLIST* list, const GUID& interfaceId, HWND window) {
    ITEMIDLIST* child = nullptr;
    ComPtr<IShellFolder> parent{static_cast<IShellFolder*>(bindToParent(list, IID_IShellFolder, &child))};
    if (!parent || !child)
        return nullptr;
    void* object = nullptr;
    LPCITEMIDLIST children[] = {child};
    const HRESULT result = parent.get()->GetUIObjectOf(window, 1, children, interfaceId, nullptr, &object);
    shellFree(child);
    return SUCCEEDED(result) ? object : nullptr;
}

ITEMIDLIST* CSystem::getLinkTarget(const ITEMIDLIST* list, bool orSelf) {
    ComPtr<IShellLinkW> link{static_cast<IShellLinkW*>(getContextMenu(list, IID_IShellLinkW, nullptr))};
    ITEMIDLIST* target = nullptr;
    if (link && FAILED(link.get()->GetIDList(&target)))
        target = nullptr;
    if (!target && orSelf)
        target = copyItemIDList(list);
    return target;
}

String CSystem::getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) {
    ITEMIDLIST* resolved = resolveLinks ? getLinkTarget(list, true) : nullptr;
    const ITEMIDLIST* item = resolveLinks ? resolved : list;
    if (!item)
        return String(String::null);
    const bool folder =
        static_cast<bool>(ComPtr<IShellFolder>{static_cast<IShellFolder*>(bindToObject(item, IID_IShellFolder))});
    std::vector<wchar_t> buffer(itemPathCapacity, L'\0');
    String path(String::null);
    if (::SHGetPathFromIDListW(item, buffer.data()) && buffer[0])
        path = fromWChar(buffer.data());
    if (resolved)
        shellFree(resolved);
    if (folder && !path->isNull())
        path = folderTextOf(path);
    return path;
}

P<IURI> CSystem::getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) {
    const String path = getPathFromItemIDList(list, resolveLinks);
    return path->isNull() ? P<IURI>() : fromPlatformPath(path);
}

P<IURI> CSystem::getSpecialFolderURI(std::int32_t csidl) {
    ITEMIDLIST* raw = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &raw)) || !raw)
        return P<IURI>();
    TaskList list{raw};
    std::vector<wchar_t> buffer(specialFolderPathCapacity, L'\0');
    if (::SHGetPathFromIDListW(list.get(), buffer.data())) {
        String path = fromWChar(buffer.data());
        if (path->isEmpty())
            return P<IURI>();
        return tavo::fromPlatformPath(folderTextOf(path));
    }
    return itemIDListToURI(CItemIDList(list.get(), true), true);
}

} // namespace tavo::win32
