#include "core/errors/CException.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "tests/support/PrintableText.h"
#include "tests/support/Uris.h"
#include "win32/filesystem/CDeviceManager.h"
#include "win32/filesystem/CFileSystemVolume.h"
#include "win32/filesystem/CVolumeManager.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <winioctl.h>

namespace tavo::win32 {
namespace {

using tests::printable;
using tests::uri;

/// A storage device descriptor as the query returns it, with a serial text at the given offset.
std::vector<std::uint8_t> descriptor(std::uint32_t serialOffset, const char* serial, BOOLEAN removable = FALSE,
                                     STORAGE_BUS_TYPE bus = BusTypeSata) {
    std::vector<std::uint8_t> bytes(64, 0);
    auto* header = reinterpret_cast<STORAGE_DEVICE_DESCRIPTOR*>(bytes.data());
    header->Size = static_cast<DWORD>(bytes.size());
    header->RemovableMedia = removable;
    header->BusType = bus;
    header->SerialNumberOffset = serialOffset;
    if (serial)
        std::memcpy(bytes.data() + serialOffset, serial, std::strlen(serial));
    return bytes;
}

TEST(VolumeSerial, SwappedHexPairsDecodeAndOtherTextsStay) {
    struct {
        const char* reported;
        const char* serial;
    } cases[] = {
        {"3157324a4b4c", "W1J2LK"},
        {"3157324A4B4C", "W1J2LK"},
        {"ABC1234", "ABC1234"},
        {"  XY12  ", "XY12"},
        {"\x01\x02 WD-123 ", "WD-123"},
        {"3132", "21"},
        {"1f20", "1f20"},
        {"", ""},
    };
    for (auto [reported, serial] : cases)
        EXPECT_EQ(printable(serialNumberOfDescriptor(descriptor(40, reported), 64)), serial) << reported;
}

TEST(VolumeSerial, AnOffsetOutsideTheReturnedBytesMeansNoneAndTheTextEndsWithThem) {
    auto bytes = descriptor(40, "SERIALNUMBERTHATRUNSON");
    EXPECT_EQ(printable(serialNumberOfDescriptor(descriptor(0, nullptr), 64)), "");
    EXPECT_EQ(printable(serialNumberOfDescriptor(bytes, 40)), "");
    EXPECT_EQ(printable(serialNumberOfDescriptor(bytes, 4000)), "SERIALNUMBERTHATRUNSON");
    bytes.resize(46);
    EXPECT_EQ(printable(serialNumberOfDescriptor(bytes, 46)), "SERIAL");
    EXPECT_EQ(printable(serialNumberOfDescriptor(bytes, 10)), "");
}

TEST(VolumeRemovable, RemovableMediaOrABusOfComingAndGoingDrives) {
    struct {
        BOOLEAN removable;
        STORAGE_BUS_TYPE bus;
        bool expected;
    } cases[] = {
        {TRUE, BusTypeSata, true},   {FALSE, BusTypeUsb, true},   {FALSE, BusType1394, true},
        {FALSE, BusTypeFibre, true}, {FALSE, BusTypeSd, true},    {FALSE, BusTypeMmc, true},
        {FALSE, BusTypeSata, false}, {FALSE, BusTypeScsi, false}, {FALSE, BusTypeAta, false},
    };
    for (auto [removable, bus, expected] : cases)
        EXPECT_EQ(isRemovableDescriptor(descriptor(0, nullptr, removable, bus)), expected) << int(bus);
}

TEST(VolumeManager, DriveLettersOfEitherCaseAreAcceptedAndOthersRefused) {
    struct {
        const char* path;
        wchar_t letter;
    } cases[] = {{"c:", L'C'}, {"C:\\", L'C'}, {"/d:/x", L'D'}, {"  e:\\ ", L'E'}, {"1:", 0}, {"", 0}, {"\\\\s", 0}};
    for (auto [path, letter] : cases)
        EXPECT_EQ(storageDriveLetter(String(path)), letter) << path;
    CVolumeManager volumes;
    std::vector<std::uint8_t> buffer(512);
    try {
        volumes.getStorageProperties(String("1:"), buffer);
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(printable(error.getMessage()),
                  "Error getting the storage properties for drive letter '1' (Invalid drive letter).");
    }
}

TEST(VolumeManager, TrailingBackslashes) {
    for (auto [path, expected] : {std::pair{"C:", "C:\\"}, {"C:/", "C:\\"}, {"C:\\", "C:\\"}, {"", "\\"}})
        EXPECT_EQ(printable(CVolumeManager::ensureTrailingBackslash(String(path))), expected) << path;
}

TEST(VolumeManager, WithoutTheOptionalFunctionsEachOperationTakesItsFallback) {
    CVolumeManager volumes{VolumeFunctions{}};
    EXPECT_FALSE(volumes.hasVolumeFunctions());
    EXPECT_TRUE(volumes.getVolumeNameForMountPoint(String("C:\\"))->isNull());
    EXPECT_TRUE(volumes.getVolumePathName(String("C:\\x"))->isNull());
    EXPECT_EQ(volumes.listVolumeNames().get(), nullptr);
    EXPECT_EQ(volumes.listMountPaths(String("\\\\?\\Volume{x}\\")).get(), nullptr);
    std::int64_t caller = -1, total = -1;
    volumes.getDiskSpace(String("C:\\"), &caller, &total);
    EXPECT_GE(caller, 0);
    EXPECT_EQ(caller, total);
    P<IEnum> drives = volumes.listLogicalDrives();
    ASSERT_TRUE(drives->hasNext());
}

TEST(Volume, RootsFromIdentifiersAndDrivesOfURIs) {
    EXPECT_EQ(printable(makeFileSystemVolume(String("osfs:C:"))->getRoot()), "C:\\");
    EXPECT_EQ(printable(makeFileSystemVolume(String("osfs:D:/"))->getRoot()), "D:\\");
    EXPECT_EQ(printable(makeFileSystemVolume(String("\\\\srv\\share\\"))->getRoot()), "\\\\srv\\share\\");
    EXPECT_EQ(printable(driveRootOfURI(uri("file:///C:/Windows/System32/x.dll").get(), false)), "C:\\");
    EXPECT_EQ(printable(driveRootOfURI(uri("file:///c:/").get(), false)), "c:\\");
    for (const char* text : {"file://server/share/x", "file:///", "http://host/x", "file:///relative"})
        EXPECT_TRUE(driveRootOfURI(uri(text).get(), false)->isNull()) << text;
    CFileSystemVolume volume(String("C:\\"));
    EXPECT_TRUE(volume.isRemote(uri("file://server/share/x").get()));
    EXPECT_EQ(volume.getDriveType(uri("file://server/share/").get()), DRIVE_UNKNOWN);
    EXPECT_FALSE(volume.isCDROM(uri("file://server/share/").get()));
    EXPECT_FALSE(volume.isRemovable(uri("file://server/share/").get()));
    EXPECT_TRUE(volume.getSerialNumber(uri("file://server/share/").get())->isNull());
    EXPECT_EQ(volume.getDriveType(uri("file:///C:/x").get()), DRIVE_FIXED);
    EXPECT_EQ(printable(volume.getID()).rfind("osfs:", 0), 0u);
}

TEST(DeviceManager, WithoutItsFunctionsEveryQueryComesBackEmpty) {
    CDeviceManager devices(GUID{}, DeviceFunctions{});
    EXPECT_FALSE(devices.isValid());
    SP_DEVINFO_DATA device{};
    EXPECT_FALSE(devices.findVolumeDevice(device, String("\\\\?\\Volume{x}\\")));
    EXPECT_TRUE(devices.getStringProperty(device, SPDRP_CLASS)->isNull());
    EXPECT_EQ(printable(diskDeviceOfVolume(devices, String("\\\\?\\Volume{x}\\"))), "");
}

/// A device tree of two volume interfaces: the second volume lies on disk 200, held by device 300.
struct FakeDeviceTree {
    static inline std::wstring diskClass = L"DiskDrive";
    static inline std::wstring location = L"Port_#0001.Hub_#0002";
    static inline bool destroyed = false;
    static inline const HDEVINFO set = reinterpret_cast<HDEVINFO>(std::intptr_t{0x5e7});

