// Winsock comes before windows.h, which the other headers bring in.
#include <winsock2.h>

#include <iphlpapi.h>

#include "core/errors/CException.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "data/collections/IArray.h"
#include "win32/info/CDisplayInformation.h"
#include "win32/info/CMacAddress.h"
#include "win32/info/CNetworkAdapterInformation.h"
#include "win32/info/CProcessorInformation.h"
#include "win32/registry/CRegistryValueStore.h"
#include "win32/system/SystemQueries.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tavo::win32 {
namespace {

std::string text(const String& value) {
    return toUTF8(value).narrowData();
}

TEST(MacAddress, ReadsSeparatedAndCompactTexts) {
    for (const char* form : {"00:1a:2B:3c:4D:5e", "00-1A-2B-3C-4D-5E", "001A2B3C4D5E"})
        EXPECT_EQ(text(CMacAddress(String(form)).toString()), "00-1A-2B-3C-4D-5E") << form;
    const std::uint8_t zero[8] = {};
    EXPECT_EQ(text(CMacAddress(zero).toString()), "00-00-00-00-00-00");
}

TEST(MacAddress, TextsOfAnotherFormRaiseTheParseError) {
    for (const char* form : {"001A2B3C4D5E6F7A", "00.1A.2B.3C.4D.5E", "0-01A-2B-3C-4D-5E", "00-1A-2B-3C-4D-5G", ""}) {
        try {
            CMacAddress address{String(form)};
            ADD_FAILURE() << "no error for " << form;
        } catch (const CException& error) {
            EXPECT_EQ(text(error.getMessage()), std::string("Could not parse mac address '") + form + "'");
        }
    }
}

/// Answers the leaves it was given and fails the test for any other.
std::map<std::pair<std::uint32_t, std::uint32_t>, CpuidRegisters> fakeLeaves;
CpuidRegisters fakeCpuid(std::uint32_t leaf, std::uint32_t subLeaf) {
    auto found = fakeLeaves.find({leaf, subLeaf});
    if (found == fakeLeaves.end()) {
        ADD_FAILURE() << "leaf " << std::hex << leaf << " sub-leaf " << subLeaf << " asked";
        return {};
    }
    return found->second;
}

CpuidRegisters textRegisters(const char* sixteen) {
    CpuidRegisters r;
    std::memcpy(&r, sixteen, 16);
    return r;
}

TEST(ProcessorInformation, ReadsOnlyTheLeavesTheProcessorNames) {
    CpuidRegisters vendor{4, 0, 0, 0};
    std::memcpy(&vendor.ebx, "Genu", 4);
    std::memcpy(&vendor.edx, "ineI", 4);
    std::memcpy(&vendor.ecx, "ntel", 4);
    fakeLeaves = {{{0, 0}, vendor},
                  {{1, 0}, {0x0FF3A6B5, 0x42, 0, 0}},
                  // 63 in the top six bits: an arithmetic shift would give a negative count.
                  {{4, 0}, {0xFC000121, 0, 0, 0}},
                  {{0x80000000, 0}, {0x80000006, 0, 0, 0}},
                  {{0x80000002, 0}, textRegisters("   Test CPU @ 3G")},
                  {{0x80000003, 0}, textRegisters("Hz  \0\0\0\0\0\0\0\0\0\0\0\0")},
                  {{0x80000004, 0}, {}},
                  {{0x80000006, 0}, {0, 0, 0x02006140, 0}}};
    CProcessorInformation processor(fakeCpuid, 6);
    EXPECT_EQ(text(processor.getVendor()), "GenuineIntel");
    EXPECT_EQ(text(processor.getBrand()), "Test CPU @ 3GHz");
    EXPECT_EQ(processor.getStepping(), 5);
    EXPECT_EQ(processor.getModel(), 0xB);
    EXPECT_EQ(processor.getFamily(), 6);
    EXPECT_EQ(processor.getProcessorType(), 2);
    EXPECT_EQ(processor.getExtendedModel(), 3);
    EXPECT_EQ(processor.getExtendedFamily(), 0xFF);
    EXPECT_EQ(processor.getBrandIndex(), 0x42);
    EXPECT_EQ(processor.getL2CacheLineSize(), 0x40);
    EXPECT_EQ(processor.getL2CacheAssociativity(), 6);
    EXPECT_EQ(processor.getL2CacheSizeKB(), 0x200);
    EXPECT_EQ(processor.getCoresPerPackage(), 64);
    EXPECT_EQ(processor.getProcessorCount(), 6);

    // Without leaf 4 and the brand leaves nothing further is asked.
    fakeLeaves = {{{0, 0}, {1, 0, 0, 0}}, {{1, 0}, {}}, {{0x80000000, 0}, {0x80000001, 0, 0, 0}}};
    CProcessorInformation old(fakeCpuid, 1);
    EXPECT_EQ(old.getCoresPerPackage(), 0);
    EXPECT_TRUE(old.getBrand()->isEmpty());
}

TEST(ProcessorInformation, TheRealProcessorHasAVendorAndACount) {
    CProcessorInformation processor;
    EXPECT_EQ(processor.getVendor()->length(), 12);
    EXPECT_GT(processor.getProcessorCount(), 0);
}

TEST(DisplayInformation, SettingsCopyTheModeRecordAndOnlyDesktopDevicesCount) {
    DEVMODEW mode{};
    mode.dmPelsWidth = 1920;
    mode.dmPelsHeight = 1080;
    mode.dmDisplayFrequency = 60;
    mode.dmBitsPerPel = 32;
    mode.dmPosition = {-1920, 10};
    mode.dmLogPixels = 96;
    CDisplaySetting setting(mode);
    EXPECT_EQ(
        (std::vector<int>{setting.getWidth(), setting.getHeight(), setting.getFrequency(), setting.getBitsPerPixel(),
                          setting.getPositionX(), setting.getPositionY(), setting.getLogPixels()}),
        (std::vector<int>{1920, 1080, 60, 32, -1920, 10, 96}));
    DISPLAY_DEVICEW device{};
    device.StateFlags = DISPLAY_DEVICE_PRIMARY_DEVICE;
    EXPECT_FALSE(isAttachedToDesktop(device));
    device.StateFlags |= DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    EXPECT_TRUE(isAttachedToDesktop(device));
}

TEST(NetworkAdapter, ClassKeyValuesGiveThePhysicalFlagAndBusType) {
    struct Case {
        std::int32_t characteristics;
        bool hasBusType;
        const char* busType;
        bool physical;
        int bus;
    };
    for (const Case& c : {Case{-1, false, nullptr, true, 0}, Case{0x84, true, "5", true, 5},
                          Case{0x1, true, "PCI", false, -1}, Case{0x4, true, "", true, -1}}) {
        const AdapterClassFacts facts = adapterClassFacts(c.characteristics, c.hasBusType, String(c.busType));
        EXPECT_EQ(facts.isPhysical, c.physical);
        EXPECT_EQ(facts.busType, c.bus);
    }
    EXPECT_FALSE(AdapterClassFacts{}.isPhysical);
    EXPECT_EQ(AdapterClassFacts{}.busType, -1);
}

/// A key under the current user's software branch of the throwaway prefix, removed again.
class SeededKey {
public:
    SeededKey() { ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr); }
    ~SeededKey() {
        ::RegCloseKey(key_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, path);
    }
    SeededKey(const SeededKey&) = delete;
    SeededKey& operator=(const SeededKey&) = delete;
    HKEY get() const { return key_; }
    void addAdapter(const wchar_t* sub, const wchar_t* instance, const DWORD* characteristics, const wchar_t* busType) {
        HKEY adapter = nullptr;
        ::RegCreateKeyExW(key_, sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &adapter, nullptr);
        ::RegSetValueExW(adapter, L"NetCfgInstanceId", 0, REG_SZ, reinterpret_cast<const BYTE*>(instance),
                         static_cast<DWORD>((wcslen(instance) + 1) * sizeof(wchar_t)));
        if (characteristics)
            ::RegSetValueExW(adapter, L"Characteristics", 0, REG_DWORD, reinterpret_cast<const BYTE*>(characteristics),
                             sizeof(DWORD));
        if (busType)
            ::RegSetValueExW(adapter, L"BusType", 0, REG_SZ, reinterpret_cast<const BYTE*>(busType),
                             static_cast<DWORD>((wcslen(busType) + 1) * sizeof(wchar_t)));
        ::RegCloseKey(adapter);
    }

private:
    static constexpr const wchar_t* path = L"Software\\RollcastTests\\AdapterClass";
    HKEY key_ = nullptr;
};

