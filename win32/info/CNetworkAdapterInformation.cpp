// Winsock comes before windows.h, which the other headers bring in.
#include <winsock2.h>

#include <iphlpapi.h>

#include "core/errors/CException.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "win32/info/CMacAddress.h"
#include "win32/info/CNetworkAdapterInformation.h"
#include "win32/info/RegistryReading.h"
#include "win32/info/SystemQueries.h"
#include <cstring>

namespace tavo::win32 {

namespace {

constexpr std::uint32_t physicalCharacteristic = 0x4;
constexpr DWORD ethernetType = IF_TYPE_ETHERNET_CSMACD;
constexpr DWORD wirelessType = IF_TYPE_IEEE80211;

String wideOrName(const wchar_t* text, const char* adapterName) {
    if (text && text[0])
        return fromWChar(text);
    return fromCP(adapterName);
}

} // namespace

const wchar_t* const networkAdapterClassKey =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

AdapterClassFacts adapterClassFacts(std::optional<std::uint32_t> characteristics, bool hasBusType,
                                    const String& busTypeText) {
    AdapterClassFacts facts;
    facts.isPhysical = (characteristics.value_or(0xFFFFFFFFu) & physicalCharacteristic) != 0;
    facts.busType = 0;
    if (hasBusType) {
        try {
            facts.busType = CInt::parse(busTypeText->isNull() ? String("-1") : busTypeText, 10);
        } catch (const CException&) {
            facts.busType = -1;
        }
    }
    return facts;
}

AdapterClassFacts readAdapterClassFacts(HKEY classKey, const String& adapterName) {
    for (const String& name : registrySubKeyNames(classKey)) {
        RegistryKey adapter = openRegistryKey(classKey, name);
        if (!adapter)
            continue;
        const String instance = readRegistryText(adapter.get(), String("NetCfgInstanceId"));
        if (instance->isNull() || !instance->equalsIgnoreCase(*adapterName))
            continue;
        DWORD type = 0;
        const bool hasBusType =
            ::RegQueryValueExW(adapter.get(), L"BusType", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS;
        return adapterClassFacts(readRegistryNumber(adapter.get(), String("Characteristics")), hasBusType,
                                 readRegistryText(adapter.get(), String("BusType")));
    }
    return AdapterClassFacts{};
}

AdapterClassFacts systemAdapterClassFacts(const char* adapterName) {
    RegistryKey classKey = openRegistryKey(HKEY_LOCAL_MACHINE, String(networkAdapterClassKey));
    return classKey ? readAdapterClassFacts(classKey.get(), fromCP(adapterName)) : AdapterClassFacts{};
}

CNetworkAdapterInformation::CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES& entry)
    : CNetworkAdapterInformation(entry, systemAdapterClassFacts(entry.AdapterName)) {}

CNetworkAdapterInformation::CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES& entry,
                                                       const AdapterClassFacts& facts)
    : description_(wideOrName(entry.Description, entry.AdapterName)),
      friendlyName_(wideOrName(entry.FriendlyName, entry.AdapterName)),
      dnsSuffix_(entry.DnsSuffix ? fromWChar(entry.DnsSuffix) : String()), busType_(facts.busType),
      isPhysical_(facts.isPhysical), dhcpEnabled_((entry.Flags & IP_ADAPTER_DHCP_ENABLED) != 0) {
    if (entry.PhysicalAddressLength != 0) {
        std::uint8_t bytes[8];
        std::memcpy(bytes, entry.PhysicalAddress, sizeof bytes);
        macAddress_ = makeP<CMacAddress>(bytes);
    } else {
        macAddress_ = makeP<CMacAddress>(String("00-00-00-00-00-00"));
    }
}

std::int32_t CNetworkAdapterInformation::compareTo(const IBase* other) const {
    const auto* adapter = interfaceCast<IWin32NetworkAdapterInformation>(other);
    if (!adapter)
        return 1;
    if (adapter->isPhysical() != isPhysical_)
        return isPhysical_ ? 1 : -1;
    if (adapter->getBusType() == busType_)
        return 0;
    return busType_ < adapter->getBusType() ? 1 : -1;
}

bool isListedAdapterType(DWORD interfaceType) {
    return interfaceType == ethernetType || interfaceType == wirelessType;
}

} // namespace tavo::win32