    static std::wstring interfacePath(ULONG_PTR index) { return L"\\\\?\\fake#volume#" + std::to_wstring(index); }

    static HDEVINFO WINAPI getClassDevs(const GUID*, PCWSTR, HWND, DWORD) { return set; }
    static BOOL WINAPI destroy(HDEVINFO) { return destroyed = true; }
    static BOOL WINAPI enumInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD index,
                                      PSP_DEVICE_INTERFACE_DATA data) {
        if (index > 1) {
            ::SetLastError(ERROR_NO_MORE_ITEMS);
            return FALSE;
        }
        data->Reserved = index;
        return TRUE;
    }
    static BOOL WINAPI interfaceDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA data,
                                       PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD, PDWORD needed,
                                       PSP_DEVINFO_DATA device) {
        std::wstring path = interfacePath(data->Reserved);
        if (!detail) {
            *needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                                         (path.size() + 1) * sizeof(wchar_t));
            ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::wcscpy(detail->DevicePath, path.c_str());
        device->DevInst = static_cast<DEVINST>(100 + data->Reserved);
        return TRUE;
    }
    static BOOL WINAPI openDevice(HDEVINFO, PCWSTR id, HWND, DWORD, PSP_DEVINFO_DATA device) {
        device->DevInst = static_cast<DEVINST>(std::wcstoul(id + 2, nullptr, 10));
        return TRUE;
    }
    static BOOL WINAPI property(HDEVINFO, PSP_DEVINFO_DATA device, DWORD which, PDWORD type, PBYTE buffer, DWORD size,
                                PDWORD needed) {
        const std::wstring* text = device->DevInst == 200 && which == SPDRP_CLASS                  ? &diskClass
                                   : device->DevInst == 300 && which == SPDRP_LOCATION_INFORMATION ? &location
                                                                                                   : nullptr;
        if (!text) {
            ::SetLastError(ERROR_INVALID_DATA);
            return FALSE;
        }
        DWORD bytes = static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t));
        *type = REG_SZ;
        if (!buffer || size < bytes) {
            if (needed)
                *needed = bytes;
            ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::memcpy(buffer, text->c_str(), bytes);
        return TRUE;
    }
    static CONFIGRET WINAPI parent(PDEVINST parentInstance, DEVINST instance, ULONG) {
        if (instance != 101 && instance != 200)
            return CR_NO_SUCH_DEVNODE;
        *parentInstance = instance == 101 ? 200 : 300;
        return CR_SUCCESS;
    }
    static CONFIGRET WINAPI idSize(PULONG length, DEVINST instance, ULONG) {
        *length = static_cast<ULONG>(idOf(instance).size());
        return CR_SUCCESS;
    }
    static CONFIGRET WINAPI id(DEVINST instance, PWSTR buffer, ULONG length, ULONG) {
        std::wstring text = idOf(instance);
        if (length <= text.size())
            return CR_BUFFER_SMALL;
        std::wcscpy(buffer, text.c_str());
        return CR_SUCCESS;
    }
    static CONFIGRET WINAPI none(PDEVINST, DEVINST, ULONG) { return CR_NO_SUCH_DEVNODE; }
    static std::wstring idOf(DEVINST instance) { return L"ID" + std::to_wstring(instance); }

    static BOOL WINAPI volumeName(LPCWSTR path, LPWSTR name, DWORD length) {
        std::wstring answer =
            std::wstring(path) == interfacePath(1) + L"\\" ? L"\\\\?\\Volume{b}\\" : L"\\\\?\\Volume{a}\\";
        if (length <= answer.size())
            return FALSE;
        std::wcscpy(name, answer.c_str());
        return TRUE;
    }

    static DeviceFunctions functions() {
        return {getClassDevs, destroy, enumInterfaces, interfaceDetail, openDevice, property, parent, idSize, id,
                none,         none};
    }
    static VolumeFunctions volumes() {
        VolumeFunctions functions;
        functions.getVolumeNameForVolumeMountPoint = volumeName;
        return functions;
    }
};

