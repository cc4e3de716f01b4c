#pragma once
#include "core/object/CObject.h"
#include "win32/info/CMacAddress.h"
#include "win32/info/ISystemInformation.h"
#include <cstdint>
#include <windows.h>

/// One entry of the system's adapter list (IP_ADAPTER_ADDRESSES), whose header needs Winsock
/// before windows.h; the sources that read it include both in that order.
struct _IP_ADAPTER_ADDRESSES_LH;

namespace tavo {
class IValueStore;
}

namespace tavo::win32 {

using AdapterEntry = ::_IP_ADAPTER_ADDRESSES_LH;

/// What the network class key tells of one adapter: unknown adapters count as virtual with the
/// bus type -1.
struct AdapterClassFacts {
    bool isPhysical = false;
    std::int32_t busType = -1;
};

/// The class key's facts from an adapter's own sub-key values: a missing "Characteristics" (-1)
/// counts as physical, a missing "BusType" as 0, one that is no number as -1.
AdapterClassFacts adapterClassFacts(std::int32_t characteristics, bool hasBusType, const String& busTypeText);
/// Searches the sub-stores of the class key's store for the one whose "NetCfgInstanceId" names the
/// adapter; a failing store ends the search.
AdapterClassFacts readAdapterClassFacts(IValueStore& classStore, const String& adapterName);
/// The store of the network adapter class key.
extern const char* const networkAdapterClassURI;

/// One Ethernet or wireless adapter of the system's list, with the facts of its class key read once.
class CNetworkAdapterInformation : public CObject, public virtual IWin32NetworkAdapterInformation {
public:
    explicit CNetworkAdapterInformation(const AdapterEntry& entry);
    CNetworkAdapterInformation(const AdapterEntry& entry, const AdapterClassFacts& facts);

    String getDescription() const override { return description_; }
    String getFriendlyName() const override { return friendlyName_; }
    String getDnsSuffix() const override { return dnsSuffix_; }
    P<CMacAddress> getMacAddress() const override { return macAddress_; }
    bool isDhcpEnabled() const override { return dhcpEnabled_; }
    bool isPhysical() const override { return isPhysical_; }
    bool isVirtual() const override { return !isPhysical_; }
    std::int32_t getBusType() const override { return busType_; }
    /// Physical adapters order first (1 against a virtual one, -1 the other way); between equals the
    /// lower bus type gives 1. Anything that is no adapter gives 1.
    std::int32_t compareTo(const IBase* other) const override;

private:
    String description_;
    String friendlyName_;
    String dnsSuffix_;
    std::int32_t busType_ = -1;
    bool isPhysical_ = false;
    bool dhcpEnabled_ = false;
    P<CMacAddress> macAddress_;
};

/// Whether the system facade lists adapters of this interface type (Ethernet and IEEE 802.11).
bool isListedAdapterType(DWORD interfaceType);

} // namespace tavo::win32