TEST(NetworkAdapter, TheClassKeyIsSearchedForTheAdapterIgnoringCase) {
    SeededKey classKey;
    const DWORD virtualOnly = 0x1;
    const DWORD physical = 0x84;
    classKey.addAdapter(L"0000", L"{AAAA}", &virtualOnly, L"1");
    classKey.addAdapter(L"0001", L"{BBBB}", &physical, L"5");
    classKey.addAdapter(L"0002", L"{CCCC}", nullptr, nullptr);
    CRegistryValueStore store(HKEY_CURRENT_USER, String("Software\\RollcastTests\\AdapterClass"), StoreFlag::Read);
    const AdapterClassFacts second = readAdapterClassFacts(store, String("{bbbb}"));
    EXPECT_TRUE(second.isPhysical);
    EXPECT_EQ(second.busType, 5);
    const AdapterClassFacts third = readAdapterClassFacts(store, String("{CCCC}"));
    EXPECT_TRUE(third.isPhysical);
    EXPECT_EQ(third.busType, 0);
    const AdapterClassFacts missing = readAdapterClassFacts(store, String("{DDDD}"));
    EXPECT_FALSE(missing.isPhysical);
    EXPECT_EQ(missing.busType, -1);
}

IP_ADAPTER_ADDRESSES adapterEntry(DWORD type, char* name, wchar_t* description, wchar_t* friendly) {
    IP_ADAPTER_ADDRESSES entry{};
    entry.IfType = type;
    entry.AdapterName = name;
    entry.Description = description;
    entry.FriendlyName = friendly;
    entry.DnsSuffix = const_cast<wchar_t*>(L"lan");
    return entry;
}

