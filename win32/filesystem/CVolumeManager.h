#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>
#include <span>
#include <windows.h>

namespace tavo {
class IEnum;
}

namespace tavo::win32 {

/// The kernel32 volume functions that not every Windows has; a null entry is a missing function.
struct VolumeFunctions {
    BOOL(WINAPI* getDiskFreeSpaceEx)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER) = nullptr;
    BOOL(WINAPI* getVolumeNameForVolumeMountPoint)(LPCWSTR, LPWSTR, DWORD) = nullptr;
    BOOL(WINAPI* getVolumePathName)(LPCWSTR, LPWSTR, DWORD) = nullptr;
    HANDLE(WINAPI* findFirstVolume)(LPWSTR, DWORD) = nullptr;
    BOOL(WINAPI* findNextVolume)(HANDLE, LPWSTR, DWORD) = nullptr;
    BOOL(WINAPI* findVolumeClose)(HANDLE) = nullptr;
    BOOL(WINAPI* getVolumePathNamesForVolumeName)(LPCWSTR, LPWCH, DWORD, PDWORD) = nullptr;

    /// The functions this Windows offers.
    static VolumeFunctions lookUp();
};

/// Drives and volumes through Windows calls. Paths are Windows paths; each operation without its
/// function takes the fallback it names.
class CVolumeManager : public CObject {
public:
    CVolumeManager();
    explicit CVolumeManager(const VolumeFunctions& functions);

    /// A final "/" becomes "\"; a path without a final separator gets "\".
    static String ensureTrailingBackslash(const String& path);

    /// The logical drive strings such as "C:\".
    P<IEnum> listLogicalDrives();
    /// Volume GUID paths; empty pointer without the enumeration functions.
    P<IEnum> listVolumeNames();
    /// The folders a volume is mounted on; empty pointer without the function.
    P<IEnum> listMountPaths(const String& volumeName);
    /// The volume GUID path; null when unavailable.
    String getVolumeNameForMountPoint(const String& path);
    /// The mount folder of the volume that holds the path; null when unavailable.
    String getVolumePathName(const String& path);
    String getVolumeLabel(const String& root);
    /// Bytes free for the caller and on the whole volume; a null pointer skips that result.
    void getDiskSpace(const String& path, std::int64_t* freeForCaller, std::int64_t* totalFree);
    /// GetDriveTypeW of the path's first character followed by ":\".
    std::int32_t getDriveType(const String& path);
    bool isCDROM(const String& path);
    bool isRemote(const String& path);
    /// Fills the buffer with the drive's storage device descriptor; the number of bytes Windows wrote.
    std::uint32_t getStorageProperties(const String& path, std::span<std::uint8_t> buffer);
    bool isRemovableDrive(const String& path);
    /// The empty string when the device reports none.
    String getSerialNumber(const String& path);
    bool hasVolumeFunctions() const { return functions_.getVolumeNameForVolumeMountPoint != nullptr; }

private:
    VolumeFunctions functions_;
};

/// Whether a storage device descriptor tells of removable media or a bus whose drives come and go.
bool isRemovableDescriptor(std::span<const std::uint8_t> descriptor);

/// The serial number text of a storage device descriptor of which `returned` bytes were written: empty
/// when there is none or its offset lies outside them; never read past them.
String serialNumberOfDescriptor(std::span<const std::uint8_t> descriptor, std::uint32_t returned);

/// The serial that some drives report as hexadecimal pairs in swapped order, decoded when every group of
/// four hexadecimal digits gives two printable bytes; otherwise the text as it was. Trimmed of blanks.
String decodeSwappedHexSerial(const String& text);

/// The drive letter of a path for the storage query, upper-cased; 0 when the path starts with none.
wchar_t storageDriveLetter(const String& path);

} // namespace tavo::win32
