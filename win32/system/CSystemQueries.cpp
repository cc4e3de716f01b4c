#include "core/errors/CObjectError.h"
#include "core/text/String.h"
#include "win32/system/CSystem.h"

namespace tavo::win32 {

// Machine, user and folder queries, shell library versions and Windows releases; not built yet. Each raises
// CMethodNotImplementedError.

std::uint32_t CSystem::getProcessId() {
    raiseNotYetBuilt("CSystem::getProcessId");
}

String CSystem::getOSName() {
    raiseNotYetBuilt("CSystem::getOSName");
}

void CSystem::getOSVersion(OSVersionInfo&) {
    raiseNotYetBuilt("CSystem::getOSVersion");
}

void CSystem::getMemoryStatus(MemoryStatus&) {
    raiseNotYetBuilt("CSystem::getMemoryStatus");
}

std::int32_t CSystem::getProcessorCount() {
    raiseNotYetBuilt("CSystem::getProcessorCount");
}

P<CProcessorInformation> CSystem::getProcessorInformation() {
    raiseNotYetBuilt("CSystem::getProcessorInformation");
}

P<IURI> CSystem::getLocalAppDataFolder() {
    raiseNotYetBuilt("CSystem::getLocalAppDataFolder");
}

P<IURI> CSystem::getDesktopFolder() {
    raiseNotYetBuilt("CSystem::getDesktopFolder");
}

String CSystem::getUserName() {
    raiseNotYetBuilt("CSystem::getUserName");
}

P<IURI> CSystem::getKnownFolder(std::int32_t) {
    raiseNotYetBuilt("CSystem::getKnownFolder");
}

P<IURI> CSystem::getUserFolder(std::int32_t) {
    raiseNotYetBuilt("CSystem::getUserFolder");
}

P<IURI> CSystem::getWindowsFolder() {
    raiseNotYetBuilt("CSystem::getWindowsFolder");
}

P<IURI> CSystem::getTempFolder() {
    raiseNotYetBuilt("CSystem::getTempFolder");
}

bool CSystem::hasTouchInput() {
    raiseNotYetBuilt("CSystem::hasTouchInput");
}

P<IArray> CSystem::getDisplayInformation() {
    raiseNotYetBuilt("CSystem::getDisplayInformation");
}

P<IEnum> CSystem::getNetworkAdapters() {
    raiseNotYetBuilt("CSystem::getNetworkAdapters");
}

std::uint32_t CSystem::getDllVersion(const String&) {
    raiseNotYetBuilt("CSystem::getDllVersion");
}

std::uint32_t CSystem::getShell32Version() {
    raiseNotYetBuilt("CSystem::getShell32Version");
}

std::uint32_t CSystem::getShlwapiVersion() {
    raiseNotYetBuilt("CSystem::getShlwapiVersion");
}

std::uint32_t CSystem::getComctl32Version() {
    raiseNotYetBuilt("CSystem::getComctl32Version");
}

bool CSystem::isShell32VersionAtLeast(std::int32_t, std::int32_t) {
    raiseNotYetBuilt("CSystem::isShell32VersionAtLeast");
}

bool CSystem::isShlwapiVersionAtLeast(std::int32_t, std::int32_t) {
    raiseNotYetBuilt("CSystem::isShlwapiVersionAtLeast");
}

bool CSystem::isComctl32VersionAtLeast(std::int32_t, std::int32_t) {
    raiseNotYetBuilt("CSystem::isComctl32VersionAtLeast");
}

bool CSystem::isNT() {
    raiseNotYetBuilt("CSystem::isNT");
}

bool CSystem::isWindows98Or2000OrLater() {
    raiseNotYetBuilt("CSystem::isWindows98Or2000OrLater");
}

bool CSystem::isWindowsMEOr2000OrLater() {
    raiseNotYetBuilt("CSystem::isWindowsMEOr2000OrLater");
}

bool CSystem::isWindows2000OrLater() {
    raiseNotYetBuilt("CSystem::isWindows2000OrLater");
}

bool CSystem::isWindowsXPOrServer2003() {
    raiseNotYetBuilt("CSystem::isWindowsXPOrServer2003");
}

bool CSystem::isWindowsXPOrLater() {
    raiseNotYetBuilt("CSystem::isWindowsXPOrLater");
}

bool CSystem::isWindowsVistaOrLater() {
    raiseNotYetBuilt("CSystem::isWindowsVistaOrLater");
}

bool CSystem::isWindows7OrLater() {
    raiseNotYetBuilt("CSystem::isWindows7OrLater");
}

bool CSystem::isWindows8OrLater() {
    raiseNotYetBuilt("CSystem::isWindows8OrLater");
}

bool CSystem::isRecycleBin(const IURI*) {
    raiseNotYetBuilt("CSystem::isRecycleBin");
}

} // namespace tavo::win32