TEST(NetworkAdapter, TheListKeepsEthernetAndWirelessAdaptersInOrder) {
    char first[] = "{1}", loop[] = "{2}", air[] = "{3}";
    wchar_t empty[] = L"", card[] = L"Test Card", wifi[] = L"Wi-Fi";
    IP_ADAPTER_ADDRESSES entries[] = {adapterEntry(IF_TYPE_ETHERNET_CSMACD, first, empty, card),
                                      adapterEntry(IF_TYPE_SOFTWARE_LOOPBACK, loop, card, card),
                                      adapterEntry(IF_TYPE_IEEE80211, air, wifi, empty)};
    entries[0].Next = &entries[1];
    entries[1].Next = &entries[2];
    entries[0].Flags = IP_ADAPTER_DHCP_ENABLED;
    entries[2].PhysicalAddressLength = 6;
    const BYTE mac[8] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0, 0};
    std::memcpy(entries[2].PhysicalAddress, mac, sizeof mac);

    P<IArray> adapters = listNetworkAdapters(entries, [](const IP_ADAPTER_ADDRESSES& entry) {
        return AdapterClassFacts{entry.IfType == 6, 3};
    });
    ASSERT_EQ(adapters->getCount(), 2);
    auto* wired = dynamic_cast<CNetworkAdapterInformation*>(adapters->get(0));
    auto* wireless = dynamic_cast<CNetworkAdapterInformation*>(adapters->get(1));
    EXPECT_EQ(text(wired->getDescription()), "{1}");
    EXPECT_EQ(text(wired->getFriendlyName()), "Test Card");
    EXPECT_EQ(text(wired->getDnsSuffix()), "lan");
    EXPECT_TRUE(wired->isDhcpEnabled());
    EXPECT_EQ(text(wired->getMacAddress()->toString()), "00-00-00-00-00-00");
    EXPECT_TRUE(wired->isPhysical());
    EXPECT_EQ(text(wireless->getDescription()), "Wi-Fi");
    EXPECT_EQ(text(wireless->getFriendlyName()), "{3}");
    EXPECT_FALSE(wireless->isDhcpEnabled());
    EXPECT_EQ(text(wireless->getMacAddress()->toString()), "00-1A-2B-3C-4D-5E");
    EXPECT_TRUE(wireless->isVirtual());
}

