#include "core/text/String.h"
#include "core/uri/CURI.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "tests/win32/ShellFixtures.h"
#include "win32/info/CDisplayInformation.h"
#include "win32/info/CProcessorInformation.h"
#include "win32/info/CService.h"
#include "win32/info/WindowsProductName.h"
#include "win32/shell/ShellHandles.h"
#include "win32/system/CSystem.h"
#include "win32/system/WindowsVersion.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tavo::win32 {
namespace {

using tavo::testing::onComThread;
using tavo::testing::uriText;
using tavo::testing::utf8;

WindowsProductFacts facts(DWORD major, DWORD minor, BYTE productType, const wchar_t* servicePack, WORD architecture) {
    WindowsProductFacts f;
    f.haveVersion = true;
    f.version.dwMajorVersion = major;
    f.version.dwMinorVersion = minor;
    f.version.dwBuildNumber = 7601;
    f.version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    f.version.wProductType = productType;
    wcscpy(f.version.szCSDVersion, servicePack);
    f.architecture = architecture;
    return f;
}

TEST(WindowsProductName, NamesReleaseEditionServicePackBuildAndWordSize) {
    WindowsProductFacts seven = facts(6, 1, VER_NT_WORKSTATION, L"Service Pack 1", PROCESSOR_ARCHITECTURE_AMD64);
    seven.productType = 48;
    EXPECT_EQ(utf8(windowsProductName(seven)), "Microsoft Windows 7 Professional Service Pack 1 (build 7601), 64-bit");

    WindowsProductFacts server = facts(6, 2, VER_NT_SERVER, L"", PROCESSOR_ARCHITECTURE_INTEL);
    server.reportsSixPointThree = true;
    EXPECT_EQ(utf8(windowsProductName(server)), "Microsoft Windows Server 2012 R2  (build 7601), 32-bit");

    WindowsProductFacts xp = facts(5, 1, VER_NT_WORKSTATION, L"Service Pack 3", PROCESSOR_ARCHITECTURE_INTEL);
    xp.version.wSuiteMask = VER_SUITE_PERSONAL;
    EXPECT_EQ(utf8(windowsProductName(xp)), "Microsoft Windows XP Home Edition Service Pack 3 (build 7601)");

    WindowsProductFacts web = facts(5, 2, VER_NT_SERVER, L"", PROCESSOR_ARCHITECTURE_INTEL);
    web.version.wSuiteMask = VER_SUITE_BLADE;
    EXPECT_EQ(utf8(windowsProductName(web)), "Microsoft Windows Server 2003, Web Edition (build 7601)");
    web.architecture = PROCESSOR_ARCHITECTURE_AMD64;
    web.version.wSuiteMask = VER_SUITE_DATACENTER;
    web.serverR2 = true;
    EXPECT_EQ(utf8(windowsProductName(web)), "Microsoft Windows Server 2003 R2, Datacenter x64 Edition (build 7601)");

    WindowsProductFacts advanced = facts(5, 0, VER_NT_SERVER, L"", PROCESSOR_ARCHITECTURE_INTEL);
    advanced.version.wSuiteMask = VER_SUITE_ENTERPRISE;
    EXPECT_EQ(utf8(windowsProductName(advanced)), "Microsoft Windows 2000 Advanced Server (build 7601)");
    // Releases after 8.1 have no name of their own.
    EXPECT_EQ(utf8(windowsProductName(facts(10, 0, VER_NT_WORKSTATION, L"", PROCESSOR_ARCHITECTURE_INTEL))),
              "Microsoft  (build 7601), 32-bit");
}

TEST(WindowsProductName, OlderAndUnknownSystemsAreUnsupported) {
    EXPECT_EQ(utf8(windowsProductName(WindowsProductFacts{})), "unsupported Windows verison.");
    WindowsProductFacts nt4 = facts(4, 0, VER_NT_WORKSTATION, L"", PROCESSOR_ARCHITECTURE_INTEL);
    EXPECT_EQ(utf8(windowsProductName(nt4)), "unsupported Windows verison. (Windows is older than W2000)");
    WindowsProductFacts me = facts(4, 90, 0, L"", PROCESSOR_ARCHITECTURE_INTEL);
    me.version.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    EXPECT_EQ(utf8(windowsProductName(me)), "unsupported Windows verison. (Windows is older than W2000)");
}

TEST(WindowsRelease, TestsReadTheRightFamily) {
    const WindowsVersion w98{VER_PLATFORM_WIN32_WINDOWS, 4, 10}, me{VER_PLATFORM_WIN32_WINDOWS, 4, 90},
        w2000{platformNT, 5, 0}, xp{platformNT, 5, 1}, server2003{platformNT, 5, 2}, vista{platformNT, 6, 0},
        seven{platformNT, 6, 1}, eight{platformNT, 6, 2};
    using R = WindowsRelease;
    struct Case {
        WindowsVersion version;
        R release;
        bool expected;
    };
    for (const Case& c : {Case{w98, R::NT, false},
                          {w98, R::Windows98Or2000OrLater, true},
                          {w98, R::WindowsMEOr2000OrLater, false},
                          {me, R::WindowsMEOr2000OrLater, true},
                          {me, R::Windows2000OrLater, false},
                          {w2000, R::WindowsMEOr2000OrLater, true},
                          {w2000, R::WindowsXPOrServer2003, false},
                          {xp, R::WindowsXPOrServer2003, true},
                          {server2003, R::WindowsXPOrServer2003, true},
                          {vista, R::WindowsXPOrServer2003, false},
                          {vista, R::WindowsVistaOrLater, true},
                          {vista, R::Windows7OrLater, false},
                          {seven, R::Windows7OrLater, true},
                          {seven, R::Windows8OrLater, false},
                          {eight, R::Windows8OrLater, true},
                          {me, R::WindowsVistaOrLater, false}})
        EXPECT_EQ(isWindowsRelease(c.version, c.release), c.expected)
            << c.version.platformId << " " << c.version.major << "." << c.version.minor << " test "
            << static_cast<int>(c.release);
}

TEST(SystemQueries, TheMachineAndUserAreDescribed) {
    onComThread([] {
        auto system = makeP<CSystem>();
        EXPECT_EQ(system->getProcessId(), ::GetCurrentProcessId());
        EXPECT_EQ(utf8(system->getOSName()).rfind("Microsoft Windows 7 ", 0), 0u) << utf8(system->getOSName());
        OSVersionInfo version;
        system->getOSVersion(version);
        EXPECT_EQ(version.major, 6);
        EXPECT_TRUE(version.isNT);
        EXPECT_EQ(version.name, system->getOSName());
        MemoryStatus memory;
        system->getMemoryStatus(memory);
        EXPECT_GT(memory.totalPhysical, 0u);
        EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
        EXPECT_GT(system->getProcessorCount(), 0);
        EXPECT_EQ(system->getProcessorInformation()->getProcessorCount(), system->getProcessorCount());
        EXPECT_FALSE(system->getUserName()->isEmpty());
        EXPECT_FALSE(system->hasTouchInput());
        EXPECT_TRUE(system->isNT());
        EXPECT_TRUE(system->isWindows7OrLater());
        EXPECT_FALSE(system->isWindows8OrLater());
        system->getNetworkAdapters();
    });
}

TEST(SystemQueries, DisplaysListTheirModesAndTheCurrentOne) {
    onComThread([] {
        auto system = makeP<CSystem>();
        P<IArray> displays = system->getDisplayInformation();
        ASSERT_GE(displays->getCount(), 1);
        auto* display = dynamic_cast<CDisplayInformation*>(displays->get(0));
        ASSERT_NE(display, nullptr);
        EXPECT_GT(display->getCurrentSetting()->getWidth(), 0);
        EXPECT_GE(display->getSettings()->getCount(), 1);
    });
}

TEST(SystemQueries, LibraryVersionsFallBackToFourZero) {
    onComThread([] {
        auto system = makeP<CSystem>();
        EXPECT_EQ(system->getDllVersion(String("no-such-library.dll")), 0u);
        EXPECT_GE(system->getShell32Version(), 0x40000u);
        EXPECT_EQ(system->getShell32Version(), system->getShell32Version());
        EXPECT_TRUE(system->isComctl32VersionAtLeast(4, 0));
        EXPECT_FALSE(system->isComctl32VersionAtLeast(99, 0));
    });
}

TEST(SystemQueries, FoldersAreFileURIsEndingInASlash) {
    onComThread([] {
        auto system = makeP<CSystem>();
        for (P<IURI> folder : {system->getWindowsFolder(), system->getTempFolder(), system->getDesktopFolder(),
                               system->getLocalAppDataFolder(), system->getKnownFolder(0), system->getKnownFolder(3),
                               system->getKnownFolder(99)}) {
            ASSERT_TRUE(folder);
            EXPECT_TRUE(folder->isScheme(String("file"))) << uriText(folder.get());
            EXPECT_TRUE(folder->isFolder()) << uriText(folder.get());
        }
        EXPECT_EQ(uriText(system->getWindowsFolder().get()), "file:///C:/windows/");
        EXPECT_TRUE(system->getKnownFolder(11)->isScheme(String("shellid")));
        // The user folders are shell items whatever their kind; unknown kinds are the documents.
        P<IURI> documents = system->getUserFolder(0);
        ASSERT_TRUE(documents);
        EXPECT_TRUE(documents->isScheme(String("shellid")));
        EXPECT_TRUE(documents->isFolder());
        EXPECT_EQ(uriText(system->getUserFolder(10).get()), uriText(documents.get()));
    });
}

TEST(SystemQueries, ARecycleBinIsOnlyFoundWhereTheShellPutsOne) {
    onComThread([] {
        auto system = makeP<CSystem>();
        P<IURI> windows = system->getWindowsFolder();
        EXPECT_FALSE(system->isRecycleBin(windows.get()));
        CURI nowhere{String("file:///C:/no/such/folder/")};
        EXPECT_FALSE(system->isRecycleBin(&nowhere));
    });
}

/// A facade whose special folders are scripted: it records the CSIDLs asked and answers only those given.
class ScriptedFolders : public CSystem {
public:
    std::vector<std::int32_t> asked;
    std::map<std::int32_t, std::string> answers;
    bool nt = true;
    bool isNT() override { return nt; }
    P<IURI> getSpecialFolderURI(std::int32_t csidl) override {
        asked.push_back(csidl);
        auto found = answers.find(csidl);
        return found == answers.end() ? P<IURI>() : P<IURI>(makeP<CURI>(String(found->second.c_str())));
    }
};

TEST(SystemQueries, KnownFoldersFallBackToTheDocuments) {
    onComThread([] {
        struct Case {
            std::int32_t kind;
            std::vector<std::int32_t> asked;
            std::string result;
        };
        for (const Case& c :
             {Case{10, {CSIDL_NETWORK}, "file:///N/"}, Case{3, {CSIDL_MYPICTURES, CSIDL_PERSONAL}, "file:///D/"},
              Case{99, {CSIDL_PERSONAL, CSIDL_PERSONAL}, "file:///D/"}, Case{4, {CSIDL_PERSONAL}, "file:///D/"}}) {
            auto system = makeP<ScriptedFolders>();
            system->answers = {{CSIDL_NETWORK, "file:///N/"}, {CSIDL_PERSONAL, "file:///D/"}};
            EXPECT_EQ(uriText(system->getKnownFolder(c.kind).get()), c.result) << c.kind;
            EXPECT_EQ(system->asked, c.asked) << c.kind;
        }
        // Without the documents folder the user's Shell Folders key names it.
        auto system = makeP<ScriptedFolders>();
        P<IURI> documents = system->getKnownFolder(0);
        ASSERT_TRUE(documents);
        EXPECT_TRUE(documents->isFolder());
        EXPECT_EQ(system->asked, std::vector<std::int32_t>{CSIDL_PERSONAL});
        system->asked.clear();
        for (P<IURI> folder : {system->getDesktopFolder(), system->getLocalAppDataFolder()}) {
            ASSERT_TRUE(folder);
            EXPECT_TRUE(folder->isScheme(String("file")));
            EXPECT_TRUE(folder->isFolder()) << uriText(folder.get());
        }
        EXPECT_EQ(system->asked, (std::vector<std::int32_t>{CSIDL_DESKTOPDIRECTORY, CSIDL_LOCAL_APPDATA}));
    });
}

/// Takes values out of the user's Shell Folders key of the test prefix and puts them back at the end.
class HiddenShellFolderValues {
public:
    explicit HiddenShellFolderValues(std::vector<std::wstring> names) : names_(std::move(names)) {
        ::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &key_);
        for (const std::wstring& name : names_) {
            wchar_t value[MAX_PATH] = {};
            DWORD bytes = sizeof value;
            if (::RegQueryValueExW(key_, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes) ==
                ERROR_SUCCESS)
                saved_[name] = value;
            ::RegDeleteValueW(key_, name.c_str());
        }
    }
    ~HiddenShellFolderValues() {
        for (const auto& [name, value] : saved_)
            ::RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key_);
    }
    HiddenShellFolderValues(const HiddenShellFolderValues&) = delete;
    HiddenShellFolderValues& operator=(const HiddenShellFolderValues&) = delete;

