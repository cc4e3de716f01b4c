/*
 * Kills a child process at random moments while it rewrites a store's file, and checks after each
 * kill that the file still reads back as one whole state. The parent writes a first state, hands
 * the path and an event name to the child through environment variables, and starts its random
 * delay only once the child has set the event. The child then changes a round number and flushes
 * in a loop. The file is carried over from kill to kill, and the whole run is done for XML and for
 * JSON.
 */
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/stores/IValueStore.h"
#include "tests/support/Isolation.h"
#include "tests/support/PrintableText.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

#include <windows.h>

using namespace tavo;

namespace {

constexpr char childVariable[] = "ROLLCAST_STORE_KILL_CHILD";
/// The store's file and the name of the event that the child sets once it is changing the store.
constexpr wchar_t fileVariable[] = L"ROLLCAST_STORE_KILL_FILE";
constexpr wchar_t readyVariable[] = L"ROLLCAST_STORE_KILL_READY";

/// About 300 KB of values, so that each rewrite of the file takes a while.
constexpr int fillerCount = 300;
constexpr int fillerLength = 1000;
constexpr int killsPerMedium = 24;
/// Longer than a rewrite of the file, so that kills fall anywhere in the child's loop.
constexpr DWORD longestWaitBeforeKill = 60;
/// A bound that only catches a child that never gets going.
constexpr DWORD childStartBound = 60000;

String fillerName(int i) {
    return String("filler") + fromUTF8(std::to_string(i).c_str());
}
// Each value is one letter repeated, chosen by index: filler 0 is all 'a', filler 27 all 'b'. A
// shortened text, or one taken from a neighbouring value, therefore compares unequal.
String fillerText(int i) {
    return fromUTF8(std::string(fillerLength, static_cast<char>('a' + i % 26)).c_str());
}

// A variable that is not set leaves the zeroed buffer alone, so the result is an empty string.
std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

// Going through the manager lets the path's extension choose between the XML and the JSON store.
P<IValueStore> openStore(const std::wstring& path) {
    P<IURI> uri = getPathes()->fromPlatformPath(fromWChar(path.c_str()));
    return getValueStoreManager()->create(uri.get(), StoreFlag::ReadWrite);
}

/// Whether the file reads back as a whole state: every filler value as written and a round number.
::testing::AssertionResult holdsAWholeState(const std::wstring& path) {
    // An exception from opening or reading becomes a failed result, so the caller can count it and
    // go on with the next kill.
    try {
        P<IValueStore> store = openStore(path);
        // The flag is needed because 0 is both the default and the round number of the first
        // state.
        bool found = false;
        store->getInt(String("round"), 0, &found);
        if (!found)
            return ::testing::AssertionFailure() << "no round in the file";
        for (int i = 0; i < fillerCount; ++i)
            if (store->getString(fillerName(i), String(), nullptr) != fillerText(i))
                return ::testing::AssertionFailure() << "filler " << i << " lost";
        return ::testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "unreadable: " << error.what();
    }
}

// The old file is deleted first, since opening a broken one would throw instead of giving an empty
// store to fill.
void writeFirstState(const std::wstring& path) {
    ::DeleteFileW(path.c_str());
    P<IValueStore> store = openStore(path);
    for (int i = 0; i < fillerCount; ++i)
        store->setString(fillerName(i), fillerText(i));
    store->setInt(String("round"), 0);
    store->flush();
}

class StoreKill : public ::testing::TestWithParam<const char*> {
protected:
    tests::TempFolder folder_{L"kill"};
};

} // namespace

TEST(StoreKillChild, ChangesTheStoreUntilKilled) {
    // In an ordinary run the loop below would go through all its 99,999 rounds, so the test skips
    // itself unless the parent started it.
    if (!tavo::testing::isChild(childVariable))
        GTEST_SKIP() << "runs only as the child of StoreKill.*";
    P<IValueStore> store = openStore(environment(fileVariable));
    // The event is opened only after the store has loaded, so the parent's delay does not run
    // during start-up.
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, environment(readyVariable).c_str());
    ASSERT_TRUE(ready);
    ::SetEvent(ready);
    ::CloseHandle(ready);
    // Ends by itself only when no kill comes.
    for (int round = 1; round < 100000; ++round) {
        // Only this number changes. The states before and after a flush hold the same fillers, and
        // either one passes the check.
        store->setInt(String("round"), round);
        store->flush();
    }
}

TEST_P(StoreKill, EveryKillLeavesTheOldOrTheNewState) {
    const std::wstring path = folder_.path((std::wstring(L"s.") + (GetParam()[0] == 'x' ? L"xml" : L"json")).c_str());
    writeFirstState(path);
    // The process id keeps two test runs at the same time from sharing one event.
    const std::wstring readyName = L"rollcast-store-kill-" + std::to_wstring(::GetCurrentProcessId());
    // The event resets itself when a wait succeeds, so each new child has to signal again before
    // its delay starts.
    HANDLE ready = ::CreateEventW(nullptr, FALSE, FALSE, readyName.c_str());
    ASSERT_TRUE(ready);
    ::SetEnvironmentVariableW(fileVariable, path.c_str());
    ::SetEnvironmentVariableW(readyVariable, readyName.c_str());
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<DWORD> wait(0, longestWaitBeforeKill);
    int broken = 0;
    for (int kill = 0; kill < killsPerMedium; ++kill) {
        PROCESS_INFORMATION child = tavo::testing::startChild(L"StoreKillChild.*", childVariable);
        ASSERT_TRUE(child.hProcess);
        // The result is kept and asserted only after the child has been ended and its handles
        // closed, so a child that hangs at the start is not left running.
        const bool started = ::WaitForSingleObject(ready, childStartBound) == WAIT_OBJECT_0;
        if (started)
            ::Sleep(wait(random));
        ::TerminateProcess(child.hProcess, tavo::testing::noExitCode);
        ::WaitForSingleObject(child.hProcess, INFINITE);
        ::CloseHandle(child.hThread);
        ::CloseHandle(child.hProcess);
        ASSERT_TRUE(started) << "the child never changed the store";
        // The parent has waited for the process to end, so the child no longer holds the file open
        // when it is read here.
        const ::testing::AssertionResult whole = holdsAWholeState(path);
        if (!whole) {
            ++broken;
            ADD_FAILURE() << "kill " << kill << ": " << whole.message();
            // Starting afresh keeps one broken file from being counted again after each later
            // kill.
            writeFirstState(path);
        }
    }
    ::SetEnvironmentVariableW(fileVariable, nullptr);
    ::SetEnvironmentVariableW(readyVariable, nullptr);
    ::CloseHandle(ready);
    EXPECT_EQ(broken, 0) << "of " << killsPerMedium << " kills";
}

INSTANTIATE_TEST_SUITE_P(Media, StoreKill, ::testing::Values("xml", "json"));
