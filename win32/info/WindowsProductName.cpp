#include "win32/info/WindowsProductName.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include "win32/system/FunctionLookup.h"
#include "win32/system/WindowsVersion.h"
#include <utility>

namespace tavo::win32 {

namespace {

constexpr WORD architectureX64 = PROCESSOR_ARCHITECTURE_AMD64;
constexpr WORD architectureItanium = PROCESSOR_ARCHITECTURE_IA64;
constexpr WORD architectureX86 = PROCESSOR_ARCHITECTURE_INTEL;

constexpr WORD suiteEnterprise = VER_SUITE_ENTERPRISE;
constexpr WORD suiteDatacenter = VER_SUITE_DATACENTER;
constexpr WORD suitePersonal = VER_SUITE_PERSONAL;
constexpr WORD suiteBlade = VER_SUITE_BLADE;
constexpr WORD suiteStorageServer = 0x2000;
constexpr WORD suiteComputeServer = 0x4000;
constexpr WORD suiteHomeServer = 0x8000;

const char* editionName(DWORD productType) {
    static const std::pair<DWORD, const char*> editions[] = {
        {1, "Ultimate Edition"},
        {2, "Home Basic Edition"},
        {3, "Home Premium Edition"},
        {4, "Enterprise Edition"},
        {6, "Business Edition"},
        {7, "Standard Edition"},
        {8, "Datacenter Edition"},
        {9, "Small Business Server"},
        {10, "Enterprise Edition"},
        {11, "Starter Edition"},
        {12, "Datacenter Edition (core installation)"},
        {13, "Standard Edition (core installation)"},
        {14, "Enterprise Edition (core installation)"},
        {15, "Enterprise Edition for Itanium-based Systems"},
        {17, "Web Server Edition"},
        {18, "Cluster Server Edition"},
        {25, "Small Business Server Premium Edition"},
        {47, "Starter N Edition"},
        {48, "Professional"},
        {49, "Professional N Edition"},
        {66, "Starter E Edition"},
        {67, "Home Basic E Edition"},
        {68, "Premium E Edition"},
        {69, "Professional E Edition"},
        {70, "Enterprise E Edition"},
        {71, "Ultimate E Edition"},
    };
    for (auto [type, name] : editions)
        if (type == productType)
            return name;
    return "";
}

const char* sixReleaseName(const WindowsProductFacts& facts, bool workstation) {
    switch (facts.version.dwMinorVersion) {
    case 0:
        return workstation ? "Windows Vista " : "Windows Server 2008 ";
    case 1:
        return workstation ? "Windows 7 " : "Windows Server 2008 R2 ";
    case 2:
        if (facts.reportsSixPointThree)
            return workstation ? "Windows 8.1 " : "Windows Server 2012 R2 ";
        return workstation ? "Windows 8 " : "Windows Server 2012 ";
    default:
        return "";
    }
}

String server2003Name(const WindowsProductFacts& facts, bool workstation) {
    const WORD suite = facts.version.wSuiteMask;
    String name;
    if (facts.serverR2)
        name = "Windows Server 2003 R2, ";
    else if (suite & suiteStorageServer)
        name = "Windows Storage Server 2003";
    else if (suite & suiteHomeServer)
        name = "Windows Home Server";
    else if (workstation && facts.architecture == architectureX64)
        name = "Windows XP Professional x64 Edition";
    else
        name = "Windows Server 2003, ";
    if (workstation)
        return name;
    if (facts.architecture == architectureItanium) {
        if (suite & suiteDatacenter)
            name += "Datacenter Edition for Itanium-based Systems";
        else if (suite & suiteEnterprise)
            name += "Enterprise Edition for Itanium-based Systems";
    } else if (facts.architecture == architectureX64) {
        if (suite & suiteDatacenter)
            name += "Datacenter x64 Edition";
        else if (suite & suiteEnterprise)
            name += "Enterprise x64 Edition";
        else
            name += "Standard x64 Edition";
    } else {
        if (suite & suiteComputeServer)
            name += "Compute Cluster Edition";
        else if (suite & suiteDatacenter)
            name += "Datacenter Edition";
        else if (suite & suiteEnterprise)
            name += "Enterprise Edition";
        else if (suite & suiteBlade)
            name += "Web Edition";
        else
            name += "Standard Edition";
    }
    return name;
}

} // namespace

String windowsProductName(const WindowsProductFacts& facts) {
    if (!facts.haveVersion)
        return String("unsupported Windows verison.");
    const OSVERSIONINFOEXW& version = facts.version;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT || version.dwMajorVersion <= 4)
        return String("unsupported Windows verison. (Windows is older than W2000)");
    const bool workstation = version.wProductType == VER_NT_WORKSTATION;
    String name("Microsoft ");
    if (version.dwMajorVersion == 6) {
        name += sixReleaseName(facts, workstation);
        name += editionName(facts.productType);
    } else if (version.dwMajorVersion == 5 && version.dwMinorVersion == 2) {
        name += server2003Name(facts, workstation);
    } else if (version.dwMajorVersion == 5 && version.dwMinorVersion == 1) {
        name += "Windows XP ";
        name += (version.wSuiteMask & suitePersonal) ? "Home Edition" : "Professional";
    } else if (version.dwMajorVersion == 5 && version.dwMinorVersion == 0) {
        name += "Windows 2000 ";
        if (workstation)
            name += "Professional";
        else if (version.wSuiteMask & suiteDatacenter)
            name += "Datacenter Server";
        else if (version.wSuiteMask & suiteEnterprise)
            name += "Advanced Server";
        else
            name += "Server";
    }
    if (version.szCSDVersion[0])
        name += String(" ") + fromWChar(version.szCSDVersion);
    CStringFormat build(String(" (build %d)"));
    build.doInt(version.dwBuildNumber);
    name += build.getResult();
    if (version.dwMajorVersion > 5) {
        if (facts.architecture == architectureX64)
            name += ", 64-bit";
        else if (facts.architecture == architectureX86)
            name += ", 32-bit";
    }
    return name;
}

