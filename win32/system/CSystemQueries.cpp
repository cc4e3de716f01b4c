// Winsock comes before windows.h, which the other headers bring in.
#include <winsock2.h>

#include <iphlpapi.h>

#include "core/errors/CException.h"
#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/WindowsPath.h"
#include "win32/info/CDisplayInformation.h"
#include "win32/info/CNetworkAdapterInformation.h"
#include "win32/info/CProcessorInformation.h"
#include "win32/info/WindowsProductName.h"
#include "win32/registry/CRegistryValueStore.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/ShellHandles.h"
#include "win32/system/CSystem.h"
#include "win32/system/FunctionLookup.h"
#include "win32/system/SystemError.h"
#include "win32/system/SystemQueries.h"
#include "win32/system/WindowsVersion.h"
#include <memory>
#include <new>
#include <shlwapi.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr std::int32_t csidlPersonal = CSIDL_PERSONAL;
constexpr DWORD windowsFolderCapacity = 520;
constexpr DWORD firstTempPathCapacity = 2 * 100;
constexpr std::uint32_t userNameSlack = 10;
constexpr int samCompatibleName = 2;
constexpr std::uint32_t fallbackShellLibraryVersion = 0x40000;
constexpr ULONG firstAdapterBufferBytes = 15000;
constexpr int adapterQueryAttempts = 4;
constexpr const wchar_t* shellFoldersKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

/// A text value of the registry, or the default when it is missing or cannot be read.
String readRegistryString(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, const String& defaultValue) {
    try {
        CRegistryValueStore key(root, String(keyPath), StoreFlag::Read);
        const String value = key.getString(String(valueName), String(String::null), nullptr);
        return value->isNull() ? defaultValue : value;
    } catch (const CException&) {
        return defaultValue;
    }
}

/// The "file" URI of a folder named in the user's Shell Folders key, or none.
P<IURI> shellFolderFromRegistry(CSystem& system, const wchar_t* valueName) {
    const String path = readRegistryString(HKEY_CURRENT_USER, shellFoldersKey, valueName, String(String::null));
    if (path->isNull())
        return P<IURI>();
    return system.fromPlatformPath(folderTextOf(path));
}

P<IURI> firstFixedDrive(CSystem& system) {
    const DWORD drives = ::GetLogicalDrives();
    for (wchar_t letter = L'C'; letter <= L'Z'; ++letter) {
        if (!(drives & (1u << (letter - L'A'))))
            continue;
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        if (::GetDriveTypeW(root) == DRIVE_FIXED)
            return system.fromPlatformPath(fromWChar(root));
    }
    return P<IURI>();
}

std::uint32_t cachedLibraryVersion(CSystem& system, std::int32_t& cache, const char* fileName) {
    if (cache == -1) {
        const std::uint32_t version = system.getDllVersion(String(fileName));
        cache = static_cast<std::int32_t>(version ? version : fallbackShellLibraryVersion);
    }
    return static_cast<std::uint32_t>(cache);
}

struct AdapterBufferDeleter {
    void operator()(IP_ADAPTER_ADDRESSES* buffer) const { ::operator delete(buffer); }
};
using AdapterBuffer = std::unique_ptr<IP_ADAPTER_ADDRESSES, AdapterBufferDeleter>;

AdapterBuffer allocateAdapterBuffer(ULONG bytes) {
    void* memory = ::operator new(bytes, std::nothrow);
    if (!memory)
        throw COutOfmemoryException(String("Not enought memory for 'IP_ADAPTER_ADDRESSES'"));
    return AdapterBuffer(static_cast<IP_ADAPTER_ADDRESSES*>(memory));
}

} // namespace

std::int32_t knownFolderCsidl(std::int32_t kind) {
    static const std::int32_t csidls[] = {CSIDL_PERSONAL,     CSIDL_MYMUSIC, CSIDL_MYVIDEO,         CSIDL_MYPICTURES,
                                          CSIDL_PERSONAL,     CSIDL_STARTUP, CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO,
                                          CSIDL_COMMON_MUSIC, CSIDL_PROFILE, CSIDL_NETWORK,         CSIDL_DRIVES};
    return kind >= 0 && kind < static_cast<std::int32_t>(std::size(csidls)) ? csidls[kind] : csidlPersonal;
}

