#pragma once
#include "core/object/IBase.h"
#include "core/object/IComparable.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>

// What the platform layer tells of the machine: the processor, the displays and their modes, and
// the network adapters.

namespace tavo {

class IArray;
class CMacAddress;

class IProcessorInformation : public virtual IBase {
public:
    virtual String getVendor() const = 0;
    virtual String getBrand() const = 0;
    virtual std::int32_t getStepping() const = 0;
    virtual std::int32_t getModel() const = 0;
    virtual std::int32_t getFamily() const = 0;
    virtual std::int32_t getProcessorType() const = 0;
    virtual std::int32_t getExtendedModel() const = 0;
    virtual std::int32_t getExtendedFamily() const = 0;
    virtual std::int32_t getBrandIndex() const = 0;
    virtual std::int32_t getL2CacheLineSize() const = 0;
    virtual std::int32_t getL2CacheAssociativity() const = 0;
    virtual std::int32_t getL2CacheSizeKB() const = 0;
    virtual std::int32_t getProcessorCount() const = 0;
    virtual std::int32_t getCoresPerPackage() const = 0;
};

/// One display mode.
class IDisplaySetting : public virtual IBase {
public:
    virtual std::int32_t getWidth() const = 0;
    virtual std::int32_t getHeight() const = 0;
    virtual std::int32_t getFrequency() const = 0;
    virtual std::int32_t getBitsPerPixel() const = 0;
    virtual std::int32_t getPositionX() const = 0;
    virtual std::int32_t getPositionY() const = 0;
    virtual std::int32_t getLogPixels() const = 0;
};

class IDisplayInformation : public virtual IBase {
public:
    virtual String getName() const = 0;
    virtual P<IDisplaySetting> getCurrentSetting() const = 0;
    /// Every mode the display offers, as IDisplaySetting objects.
    virtual P<IArray> getSettings() const = 0;
};

class INetworkAdapterInformation : public virtual IBase {
public:
    virtual String getDescription() const = 0;
    virtual String getFriendlyName() const = 0;
    virtual String getDnsSuffix() const = 0;
    virtual P<CMacAddress> getMacAddress() const = 0;
    virtual bool isDhcpEnabled() const = 0;
};

namespace win32 {

/// Adapters order physical ones first and, among equals, by bus type.
class IWin32NetworkAdapterInformation : public virtual INetworkAdapterInformation, public virtual IComparable {
public:
    virtual bool isPhysical() const = 0;
    virtual bool isVirtual() const = 0;
    /// The bus type from the adapter's class key; -1 when it is not known.
    virtual std::int32_t getBusType() const = 0;
};

} // namespace win32

} // namespace tavo