bool isWindowsVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t servicePackMajor) {
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    wanted.wServicePackMajor = static_cast<WORD>(servicePackMajor);
    DWORDLONG condition = 0;
    condition = ::VerSetConditionMask(condition, VER_MAJORVERSION, VER_EQUAL);
    condition = ::VerSetConditionMask(condition, VER_MINORVERSION, VER_EQUAL);
    condition = ::VerSetConditionMask(condition, VER_SERVICEPACKMAJOR, VER_EQUAL);
    return ::VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, condition);
}

WindowsProductFacts currentWindowsProductFacts() {
    WindowsProductFacts facts;
    facts.version.dwOSVersionInfoSize = sizeof facts.version;
    facts.haveVersion = ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&facts.version));
    if (!facts.haveVersion) {
        facts.version = OSVERSIONINFOEXW{};
        facts.version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
        facts.haveVersion = ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&facts.version));
    }
    SYSTEM_INFO system{};
    using NativeSystemInfo = void(WINAPI*)(SYSTEM_INFO*);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    NativeSystemInfo native = nullptr;
    lookUpFunction(kernel, "GetNativeSystemInfo", native);
    if (native)
        native(&system);
    else
        ::GetSystemInfo(&system);
    facts.architecture = system.wProcessorArchitecture;
    if (facts.version.dwMajorVersion == 6) {
        using ProductInfo = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, DWORD*);
        ProductInfo productInfo = nullptr;
        lookUpFunction(kernel, "GetProductInfo", productInfo);
        if (productInfo &&
            !productInfo(facts.version.dwMajorVersion, facts.version.dwMinorVersion, 0, 0, &facts.productType))
            facts.productType = 0;
    }
    facts.reportsSixPointThree = isWindowsVersion(6, 3, 0);
    facts.serverR2 = ::GetSystemMetrics(SM_SERVERR2) != 0;
    return facts;
}

bool isWindowsRelease(const WindowsVersion& version, WindowsRelease release) {
    switch (release) {
    case WindowsRelease::NT:
        return version.platformId == platformNT;
    case WindowsRelease::Windows98Or2000OrLater:
        return isWindowsVersionAtLeast(version, 5, 0, 4, 10);
    case WindowsRelease::WindowsMEOr2000OrLater:
        return isWindowsVersionAtLeast(version, 5, 0, 4, 90);
    case WindowsRelease::Windows2000OrLater:
        return isWindowsVersionAtLeast(version, 5, 0, noVersion, noVersion);
    case WindowsRelease::WindowsXPOrServer2003:
        return isWindowsNTVersion(version, 5, 1);
    case WindowsRelease::WindowsXPOrLater:
        return isWindowsVersionAtLeast(version, 5, 1, noVersion, noVersion);
    case WindowsRelease::WindowsVistaOrLater:
        return isWindowsVersionAtLeast(version, 6, 0, noVersion, noVersion);
    case WindowsRelease::Windows7OrLater:
        return isWindowsVersionAtLeast(version, 6, 1, noVersion, noVersion);
    case WindowsRelease::Windows8OrLater:
        return isWindowsVersionAtLeast(version, 6, 2, noVersion, noVersion);
    }
    return false;
}

} // namespace tavo::win32