std::int32_t userFolderCsidl(std::int32_t kind) {
    return kind > static_cast<std::int32_t>(FolderKind::Profile) ? csidlPersonal : knownFolderCsidl(kind);
}

bool isKnownFolderKind(std::int32_t kind) {
    return kind >= 0 && kind <= static_cast<std::int32_t>(FolderKind::Computer);
}

bool isDocumentsKind(std::int32_t kind) {
    return kind == static_cast<std::int32_t>(FolderKind::Documents) ||
           kind == static_cast<std::int32_t>(FolderKind::PersonalDocuments);
}

bool hasTouchDigitizer(bool windowsXPOrServer2003, std::int32_t digitizer) {
    if (windowsXPOrServer2003)
        return false;
    return (digitizer & NID_READY) && (digitizer & (NID_MULTI_INPUT | NID_INTEGRATED_TOUCH));
}

std::uint32_t shellLibraryVersion(DWORD major, DWORD minor) {
    return (major << 16) | minor;
}

bool isLibraryVersionAtLeast(std::uint32_t version, std::int32_t major, std::int32_t minor) {
    return version >= shellLibraryVersion(static_cast<DWORD>(major), static_cast<DWORD>(minor));
}

P<IArray> listNetworkAdapters(const IP_ADAPTER_ADDRESSES* first, const AdapterFactsReader& readFacts) {
    P<IArray> adapters = makeEmptyArray();
    for (const IP_ADAPTER_ADDRESSES* entry = first; entry; entry = entry->Next)
        if (isListedAdapterType(entry->IfType))
            adapters->add(makeP<CNetworkAdapterInformation>(*entry, readFacts(*entry)));
    return adapters;
}

std::uint32_t CSystem::getProcessId() {
    return ::GetCurrentProcessId();
}

String CSystem::getOSName() {
    return windowsProductName(currentWindowsProductFacts());
}

void CSystem::getOSVersion(OSVersionInfo& out) {
    OSVERSIONINFOW basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    if (::GetVersionExW(&basic)) {
        out.major = static_cast<std::int32_t>(basic.dwMajorVersion);
        out.minor = static_cast<std::int32_t>(basic.dwMinorVersion);
        out.build = static_cast<std::int32_t>(basic.dwBuildNumber);
        out.platformId = static_cast<std::int32_t>(basic.dwPlatformId);
    }
    out.name = getOSName();
    out.isNT = out.platformId == static_cast<std::int32_t>(platformNT);
    OSVERSIONINFOEXW extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    if (::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&extended))) {
        out.servicePackMajor = extended.wServicePackMajor;
        out.servicePackMinor = extended.wServicePackMinor;
    }
    if (isWindowsVersion(6, 3, 0))
        out.minor = 3;
}

void CSystem::getMemoryStatus(MemoryStatus& out) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return;
    out.totalVirtual = status.ullTotalVirtual;
    out.availableVirtual = status.ullAvailVirtual;
    out.totalPhysical = status.ullTotalPhys;
    out.availablePhysical = status.ullAvailPhys;
}

std::int32_t CSystem::getProcessorCount() {
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    return static_cast<std::int32_t>(system.dwNumberOfProcessors);
}

P<CProcessorInformation> CSystem::getProcessorInformation() {
    return makeP<CProcessorInformation>();
}

P<IURI> CSystem::getLocalAppDataFolder() {
    if (P<IURI> folder = getSpecialFolderURI(CSIDL_LOCAL_APPDATA))
        return folder;
    String path = readRegistryString(HKEY_CURRENT_USER, shellFoldersKey, L"Local AppData", String(String::null));
    if (path->isNull())
        path = readRegistryString(HKEY_CURRENT_USER, shellFoldersKey, L"AppData", String(String::null));
    if (!path->isEmpty())
        return fromPlatformPath(folderTextOf(path));
    return isNT() ? P<IURI>() : firstFixedDrive(*this);
}

