#include "win32/filesystem/CFileSystemVolume.h"
#include "core/errors/CException.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "win32/filesystem/CDeviceManager.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/system/SystemError.h"

namespace tavo::win32 {

namespace {

constexpr std::int32_t volumePrefixLength = sizeof(volumeIDPrefix) - 1;
constexpr GUID volumeInterfaceClass = {0x53F5630D, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

String textOf(const P<IBase>& element) {
    return String(interfaceCast<IString>(element.get()));
}

} // namespace

CFileSystemVolume::CFileSystemVolume(const String& root) : root_(root) {}

P<CFileSystemVolume> makeFileSystemVolume(const String& text) {
    if (text->startsWith(volumeIDPrefix))
        return makeP<CFileSystemVolume>(
            CVolumeManager::ensureTrailingBackslash(text.substring(volumePrefixLength, -1)));
    return makeP<CFileSystemVolume>(text);
}

String CFileSystemVolume::getID() {
    String name(String::null);
    if (volumeManager_.hasVolumeFunctions()) {
        name = volumeManager_.getVolumeNameForMountPoint(root_);
        if (name->isNull() && ::GetLastError() == ERROR_PATH_NOT_FOUND) {
            P<IURI> rootURI = fromPlatformPath(root_);
            if (!getSystem()->folderExists(rootURI.get()))
                raiseError(ERROR_PATH_NOT_FOUND, String(String::null));
        }
    }
    if (name->isNull())
        name = root_;
    return String(volumeIDPrefix) + name;
}

String CFileSystemVolume::getLabel() {
    return volumeManager_.getVolumeLabel(root_);
}

P<IEnum> CFileSystemVolume::getMountPaths() {
    P<IArray> paths = makeEmptyArray();
    String name = volumeManager_.getVolumeNameForMountPoint(root_);
    if (!name->isNull())
        if (P<IEnum> mounts = volumeManager_.listMountPaths(name)) {
            while (mounts->hasNext())
                paths->add(fromPlatformPath(CVolumeManager::ensureTrailingBackslash(textOf(mounts->next()))));
            return paths->createEnum();
        }
    P<IEnum> drives = volumeManager_.listLogicalDrives();
    while (drives->hasNext()) {
        String drive = textOf(drives->next());
        bool taken = drive == root_;
        if (!taken && !name->isNull()) {
            try {
                taken = volumeManager_.getVolumeNameForMountPoint(drive) == name;
            } catch (const CException&) {
                taken = false;
            }
        }
        if (taken)
            paths->add(fromPlatformPath(CVolumeManager::ensureTrailingBackslash(drive)));
    }
    return paths->createEnum();
}

std::int64_t CFileSystemVolume::getTotalFreeSpace() {
    std::int64_t total = 0;
    volumeManager_.getDiskSpace(root_, nullptr, &total);
    return total;
}

std::int64_t CFileSystemVolume::getFreeSpace() {
    std::int64_t free = 0;
    volumeManager_.getDiskSpace(root_, &free, nullptr);
    return free;
}

String CFileSystemVolume::getDiskDevice() {
    String name = volumeManager_.getVolumeNameForMountPoint(root_);
    if (name->isNull())
        return String();
    CDeviceManager devices(volumeInterfaceClass);
    return diskDeviceOfVolume(devices, name);
}

String driveRootOfURI(const IURI* uri, bool strict) {
    const String none(String::null);
    if (!uri)
        return none;
    P<IURI> current;
    try {
        current = CFileSystem::shellIdToFileURI(uri);
    } catch (const CException&) {
        if (strict)
            throw;
        return none;
    }
    while (current && !current->isEmpty() && !current->isRootFolder() && !current->isInRootFolder())
        current = current->getParentURI();
    if (!current || current->isEmpty() || current->isRootFolder())
        return none;
    String root = toPlatformPath(*current, false);
    if (root->length() < 2 || root->charAt(1) != ':')
        return none;
    return root;
}

String CFileSystemVolume::getSerialNumber(const IURI* uri) {
    String root = driveRootOfURI(uri, true);
    return root->isNull() ? root : volumeManager_.getSerialNumber(root);
}

std::int32_t CFileSystemVolume::getDriveType(const IURI* uri) {
    String root = driveRootOfURI(uri, false);
    return root->isNull() ? DRIVE_UNKNOWN : volumeManager_.getDriveType(root);
}

bool CFileSystemVolume::isCDROM(const IURI* uri) {
    return getDriveType(uri) == DRIVE_CDROM;
}

bool CFileSystemVolume::isRemote(const IURI* uri) {
    if (uri && uri->getHost()->length() > 0)
        return true;
    return getDriveType(uri) == DRIVE_REMOTE;
}

bool CFileSystemVolume::isRemovable(const IURI* uri) {
    String root = driveRootOfURI(uri, false);
    return !root->isNull() && volumeManager_.isRemovableDrive(root);
}

} // namespace tavo::win32
