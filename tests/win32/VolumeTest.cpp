#include "core/errors/CException.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "tests/support/PrintableText.h"
#include "win32/filesystem/CDeviceManager.h"
#include "win32/filesystem/CFileSystemVolume.h"
#include "win32/filesystem/CVolumeManager.h"
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>
#include <winioctl.h>

namespace tavo::win32 {
namespace {

using tests::printable;

P<IURI> uri(const char* text) {
    return makeP<CURI>(String(text));
}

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

} // namespace
} // namespace tavo::win32