TEST(DeviceManager, TheHardwareBehindAVolumeIsTheLocationOfTheDiskHolder) {
    struct {
        const wchar_t* volume;
        const wchar_t* diskClass;
        const wchar_t* location;
        const char* expected;
    } cases[] = {
        {L"\\\\?\\Volume{b}\\", L"DiskDrive", L"Port_#0001.Hub_#0002", "Port_#0001.Hub_#0002"},
        {L"\\\\?\\Volume{b}\\", L"diskdrive", L"Bus 1", "Bus 1"},
        {L"\\\\?\\Volume{b}\\", L"CDROM", L"Port_#0001.Hub_#0002", ""},
        {L"\\\\?\\Volume{b}\\", L"DiskDrive", L"abc", ""},
        {L"\\\\?\\Volume{a}\\", L"DiskDrive", L"Port_#0001.Hub_#0002", ""},
        {L"\\\\?\\Volume{c}\\", L"DiskDrive", L"Port_#0001.Hub_#0002", ""},
    };
    for (auto [volume, diskClass, location, expected] : cases) {
        FakeDeviceTree::diskClass = diskClass;
        FakeDeviceTree::location = location;
        FakeDeviceTree::destroyed = false;
        {
            CDeviceManager devices(GUID{}, FakeDeviceTree::functions(), FakeDeviceTree::volumes());
            ASSERT_TRUE(devices.isValid());
            EXPECT_EQ(printable(diskDeviceOfVolume(devices, fromWChar(volume))), expected)
                << printable(fromWChar(volume)) << " " << printable(fromWChar(diskClass));
        }
        EXPECT_TRUE(FakeDeviceTree::destroyed);
    }
}

} // namespace
} // namespace tavo::win32