private:
    static constexpr const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    std::vector<std::wstring> names_;
    std::map<std::wstring, std::wstring> saved_;
    HKEY key_ = nullptr;
};

TEST(SystemQueries, WithoutAnyFolderOnlyOlderSystemsTakeTheFirstFixedDrive) {
    onComThread([] {
        HiddenShellFolderValues hidden({L"Personal", L"Local AppData", L"AppData"});
        auto system = makeP<ScriptedFolders>();
        EXPECT_FALSE(system->getLocalAppDataFolder());
        EXPECT_FALSE(system->getKnownFolder(0));
        system->nt = false;
        EXPECT_EQ(uriText(system->getLocalAppDataFolder().get()), "file:///C:/");
        EXPECT_EQ(uriText(system->getKnownFolder(3).get()), "file:///C:/");
    });
}

TEST(SystemQueries, ServicesOfTheTestSystemAnswerTheirState) {
    CService missing(String("NoSuchRollcastService"));
    EXPECT_EQ(missing.getState(false, 1000), 0);
    EXPECT_EQ(missing.getLastError(), static_cast<std::int32_t>(ERROR_SERVICE_DOES_NOT_EXIST));
    EXPECT_FALSE(missing.Start());
    CService rpc(String("RpcSs"));
    EXPECT_EQ(rpc.queryRunning(), 1);
}

} // namespace
} // namespace tavo::win32
