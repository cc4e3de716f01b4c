// Winsock comes before windows.h, which the other headers bring in.
#include <winsock2.h>

#include <iphlpapi.h>

#include "core/errors/CException.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "core/text/IString.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "data/stores/IValueStore.h"
#include "win32/info/CMacAddress.h"
#include "win32/info/CNetworkAdapterInformation.h"
#include "win32/system/SystemQueries.h"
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

const char* const networkAdapterClassURI =
    "registry:HKEY_LOCAL_MACHINE/SYSTEM/CurrentControlSet/Control/Class/{4D36E972-E325-11CE-BFC1-08002BE10318}";

AdapterClassFacts adapterClassFacts(std::int32_t characteristics, bool hasBusType, const String& busTypeText) {
    AdapterClassFacts facts;
    facts.isPhysical = (static_cast<std::uint32_t>(characteristics) & physicalCharacteristic) != 0;
    facts.busType = 0;
    if (hasBusType) {
        try {
            facts.busType = CInt::parse(busTypeText, 10);
        } catch (const CException&) {
            facts.busType = -1;
        }
    }
    return facts;
}

AdapterClassFacts readAdapterClassFacts(IValueStore& classStore, const String& adapterName) {
    try {
        P<IConstEnum> names = classStore.getSubStoreNames();
        while (names->hasNext()) {
            const String name(dynamic_cast<IString*>(const_cast<IBase*>(names->nextConst().get())));
            P<IValueStore> adapter = classStore.openSubStore(name, StoreFlag::Read);
            if (!adapter)
                continue;
            if (!adapter->getString(String("NetCfgInstanceId"), String())->equalsIgnoreCase(*adapterName))
                continue;
            return adapterClassFacts(adapter->getInt(String("Characteristics"), -1),
                                     adapter->hasValue(String("BusType")),
                                     adapter->getString(String("BusType"), String("-1")));
        }
    } catch (const CException&) {
        // The registry cannot be read: the adapter stays unknown.
    }
    return AdapterClassFacts{};
}

AdapterClassFacts systemAdapterClassFacts(const char* adapterName) {
    try {
        CURI uri{String(networkAdapterClassURI)};
        if (P<IValueStore> classStore = getValueStoreManager()->create(&uri, StoreFlag::Read))
            return readAdapterClassFacts(*classStore, fromCP(adapterName));
    } catch (const CException&) {
        // No store: the adapter stays unknown.
    }
    return AdapterClassFacts{};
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
