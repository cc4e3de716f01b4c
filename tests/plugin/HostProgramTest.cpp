// The module as a host program in plain C meets it: loaded by its full path from a folder that holds neither the
// module nor anything of its, with a search path of Windows' own folders only, and driven from the host's threads
// through its exports alone (tests/host/RollcastHost.c, one case per run).
#include "tests/plugin/RollcastLibrary.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

std::wstring programFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

struct HostRun {
    DWORD status = 0;
    bool finished = false;
    std::string output;
    /// The last line, which names the case and says "ok" when everything held.
    std::string verdict() const {
        std::string text = output;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text.substr(text.find_last_of('\n') + 1);
    }
};

/// The host program, copied into a folder of its own and started in yet another one.
class CHostProgram {
public:
    CHostProgram() : home_(L"host-home"), workplace_(L"host-workplace") {
        ::CopyFileW((programFolder() + L"rollcast_host.exe").c_str(), home_.path(L"rollcast_host.exe").c_str(), FALSE);
    }

    /// Runs one case against the module where the build put it; a run that outlives the limit is a hang.
    HostRun run(const std::wstring& arguments, DWORD limitMilliseconds = 60000) {
        std::wstring command =
            L"\"" + home_.path(L"rollcast_host.exe") + L"\" " + arguments.substr(0, arguments.find(L' ')) + L" \"" +
            programFolder() + L"rollcast.dll\"" +
            (arguments.find(L' ') == std::wstring::npos ? L"" : arguments.substr(arguments.find(L' ')));
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        ::CreatePipe(&readEnd, &writeEnd, &inherit, 0);
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION process{};
        std::wstring line = command;
        std::wstring environment = searchPathOfWindowsOnly();
        HostRun result;
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                              environment.data(), workplace_.path().c_str(), &startup, &process)) {
            ::CloseHandle(readEnd);
            ::CloseHandle(writeEnd);
            result.output = "the host program did not start";
            return result;
        }
        ::CloseHandle(writeEnd);
        DWORD started = ::GetTickCount();
        for (;;) {
            char chunk[4096];
            DWORD available = 0, got = 0;
            while (::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
                   ::ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
                result.output.append(chunk, got);
            if (::WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
                result.finished = true;
                break;
            }
            if (::GetTickCount() - started > limitMilliseconds) {
                ::TerminateProcess(process.hProcess, 124);
                ::WaitForSingleObject(process.hProcess, INFINITE);
                break;
            }
        }
        char chunk[4096];
        DWORD got = 0;
        while (::ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
            result.output.append(chunk, got);
        ::GetExitCodeProcess(process.hProcess, &result.status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(readEnd);
        return result;
    }

    const tests::TempFolder& workplace() const { return workplace_; }

private:
    /// This process's environment with PATH cut down to Windows' own folders: nothing of the build is found by it.
    static std::wstring searchPathOfWindowsOnly() {
        wchar_t windows[MAX_PATH] = {};
        ::GetWindowsDirectoryW(windows, MAX_PATH);
        std::wstring block;
        wchar_t* strings = ::GetEnvironmentStringsW();
        for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1)
            if (_wcsnicmp(entry, L"PATH=", 5) != 0)
                block.append(entry).push_back(L'\0');
        ::FreeEnvironmentStringsW(strings);
        block += L"PATH=" + std::wstring(windows) + L"\\system32;" + windows;
        block.push_back(L'\0');
        block.push_back(L'\0');
        return block;
    }

    tests::TempFolder home_;
    tests::TempFolder workplace_;
};

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

TEST(HostProgram, LoadsTheModuleByItsFullPathFromAnyFolderAndDrawsAFrame) {
    CHostProgram host;
    HostRun run = host.run(L"frame");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0u) << run.output;
    EXPECT_EQ(run.verdict(), "frame: ok") << run.output;
}

TEST(HostProgram, TwoFiltersRenderingOnTwoThreadsGiveTheFramesTheyGiveAlone) {
    CHostProgram host;
    HostRun run = host.run(L"threads 800", 200000);
    EXPECT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.status, 0u) << run.output;
    EXPECT_EQ(run.verdict().rfind("threads: ok", 0), 0u) << run.output;
}