P<IURI> CSystem::getDesktopFolder() {
    if (P<IURI> folder = getSpecialFolderURI(CSIDL_DESKTOPDIRECTORY))
        return folder;
    return shellFolderFromRegistry(*this, L"Desktop");
}

String CSystem::getUserName() {
    if (userNameExFunction_) {
        ULONG size = 0;
        if (!userNameExFunction_(samCompatibleName, nullptr, &size) && ::GetLastError() != ERROR_MORE_DATA)
            raiseError(::GetLastError(), String(String::null));
        std::vector<wchar_t> name(size + userNameSlack, L'\0');
        size = static_cast<ULONG>(name.size());
        if (!userNameExFunction_(samCompatibleName, name.data(), &size))
            raiseError(::GetLastError(), String(String::null));
        return fromWChar(name.data());
    }
    DWORD size = 0;
    if (!::GetUserNameA(nullptr, &size) && ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        raiseError(::GetLastError(), String(String::null));
    std::vector<char> name(size + userNameSlack, '\0');
    size = static_cast<DWORD>(name.size());
    if (!::GetUserNameA(name.data(), &size))
        raiseError(::GetLastError(), String(String::null));
    return fromCP(name.data());
}

P<IURI> CSystem::getKnownFolder(std::int32_t kind) {
    P<IURI> folder = getSpecialFolderURI(knownFolderCsidl(kind));
    if (folder && isKnownFolderKind(kind))
        return folder;
    if (!isDocumentsKind(kind))
        folder = getSpecialFolderURI(csidlPersonal);
    if (!folder)
        folder = shellFolderFromRegistry(*this, L"Personal");
    if (!folder && !isNT())
        folder = firstFixedDrive(*this);
    return folder;
}

P<IURI> CSystem::getUserFolder(std::int32_t kind) {
    P<IURI> folder = getSpecialFolderShellURI(userFolderCsidl(kind));
    if ((!folder || kind > static_cast<std::int32_t>(FolderKind::Profile)) && !isDocumentsKind(kind))
        folder = getSpecialFolderShellURI(csidlPersonal);
    return folder;
}

P<IURI> CSystem::getWindowsFolder() {
    wchar_t folder[windowsFolderCapacity];
    const UINT length = ::GetWindowsDirectoryW(folder, windowsFolderCapacity);
    if (length == 0 || length >= windowsFolderCapacity)
        raiseError(::GetLastError(), String(String::null));
    return fromPlatformPath(folderTextOf(fromWChar(folder, static_cast<int>(length))));
}

P<IURI> CSystem::getTempFolder() {
    std::vector<wchar_t> path(firstTempPathCapacity, L'\0');
    DWORD length = 0;
    while ((length = ::GetTempPathW(static_cast<DWORD>(path.size()), path.data())) + 1 > path.size())
        path.resize(path.size() * 2);
    String text = fromWChar(path.data(), static_cast<int>(length));
    return fromPlatformPath(text->isEmpty() ? text : folderTextOf(text));
}

bool CSystem::hasTouchInput() {
    return hasTouchDigitizer(isWindowsXPOrServer2003(), ::GetSystemMetrics(SM_DIGITIZER));
}

P<IArray> CSystem::getDisplayInformation() {
    P<IArray> displays = makeEmptyArray();
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    for (DWORD index = 0; ::EnumDisplayDevicesW(nullptr, index, &device, EDD_GET_DEVICE_INTERFACE_NAME); ++index) {
        if (isAttachedToDesktop(device))
            displays->add(makeP<CDisplayInformation>(device));
        device = DISPLAY_DEVICEW{};
        device.cb = sizeof device;
    }
    return displays;
}

P<IEnum> CSystem::getNetworkAdapters() {
    ULONG bytes = firstAdapterBufferBytes;
    AdapterBuffer buffer = allocateAdapterBuffer(bytes);
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 1;; ++attempt) {
        result = ::GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr, buffer.get(), &bytes);
        if (result != ERROR_BUFFER_OVERFLOW || attempt == adapterQueryAttempts)
            break;
        buffer.reset();
        buffer = allocateAdapterBuffer(bytes);
    }
    P<IArray> adapters = result == NO_ERROR ? listNetworkAdapters(buffer.get(),
                                                                  [](const IP_ADAPTER_ADDRESSES& entry) {
                                                                      return systemAdapterClassFacts(entry.AdapterName);
                                                                  })
                                            : makeEmptyArray();
    return adapters->createEnum();
}

