#include "core/errors/CObjectError.h"
#include "core/text/String.h"
#include "win32/system/CSystem.h"

namespace tavo::win32 {

// Shell item identifier lists; not built yet. Each raises CMethodNotImplementedError.

ITEMIDLIST* CSystem::splitItemIDList(const ITEMIDLIST*, ITEMIDLIST**) {
    raiseNotYetBuilt("CSystem::splitItemIDList");
}

void* CSystem::bindToParent(const ITEMIDLIST*, const GUID&, ITEMIDLIST**) {
    raiseNotYetBuilt("CSystem::bindToParent");
}

void* CSystem::bindToObject(const ITEMIDLIST*, const GUID&) {
    raiseNotYetBuilt("CSystem::bindToObject");
}

void* CSystem::getContextMenu(const ITEMIDLIST*, const GUID&, HWND) {
    raiseNotYetBuilt("CSystem::getContextMenu");
}

ITEMIDLIST* CSystem::getLinkTarget(const ITEMIDLIST*, bool) {
    raiseNotYetBuilt("CSystem::getLinkTarget");
}

IShellFolder* CSystem::getDesktopShellFolder() {
    raiseNotYetBuilt("CSystem::getDesktopShellFolder");
}

String CSystem::getPathFromItemIDList(const ITEMIDLIST*, bool) {
    raiseNotYetBuilt("CSystem::getPathFromItemIDList");
}

P<IURI> CSystem::getURIFromItemIDList(const ITEMIDLIST*, bool) {
    raiseNotYetBuilt("CSystem::getURIFromItemIDList");
}

ITEMIDLIST* CSystem::copyItemIDList(const ITEMIDLIST*) {
    raiseNotYetBuilt("CSystem::copyItemIDList");
}

void CSystem::shellFree(void*) {
    raiseNotYetBuilt("CSystem::shellFree");
}

void* CSystem::shellAlloc(std::uint32_t) {
    raiseNotYetBuilt("CSystem::shellAlloc");
}

P<IURI> CSystem::getSpecialFolderURI(std::int32_t) {
    raiseNotYetBuilt("CSystem::getSpecialFolderURI");
}

} // namespace tavo::win32
