#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "win32/filesystem/CVolumeManager.h"
#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

namespace tavo {
class CMemoryBlock;
}

namespace tavo::win32 {

/// The device-tree functions of setupapi and cfgmgr32; a null entry is a missing function.
struct DeviceFunctions {
    HDEVINFO(WINAPI* getClassDevs)(const GUID*, PCWSTR, HWND, DWORD) = nullptr;
    BOOL(WINAPI* destroyDeviceInfoList)(HDEVINFO) = nullptr;
    BOOL(WINAPI* enumDeviceInterfaces)
    (HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD, PSP_DEVICE_INTERFACE_DATA) = nullptr;
    BOOL(WINAPI* getDeviceInterfaceDetail)
    (HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_W, DWORD, PDWORD,
     PSP_DEVINFO_DATA) = nullptr;
    BOOL(WINAPI* openDeviceInfo)(HDEVINFO, PCWSTR, HWND, DWORD, PSP_DEVINFO_DATA) = nullptr;
    BOOL(WINAPI* getDeviceRegistryProperty)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD, PDWORD) = nullptr;
    CONFIGRET(WINAPI* getParent)(PDEVINST, DEVINST, ULONG) = nullptr;
    CONFIGRET(WINAPI* getDeviceIdSize)(PULONG, DEVINST, ULONG) = nullptr;
    CONFIGRET(WINAPI* getDeviceId)(DEVINST, PWSTR, ULONG, ULONG) = nullptr;
    CONFIGRET(WINAPI* getChild)(PDEVINST, DEVINST, ULONG) = nullptr;
    CONFIGRET(WINAPI* getSibling)(PDEVINST, DEVINST, ULONG) = nullptr;

    /// The functions of the two libraries, which stay loaded.
    static DeviceFunctions lookUp();
    bool complete() const;
};

/// The present devices of one interface class and the walk from a volume to the hardware behind it.
/// It never throws: what cannot be found answers false or the null string.
class CDeviceManager : public CObject {
public:
    explicit CDeviceManager(const GUID& interfaceClass);
    /// The volume functions name the volumes behind interface paths.
    CDeviceManager(const GUID& interfaceClass, const DeviceFunctions& functions,
                   const VolumeFunctions& volumeFunctions = VolumeFunctions::lookUp());
    ~CDeviceManager() override;
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    /// The device whose interface path names the volume GUID path.
    bool findVolumeDevice(SP_DEVINFO_DATA& device, const String& volumeName);
    /// The interface's device path (null on failure) and its device.
    String getInterfacePath(SP_DEVICE_INTERFACE_DATA& interfaceData, SP_DEVINFO_DATA& device);
    bool openDeviceInstance(SP_DEVINFO_DATA& device, DEVINST instance);
    bool getParent(SP_DEVINFO_DATA& parent, const SP_DEVINFO_DATA& device);
    bool getRegistryProperty(CMemoryBlock& block, DWORD& type, SP_DEVINFO_DATA& device, DWORD property);
    /// The property when it is text (REG_SZ); otherwise the null string.
    String getStringProperty(SP_DEVINFO_DATA& device, DWORD property);
    bool isValid() const { return set_ != INVALID_HANDLE_VALUE; }

private:
    GUID interfaceClass_;
    DeviceFunctions functions_;
    VolumeFunctions volumeFunctions_;
    HDEVINFO set_ = INVALID_HANDLE_VALUE;
};

/// The location text of the hardware that holds the volume's disk; empty when it cannot be found.
String diskDeviceOfVolume(CDeviceManager& devices, const String& volumeName);

} // namespace tavo::win32