std::uint32_t CSystem::getDllVersion(const String& fileName) {
    LibraryHandle library{::LoadLibraryW(toWChar(fileName).wideData())};
    if (!library)
        return 0;
    DLLGETVERSIONPROC getVersion = nullptr;
    lookUpFunction(library.get(), "DllGetVersion", getVersion);
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (!getVersion || FAILED(getVersion(&version)))
        return 0;
    return shellLibraryVersion(version.dwMajorVersion, version.dwMinorVersion);
}

std::uint32_t CSystem::getShell32Version() {
    return cachedLibraryVersion(*this, shell32Version_, "shell32.dll");
}

std::uint32_t CSystem::getShlwapiVersion() {
    return cachedLibraryVersion(*this, shlwapiVersion_, "shlwapi.dll");
}

std::uint32_t CSystem::getComctl32Version() {
    return cachedLibraryVersion(*this, comctl32Version_, "comctl32.dll");
}

bool CSystem::isShell32VersionAtLeast(std::int32_t major, std::int32_t minor) {
    return isLibraryVersionAtLeast(getShell32Version(), major, minor);
}

bool CSystem::isShlwapiVersionAtLeast(std::int32_t major, std::int32_t minor) {
    return isLibraryVersionAtLeast(getShlwapiVersion(), major, minor);
}

bool CSystem::isComctl32VersionAtLeast(std::int32_t major, std::int32_t minor) {
    return isLibraryVersionAtLeast(getComctl32Version(), major, minor);
}

bool CSystem::isNT() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::NT);
}

bool CSystem::isWindows98Or2000OrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::Windows98Or2000OrLater);
}

bool CSystem::isWindowsMEOr2000OrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::WindowsMEOr2000OrLater);
}

bool CSystem::isWindows2000OrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::Windows2000OrLater);
}

bool CSystem::isWindowsXPOrServer2003() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::WindowsXPOrServer2003);
}

bool CSystem::isWindowsXPOrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::WindowsXPOrLater);
}

bool CSystem::isWindowsVistaOrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::WindowsVistaOrLater);
}

bool CSystem::isWindows7OrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::Windows7OrLater);
}

bool CSystem::isWindows8OrLater() {
    return isWindowsRelease(currentWindowsVersion(), WindowsRelease::Windows8OrLater);
}

bool isRecycleBinDescription(const SHDESCRIPTIONID& description) {
    return ::IsEqualCLSID(description.clsid, CLSID_RecycleBin);
}

bool CSystem::isRecycleBin(const IURI* uri) {
    if (!uri)
        return false;
    const String path = toNativePath(*uri, false);
    ComPtr<IShellFolder> desktop{getDesktopShellFolder()};
    if (!desktop || path->isEmpty())
        return false;
    ITEMIDLIST* parsed = nullptr;
    String widePath = toWChar(path);
    if (FAILED(desktop.get()->ParseDisplayName(nullptr, nullptr, const_cast<wchar_t*>(widePath.wideData()), nullptr,
                                               &parsed, nullptr)) ||
        !parsed)
        return false;
    TaskList list{parsed};
    ITEMIDLIST* child = nullptr;
    ComPtr<IShellFolder> parent{static_cast<IShellFolder*>(bindToParent(list.get(), IID_IShellFolder, &child))};
    // The parent can be bound while the copy of the child could not be made.
    if (!parent || !child)
        return false;
    SHDESCRIPTIONID description{};
    const HRESULT result =
        ::SHGetDataFromIDListW(parent.get(), child, SHGDFIL_DESCRIPTIONID, &description, sizeof description);
    shellFree(child);
    return SUCCEEDED(result) && isRecycleBinDescription(description);
}

} // namespace tavo::win32
