#include "win32/filesystem/CDeviceManager.h"
#include "core/memory/CMemoryBlock.h"
#include "core/text/StringConversions.h"
#include "win32/system/FunctionLookup.h"
#include <cstddef>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr DWORD presentInterfaces = DIGCF_PRESENT | DIGCF_DEVICEINTERFACE;
constexpr std::int32_t shortestLocationText = 4;
constexpr const char diskDriveClass[] = "DiskDrive";

SP_DEVINFO_DATA emptyDeviceRecord() {
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    return device;
}

} // namespace

DeviceFunctions DeviceFunctions::lookUp() {
    DeviceFunctions functions;
    // The libraries stay loaded: the records that hold their functions outlive this call.
    HMODULE setup = ::LoadLibraryA("setupapi.dll");
    HMODULE configuration = ::LoadLibraryA("cfgmgr32.dll");
    lookUpFunction(setup, "SetupDiGetClassDevsW", functions.getClassDevs);
    lookUpFunction(setup, "SetupDiDestroyDeviceInfoList", functions.destroyDeviceInfoList);
    lookUpFunction(setup, "SetupDiEnumDeviceInterfaces", functions.enumDeviceInterfaces);
    lookUpFunction(setup, "SetupDiGetDeviceInterfaceDetailW", functions.getDeviceInterfaceDetail);
    lookUpFunction(setup, "SetupDiOpenDeviceInfoW", functions.openDeviceInfo);
    lookUpFunction(setup, "SetupDiGetDeviceRegistryPropertyW", functions.getDeviceRegistryProperty);
    lookUpFunction(configuration, "CM_Get_Parent", functions.getParent);
    lookUpFunction(configuration, "CM_Get_Device_ID_Size", functions.getDeviceIdSize);
    lookUpFunction(configuration, "CM_Get_Device_IDW", functions.getDeviceId);
    lookUpFunction(configuration, "CM_Get_Child", functions.getChild);
    lookUpFunction(configuration, "CM_Get_Sibling", functions.getSibling);
    return functions;
}

bool DeviceFunctions::complete() const {
    return getClassDevs && destroyDeviceInfoList && enumDeviceInterfaces && getDeviceInterfaceDetail &&
           openDeviceInfo && getDeviceRegistryProperty && getParent && getDeviceIdSize && getDeviceId && getChild &&
           getSibling;
}

CDeviceManager::CDeviceManager(const GUID& interfaceClass)
    : CDeviceManager(interfaceClass, DeviceFunctions::lookUp()) {}

CDeviceManager::CDeviceManager(const GUID& interfaceClass, const DeviceFunctions& functions,
                               const VolumeFunctions& volumeFunctions)
    : interfaceClass_(interfaceClass), functions_(functions), volumeFunctions_(volumeFunctions) {
    if (functions_.complete())
        set_ = functions_.getClassDevs(&interfaceClass_, nullptr, nullptr, presentInterfaces);
}

CDeviceManager::~CDeviceManager() {
    if (isValid())
        functions_.destroyDeviceInfoList(set_);
}

bool CDeviceManager::findVolumeDevice(SP_DEVINFO_DATA& device, const String& volumeName) {
    if (!isValid())
        return false;
    CVolumeManager volumes(volumeFunctions_);
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA interfaceData{};
        interfaceData.cbSize = sizeof(interfaceData);
        if (!functions_.enumDeviceInterfaces(set_, nullptr, &interfaceClass_, index, &interfaceData))
            return false;
        SP_DEVINFO_DATA candidate = emptyDeviceRecord();
        String path = getInterfacePath(interfaceData, candidate);
        if (path->isEmpty())
            continue;
        String name = volumes.getVolumeNameForMountPoint(path);
        if (!name->isNull() && name == volumeName) {
            device = candidate;
            return true;
        }
    }
}

String CDeviceManager::getInterfacePath(SP_DEVICE_INTERFACE_DATA& interfaceData, SP_DEVINFO_DATA& device) {
    if (!isValid())
        return String(String::null);
    DWORD needed = 0;
    if (functions_.getDeviceInterfaceDetail(set_, &interfaceData, nullptr, 0, &needed, nullptr) ||
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed <= offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath))
        return String(String::null);
    std::vector<std::uint8_t> buffer(needed, 0);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    device = emptyDeviceRecord();
    if (!functions_.getDeviceInterfaceDetail(set_, &interfaceData, detail, needed, nullptr, &device))
        return String(String::null);
    std::size_t units = (needed - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
    return fromWChar(detail->DevicePath, static_cast<int>(::wcsnlen(detail->DevicePath, units)));
}

bool CDeviceManager::openDeviceInstance(SP_DEVINFO_DATA& device, DEVINST instance) {
    if (!isValid())
        return false;
    ULONG length = 0;
    if (functions_.getDeviceIdSize(&length, instance, 0) != CR_SUCCESS)
        return false;
    std::vector<wchar_t> id(length + 1, 0);
    if (functions_.getDeviceId(instance, id.data(), static_cast<ULONG>(id.size()), 0) != CR_SUCCESS)
        return false;
    device = emptyDeviceRecord();
    return functions_.openDeviceInfo(set_, id.data(), nullptr, 0, &device) != FALSE;
}

bool CDeviceManager::getParent(SP_DEVINFO_DATA& parent, const SP_DEVINFO_DATA& device) {
    if (!isValid())
        return false;
    DEVINST instance = 0;
    if (functions_.getParent(&instance, device.DevInst, 0) != CR_SUCCESS)
        return false;
    return openDeviceInstance(parent, instance);
}

bool CDeviceManager::getRegistryProperty(CMemoryBlock& block, DWORD& type, SP_DEVINFO_DATA& device, DWORD property) {
    if (!isValid())
        return false;
    DWORD needed = 0;
    if (!functions_.getDeviceRegistryProperty(set_, &device, property, &type, nullptr, 0, &needed) &&
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    block.setSize(static_cast<std::int32_t>(needed));
    return functions_.getDeviceRegistryProperty(set_, &device, property, &type, block.getData(), needed, nullptr) !=
           FALSE;
}

String CDeviceManager::getStringProperty(SP_DEVINFO_DATA& device, DWORD property) {
    CMemoryBlock block;
    DWORD type = 0;
    if (!getRegistryProperty(block, type, device, property) || type != REG_SZ)
        return String(String::null);
    const auto* text = reinterpret_cast<const wchar_t*>(block.getData());
    std::size_t units = static_cast<std::size_t>(block.getSize()) / sizeof(wchar_t);
    return text ? fromWChar(text, static_cast<int>(::wcsnlen(text, units))) : String();
}

String diskDeviceOfVolume(CDeviceManager& devices, const String& volumeName) {
    SP_DEVINFO_DATA volume = emptyDeviceRecord();
    SP_DEVINFO_DATA disk = emptyDeviceRecord();
    SP_DEVINFO_DATA holder = emptyDeviceRecord();
    if (volumeName->isEmpty() || !devices.findVolumeDevice(volume, volumeName) || !devices.getParent(disk, volume))
        return String();
    String diskClass = devices.getStringProperty(disk, SPDRP_CLASS);
    if (!diskClass->equalsIgnoreCase(diskDriveClass) || !devices.getParent(holder, disk))
        return String();
    String location = devices.getStringProperty(holder, SPDRP_LOCATION_INFORMATION);
    return location->length() >= shortestLocationText ? location : String();
}

} // namespace tavo::win32
