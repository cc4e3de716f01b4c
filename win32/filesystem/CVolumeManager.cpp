#include "win32/filesystem/CVolumeManager.h"
#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/text/StringConversions.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "win32/system/FunctionLookup.h"
#include "win32/system/Handle.h"
#include "win32/system/SystemError.h"
#include <algorithm>
#include <cstddef>
#include <vector>
#include <winioctl.h>

namespace tavo::win32 {

namespace {

constexpr DWORD logicalDriveBufferLength = 2000;
constexpr DWORD volumeNameLength = 260;
constexpr DWORD mountPathSlack = 1000;
constexpr DWORD mountPointSlack = 101;
constexpr DWORD shortestVolumePathBuffer = 260;
constexpr DWORD labelBufferLength = 1000;
constexpr std::size_t storageBufferSize = 10000;
constexpr std::uint8_t lowestPrintable = 32;
constexpr std::uint8_t highestPrintable = 126;
constexpr wchar_t blank[] = L" ";

/// Each NUL-terminated string of a double-NUL-terminated list, as an enumeration of Strings.
P<IEnum> enumerateStrings(const wchar_t* list, std::size_t length) {
    P<IArray> strings = makeEmptyArray();
    for (std::size_t at = 0; at < length && list[at];) {
        std::size_t end = at;
        while (end < length && list[end])
            ++end;
        strings->add(fromWChar(list + at, static_cast<int>(end - at)).ptr());
        at = end + 1;
    }
    return strings->createEnum();
}

String textOf(const std::vector<wchar_t>& buffer) {
    return fromWChar(buffer.data(), static_cast<int>(::wcsnlen(buffer.data(), buffer.size())));
}

/// The path trimmed of blanks and without one leading "/".
String driveText(const String& path) {
    String text = path.trim(WideSet(blank));
    return text->startsWith("/") ? text.substring(1, -1) : text;
}

[[noreturn]] void raiseStorageError(const String& drive, const String& detail) {
    throw CError(localized("tavo.CVolumeManager.GetStoragePropertiesFailed",
                           "Error getting the storage properties for drive letter '%DRIVE%' (%MSG%).")
                     .replace("%DRIVE%", drive)
                     .replace("%MSG%", detail));
}

bool isHexDigit(CodePoint c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(CodePoint c) {
    if (c <= '9')
        return static_cast<int>(c - '0');
    return static_cast<int>((c | 0x20) - 'a' + 10);
}

template <class T>
T readField(std::span<const std::uint8_t> bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size())
        std::copy_n(bytes.data() + offset, sizeof(T), reinterpret_cast<std::uint8_t*>(&value));
    return value;
}

} // namespace

VolumeFunctions VolumeFunctions::lookUp() {
    VolumeFunctions functions;
    // The library stays loaded: the records that hold its functions outlive this call.
    HMODULE kernel = ::LoadLibraryA("kernel32.dll");
    lookUpFunction(kernel, "GetDiskFreeSpaceExW", functions.getDiskFreeSpaceEx);
    lookUpFunction(kernel, "GetVolumeNameForVolumeMountPointW", functions.getVolumeNameForVolumeMountPoint);
    lookUpFunction(kernel, "GetVolumePathNameW", functions.getVolumePathName);
    lookUpFunction(kernel, "FindFirstVolumeW", functions.findFirstVolume);
    lookUpFunction(kernel, "FindNextVolumeW", functions.findNextVolume);
    lookUpFunction(kernel, "FindVolumeClose", functions.findVolumeClose);
    lookUpFunction(kernel, "GetVolumePathNamesForVolumeNameW", functions.getVolumePathNamesForVolumeName);
    return functions;
}

CVolumeManager::CVolumeManager() : functions_(VolumeFunctions::lookUp()) {}

CVolumeManager::CVolumeManager(const VolumeFunctions& functions) : functions_(functions) {}

String CVolumeManager::ensureTrailingBackslash(const String& path) {
    if (path->endsWith("/"))
        return path.substring(0, path->length() - 1) + "\\";
    return path->endsWith("\\") ? path : path + "\\";
}

P<IEnum> CVolumeManager::listLogicalDrives() {
    std::vector<wchar_t> buffer(logicalDriveBufferLength, 0);
    DWORD length = ::GetLogicalDriveStringsW(logicalDriveBufferLength, buffer.data());
    if (length == 0)
        raiseError(::GetLastError(), String(String::null));
    return enumerateStrings(buffer.data(), std::min<std::size_t>(length, buffer.size()));
}

P<IEnum> CVolumeManager::listVolumeNames() {
    if (!functions_.findFirstVolume || !functions_.findNextVolume || !functions_.findVolumeClose)
        return P<IEnum>();
    P<IArray> names = makeEmptyArray();
    std::vector<wchar_t> name(volumeNameLength, 0);
    HANDLE search = functions_.findFirstVolume(name.data(), volumeNameLength);
    if (search == INVALID_HANDLE_VALUE)
        return names->createEnum();
    do
        names->add(textOf(name).ptr());
    while (functions_.findNextVolume(search, name.data(), volumeNameLength));
    functions_.findVolumeClose(search);
    return names->createEnum();
}

P<IEnum> CVolumeManager::listMountPaths(const String& volumeName) {
    if (!functions_.getVolumePathNamesForVolumeName)
        return P<IEnum>();
    String name = toWChar(volumeName);
    DWORD needed = 0;
    if (functions_.getVolumePathNamesForVolumeName(name.wideData(), nullptr, 0, &needed))
        return makeEmptyArray()->createEnum();
    if (DWORD code = ::GetLastError(); code != ERROR_MORE_DATA)
        raiseError(code, String(String::null));
    std::vector<wchar_t> buffer(needed + mountPathSlack, 0);
    DWORD written = 0;
    if (!functions_.getVolumePathNamesForVolumeName(name.wideData(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                                    &written))
        raiseError(::GetLastError(), String(String::null));
    return enumerateStrings(buffer.data(), std::min<std::size_t>(written, buffer.size()));
}

String CVolumeManager::getVolumeNameForMountPoint(const String& path) {
    if (!functions_.getVolumeNameForVolumeMountPoint)
        return String(String::null);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(path->length()) + mountPointSlack, 0);
    if (!functions_.getVolumeNameForVolumeMountPoint(toWChar(ensureTrailingBackslash(path)).wideData(), buffer.data(),
                                                     static_cast<DWORD>(buffer.size())))
        return String(String::null);
    return textOf(buffer);
}

String CVolumeManager::getVolumePathName(const String& path) {
    if (!functions_.getVolumePathName)
        return String(String::null);
    DWORD length = std::max<DWORD>(2 * static_cast<DWORD>(path->length()), shortestVolumePathBuffer) + 2;
    std::vector<wchar_t> buffer(length, 0);
    if (!functions_.getVolumePathName(toWChar(path).wideData(), buffer.data(), length))
        return String(String::null);
    return textOf(buffer);
}

String CVolumeManager::getVolumeLabel(const String& root) {
    std::vector<wchar_t> label(labelBufferLength, 0);
    if (!::GetVolumeInformationW(toWChar(root).wideData(), label.data(), labelBufferLength, nullptr, nullptr, nullptr,
                                 nullptr, 0))
        raiseError(::GetLastError(), String(String::null));
    return textOf(label);
}

void CVolumeManager::getDiskSpace(const String& path, std::int64_t* freeForCaller, std::int64_t* totalFree) {
    std::int64_t caller = 0;
    std::int64_t total = 0;
    if (functions_.getDiskFreeSpaceEx) {
        ULARGE_INTEGER available{}, free{};
        if (!functions_.getDiskFreeSpaceEx(toWChar(ensureTrailingBackslash(path)).wideData(), &available, nullptr,
                                           &free))
            raiseError(::GetLastError(), String(String::null));
        caller = static_cast<std::int64_t>(available.QuadPart);
        total = static_cast<std::int64_t>(free.QuadPart);
    } else {
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        if (!::GetDiskFreeSpaceW(toWChar(path).wideData(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                                 &clusters))
            raiseError(::GetLastError(), String(String::null));
        caller = total = static_cast<std::int64_t>(sectorsPerCluster) * bytesPerSector * freeClusters;
    }
    if (freeForCaller)
        *freeForCaller = caller;
    if (totalFree)
        *totalFree = total;
}

std::int32_t CVolumeManager::getDriveType(const String& path) {
    String text = driveText(path);
    wchar_t root[] = {text->length() > 0 ? static_cast<wchar_t>(text->charAt(0)) : L'\0', L':', L'\\', L'\0'};
    return static_cast<std::int32_t>(::GetDriveTypeW(root));
}

bool CVolumeManager::isCDROM(const String& path) {
    return getDriveType(path) == DRIVE_CDROM;
}

bool CVolumeManager::isRemote(const String& path) {
    return getDriveType(path) == DRIVE_REMOTE;
}

wchar_t storageDriveLetter(const String& path) {
    String text = driveText(path);
    CodePoint c = text->length() > 0 ? text->charAt(0) : 0;
    if (c >= 'a' && c <= 'z')
        c -= 'a' - 'A';
    return c >= 'A' && c <= 'Z' ? static_cast<wchar_t>(c) : L'\0';
}

std::uint32_t CVolumeManager::getStorageProperties(const String& path, std::span<std::uint8_t> buffer) {
    wchar_t letter = storageDriveLetter(path);
    if (!letter) {
        String text = driveText(path);
        raiseStorageError(text->length() > 0 ? text.substring(0, 1) : String(), String("Invalid drive letter"));
    }
    const wchar_t device[] = {L'\\', L'\\', L'.', L'\\', letter, L':', L'\0'};
    FileHandle volume(::CreateFileW(device, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    const wchar_t drive[] = {letter, L'\0'};
    if (!volume)
        raiseStorageError(fromWChar(drive, 1), getSystemErrorText(::GetLastError()));
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    DWORD returned = 0;
    if (!::DeviceIoControl(volume.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), buffer.data(),
                           static_cast<DWORD>(buffer.size()), &returned, nullptr))
        raiseStorageError(fromWChar(drive, 1), getSystemErrorText(::GetLastError()));
    return std::min<std::uint32_t>(returned, static_cast<std::uint32_t>(buffer.size()));
}

bool isRemovableDescriptor(std::span<const std::uint8_t> descriptor) {
    if (readField<BOOLEAN>(descriptor, offsetof(STORAGE_DEVICE_DESCRIPTOR, RemovableMedia)))
        return true;
    switch (readField<STORAGE_BUS_TYPE>(descriptor, offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType))) {
    case BusType1394:
    case BusTypeFibre:
    case BusTypeUsb:
    case BusTypeSd:
    case BusTypeMmc:
        return true;
    default:
        return false;
    }
}

bool CVolumeManager::isRemovableDrive(const String& path) {
    std::vector<std::uint8_t> buffer(storageBufferSize, 0);
    std::uint32_t returned = getStorageProperties(path, buffer);
    if (isRemovableDescriptor(std::span<const std::uint8_t>(buffer.data(), returned)))
        return true;
    return getDriveType(path) == DRIVE_REMOVABLE;
}

String serialNumberOfDescriptor(std::span<const std::uint8_t> descriptor, std::uint32_t returned) {
    std::span<const std::uint8_t> written = descriptor.first(std::min<std::size_t>(returned, descriptor.size()));
    auto offset = readField<DWORD>(written, offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset));
    if (offset == 0 || offset >= written.size())
        return String();
    const auto* text = reinterpret_cast<const char*>(written.data() + offset);
    std::size_t length = ::strnlen(text, written.size() - offset);
    String serial = fromCP(text, static_cast<int>(length)).trim(WideSet(blank));
    std::int32_t skip = 0;
    while (skip < serial->length() && serial->charAt(skip) < lowestPrintable)
        ++skip;
    return decodeSwappedHexSerial(serial.substring(skip, -1));
}

String decodeSwappedHexSerial(const String& text) {
    std::int32_t length = text->length();
    if (length % 4 != 0)
        return text.trim(WideSet(blank));
    std::wstring decoded;
    for (std::int32_t group = 0; group < length; group += 4) {
        CodePoint digits[4];
        for (std::int32_t i = 0; i < 4; ++i)
            digits[i] = text->charAt(group + i);
        if (!std::all_of(digits, digits + 4, isHexDigit))
            return text.trim(WideSet(blank));
        int first = hexValue(digits[2]) * 16 + hexValue(digits[3]);
        int second = hexValue(digits[0]) * 16 + hexValue(digits[1]);
        for (int byte : {first, second}) {
            if (byte < lowestPrintable || byte > highestPrintable)
                return text.trim(WideSet(blank));
            decoded.push_back(static_cast<wchar_t>(byte));
        }
    }
    return fromWChar(decoded.c_str(), static_cast<int>(decoded.size())).trim(WideSet(blank));
}

String CVolumeManager::getSerialNumber(const String& path) {
    std::vector<std::uint8_t> buffer(storageBufferSize, 0);
    std::uint32_t returned = getStorageProperties(path, buffer);
    return serialNumberOfDescriptor(buffer, returned);
}

} // namespace tavo::win32