TEST(HostProgram, EndsWhileAnotherThreadRendersWithASkinSet) {
    CHostProgram host;
    ASSERT_TRUE(
        writePicture(host.workplace().path(L"gradient.png"), 8, 8, std::vector<std::uint32_t>(64, 0xFF808080u)));
    const std::wstring skin = wide(fileUri(host.workplace().path()));
    for (const wchar_t* how : {L"return", L"exit", L"ExitProcess"})
        for (int run = 0; run < 4; ++run) {
            HostRun ending = host.run(std::wstring(L"exit ") + skin + L" " + how, 30000);
            ASSERT_TRUE(ending.finished) << "the host hung at its end, run " << run << ": " << ending.output;
            EXPECT_EQ(ending.status, 0u) << ending.output;
            EXPECT_EQ(ending.verdict().rfind("exit: ok", 0), 0u) << ending.output;
        }
}

TEST(HostProgram, UnloadingLeavesNoWindowOfAWorkerInTheModule) {
    CHostProgram host;
    HostRun run = host.run(L"unload " + wide(fileUri(host.workplace().path())));
    EXPECT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.status, 0u) << run.output;
    EXPECT_EQ(run.verdict().rfind("unload: ok", 0), 0u) << run.output;
}

TEST(HostProgram, LeavesTheCallingThreadsInTheirOwnComApartments) {
    CHostProgram host;
    HostRun run = host.run(L"com");
    EXPECT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.status, 0u) << run.output;
    EXPECT_EQ(run.verdict().rfind("com: ok", 0), 0u) << run.output;
}

/// A skin folder in the host's workplace, with the picture that gradient backgrounds read.
std::wstring skinOf(const CHostProgram& host) {
    writePicture(host.workplace().path(L"gradient.png"), 8, 8, std::vector<std::uint32_t>(64, 0xFF808080u));
    return wide(fileUri(host.workplace().path()));
}

/// The run ended on its own, within its limit, and its last line is the case's "ok".
void expectHeld(const HostRun& run, const std::string& name) {
    EXPECT_TRUE(run.finished) << "no answer within the limit: " << run.output;
    EXPECT_EQ(run.status, 0u) << run.output;
    EXPECT_EQ(run.verdict().rfind(name + ": ok", 0), 0u) << run.output;
}

TEST(HostProgram, EightThreadsMakingRenderingAndReleasingFiltersOfTheirOwnGiveTheLoneFrames) {
    CHostProgram host;
    expectHeld(host.run(L"many 8 30", 200000), "many");
}

TEST(HostProgram, FramesBegunTogetherEndInAnyOrderOnAnyThreadAndAHandleReleasedMeanwhileStillAnswers) {
    CHostProgram host;
    expectHeld(host.run(L"interleave", 120000), "interleave");
}

TEST(HostProgram, UnloadsWhileTheWorkerThatMadeTheFirstFiltersIsBlockedOrHasEnded) {
    CHostProgram host;
    const std::wstring skin = skinOf(host);
    for (const wchar_t* how : {L"blocked", L"ended"})
        expectHeld(host.run(L"orphan " + skin + L" " + how), "orphan");
}

TEST(HostProgram, WorkerThreadsLoadUseAndUnloadTheModule) {
    CHostProgram host;
    expectHeld(host.run(L"worker " + skinOf(host) + L" 5", 120000), "worker");
}

TEST(HostProgram, TwoCopiesUnderOtherNamesInOtherFoldersWorkBesideTheModuleAndGoOneByOne) {
    CHostProgram host;
    expectHeld(host.run(L"copies " + skinOf(host), 120000), "copies");
}

TEST(HostProgram, TheThreadOfTheHiddenWindowsRendersFromItsOwnMessageLoopWhileOthersRender) {
    CHostProgram host;
    expectHeld(host.run(L"pump " + skinOf(host), 120000), "pump");
}

TEST(HostProgram, AHandlerThatTheModulesTimerDispatchedFreesTheModuleOnItsThreadOrAnother) {
    CHostProgram host;
    const std::wstring skin = skinOf(host);
    for (const wchar_t* where : {L"here", L"elsewhere"})
        for (int run = 0; run < 2; ++run)
            expectHeld(host.run(L"handler " + skin + L" " + where, 60000), "handler");
}

// Reloads 100 to 300, with no call and with a frame each time, against a module of the compiler's runtime alone:
// the module once kept about 19 KB a reload.
TEST(HostProgram, KeepsNoHeapFromOneLoadToTheNext) {
    CHostProgram host;
    const std::wstring floor = L" \"" + programFolder() + L"runtime_floor.dll\"";
    for (const wchar_t* arguments : {L"reload 200 0", L"reload 200 1"}) {
        HostRun run = host.run(arguments + floor, 200000);
        EXPECT_TRUE(run.finished) << run.output;
        EXPECT_EQ(run.status, 0u) << run.output;
        EXPECT_EQ(run.verdict().rfind("reload: ok", 0), 0u) << run.output;
    }
}

} // namespace
} // namespace rollcast::hosttest