TEST(NetworkAdapter, PhysicalAdaptersOrderFirstThenByBusType) {
    char name[] = "{x}";
    wchar_t label[] = L"x";
    const IP_ADAPTER_ADDRESSES entry = adapterEntry(IF_TYPE_ETHERNET_CSMACD, name, label, label);
    auto physicalPci = makeP<CNetworkAdapterInformation>(entry, AdapterClassFacts{true, 1});
    auto physicalUsb = makeP<CNetworkAdapterInformation>(entry, AdapterClassFacts{true, 5});
    auto virtualOne = makeP<CNetworkAdapterInformation>(entry, AdapterClassFacts{false, 1});
    const std::uint8_t zero[8] = {};
    auto stranger = makeP<CMacAddress>(zero);
    for (auto [a, b, order] : {std::tuple{physicalPci.get(), physicalUsb.get(), 1},
                               {physicalUsb.get(), physicalPci.get(), -1},
                               {physicalPci.get(), physicalPci.get(), 0},
                               {physicalPci.get(), virtualOne.get(), 1},
                               {virtualOne.get(), physicalPci.get(), -1}})
        EXPECT_EQ(a->compareTo(b), order);
    EXPECT_EQ(physicalPci->compareTo(stranger.get()), 1);
}

TEST(SystemQueries, FolderKindsMapToTheirSpecialFolders) {
    for (auto [kind, known, user] : {std::tuple{0, CSIDL_PERSONAL, CSIDL_PERSONAL},
                                     {3, CSIDL_MYPICTURES, CSIDL_MYPICTURES},
                                     {9, CSIDL_PROFILE, CSIDL_PROFILE},
                                     {10, CSIDL_NETWORK, CSIDL_PERSONAL},
                                     {11, CSIDL_DRIVES, CSIDL_PERSONAL},
                                     {12, CSIDL_PERSONAL, CSIDL_PERSONAL},
                                     {-1, CSIDL_PERSONAL, CSIDL_PERSONAL}}) {
        EXPECT_EQ(knownFolderCsidl(kind), known) << kind;
        EXPECT_EQ(userFolderCsidl(kind), user) << kind;
    }
}

TEST(SystemQueries, TouchNeedsAReadyDigitizerWithTouchOrSeveralInputs) {
    for (auto [xp, digitizer, touch] : {std::tuple{false, NID_READY | NID_INTEGRATED_TOUCH, true},
                                        {false, NID_READY | NID_MULTI_INPUT, true},
                                        {false, NID_INTEGRATED_TOUCH | NID_MULTI_INPUT, false},
                                        {false, NID_READY | NID_EXTERNAL_PEN, false},
                                        {true, NID_READY | NID_INTEGRATED_TOUCH, false}})
        EXPECT_EQ(hasTouchDigitizer(xp, digitizer), touch) << digitizer;
}

TEST(SystemQueries, LibraryVersionsCompareMajorThenMinor) {
    EXPECT_EQ(shellLibraryVersion(6, 10), 0x6000Au);
    EXPECT_TRUE(isLibraryVersionAtLeast(shellLibraryVersion(6, 10), 6, 0));
    EXPECT_FALSE(isLibraryVersionAtLeast(shellLibraryVersion(5, 82), 6, 0));
    EXPECT_TRUE(isLibraryVersionAtLeast(shellLibraryVersion(5, 82), 5, 82));
}

TEST(SystemQueries, OnlyTheRecycleBinsClassIdentifiesIt) {
    SHDESCRIPTIONID description{};
    description.dwDescriptionId = SHDID_ROOT_REGITEM;
    EXPECT_FALSE(isRecycleBinDescription(description));
    description.clsid = CLSID_RecycleBin;
    EXPECT_TRUE(isRecycleBinDescription(description));
}

} // namespace
} // namespace tavo::win32
