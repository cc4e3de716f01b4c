/*
 * Checks the service registry: it creates a service on the first request for its key, hands the
 * same object to later requests, and on disposal releases services in reverse order of their
 * completion. Most tests use a fresh registry from the fixture and read the order of disposal from
 * the shared event list; the ServiceRegistryInstance tests use the process's own services.
 * Behaviour at process exit is checked in a child process, whose exit code carries the result.
 */
#include "core/localizer/Localized.h"
#include "core/object/CObject.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Mutexes.h"
#include "core/text/TextServices.h"
#include "tests/support/Isolation.h"
#include "tests/support/PrintableText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavo {
namespace {

// These are globals because creators and disposal hooks are plain function pointers and cannot
// capture a test's state.
std::vector<std::string> events;
// Borrowed from the fixture's own_. It keeps its value while own_ is being reset, which lets
// disposal hooks ask the registry that is going away.
CGlobalObjFactory* registry = nullptr;
std::atomic<int> creations{0};

/// A service that names itself in the event list when it goes.
class CNamedService : public CObject {
public:
    explicit CNamedService(std::string name, void (*onDisposal)() = nullptr)
        : name_(std::move(name)), onDisposal_(onDisposal) {}
    ~CNamedService() override {
        // Recorded before the hook runs, so whatever the hook adds comes after the service's own
        // entry.
        events.push_back("disposed " + name_);
        if (onDisposal_)
            onDisposal_();
    }

private:
    std::string name_;
    void (*onDisposal_)();
};

template <const char* Name>
struct Service {
    // Its address is the key and its value is never read; each name gives an instantiation, and so
    // a key, of its own.
    static inline const char key = 0;
    // Copied into the service when it is created, so it must be set before the first get; being
    // static, it must be cleared again for later tests.
    static inline void (*onDisposal)() = nullptr;
    static P<CNamedService>& create(P<CNamedService>& out) {
        ++creations;
        out = makeP<CNamedService>(Name, onDisposal);
        return out;
    }
    static P<CNamedService>& get() { return registry->getObject<CNamedService>(&key, create); }
};

constexpr char inner[] = "inner", outer[] = "outer", slow[] = "slow", older[] = "older", newer[] = "newer";

class ServiceRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        creations = 0;
        own_ = CGlobalObjFactory::make();
        registry = own_.get();
    }
    void TearDown() override {
        own_.reset();
        registry = nullptr;
    }
    // Ends the registry in mid-test so that its events can be read; TearDown then finds own_
    // already empty.
    void dispose() { own_.reset(); }

    P<CGlobalObjFactory> own_;
};

TEST_F(ServiceRegistry, RacingThreadsGetOneService) {
    static P<CNamedService>& (*slowCreate)(P<CNamedService>&) = [](P<CNamedService>& out) -> P<CNamedService>& {
        // Keeps the creation open long enough for the other threads to ask for the same key
        // meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return Service<slow>::create(out);
    };
    // Each thread writes to its own slot, and the slots are read after the joins, so they need no
    // lock.
    std::vector<CNamedService*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back(
            [&slot] { slot = registry->getObject<CNamedService>(&Service<slow>::key, slowCreate).get(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(std::set<CNamedService*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_NE(seen[0], nullptr);
}

TEST_F(ServiceRegistry, NestedCreationStandsEarlierAndIsDisposedLater) {
    static P<CNamedService>& (*outerCreate)(P<CNamedService>&) = [](P<CNamedService>& out) -> P<CNamedService>& {
        // Asks the registry for another service from within a creator. The inner one is complete
        // before the outer one, and so it is disposed after it.
        Service<inner>::get();
        return Service<outer>::create(out);
    };
    registry->getObject<CNamedService>(&Service<outer>::key, outerCreate);
    EXPECT_EQ(creations, 2);
    dispose();
    EXPECT_EQ(events, (std::vector<std::string>{"disposed outer", "disposed inner"}));
}

TEST_F(ServiceRegistry, ThrowingCreatorLeavesTheKeyMissingForTheNextRequest) {
    static const char key = 0;
    static P<CNamedService>& (*failing)(P<CNamedService>&) = [](P<CNamedService>& out) -> P<CNamedService>& {
        // Fills the result before throwing: the half-made service must be released at once, not
        // kept under the key.
        out = makeP<CNamedService>("half made");
        throw std::runtime_error("creator failed");
    };
    EXPECT_THROW(registry->getObject<CNamedService>(&key, failing), std::runtime_error);
    EXPECT_EQ(events, (std::vector<std::string>{"disposed half made"}));
    EXPECT_TRUE(registry->getObject<CNamedService>(&key, Service<newer>::create));
    // The failing creator does not count itself, so this 1 is the second request's.
    EXPECT_EQ(creations, 1);
}

TEST_F(ServiceRegistry, DisposalServesLivingServicesAndRefusesGoneOnes) {
    // The older service goes last; when it asks for the newer one, that one is gone already.
    Service<older>::onDisposal = [] {
        // The exception has to be caught here: the hook runs inside a destructor, and one that
        // escaped would end the program.
        try {
            Service<newer>::get();
            events.push_back("served a disposed service");
        } catch (const std::logic_error&) {
            events.push_back("refused");
        }
    };
    Service<newer>::onDisposal = [] {
        if (Service<older>::get())
            events.push_back("served older");
    };
    Service<older>::get();
    Service<newer>::get();
    dispose();
    Service<older>::onDisposal = Service<newer>::onDisposal = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"disposed newer", "served older", "disposed older", "refused"}));
}

TEST_F(ServiceRegistry, ServiceHeldElsewhereOutlivesDisposal) {
    P<CNamedService> kept = Service<older>::get();
    dispose();
    // Disposal gives up the registry's own reference and no more; the service goes when kept, the
    // last holder, is reset.
    EXPECT_TRUE(events.empty());
    kept.reset();
    EXPECT_EQ(events, (std::vector<std::string>{"disposed older"}));
}

TEST(ServiceRegistryInstance, SharedStringsAreSevenDistinctObjects) {
    std::set<IString*> strings{getEmptyUTF8String().get(), getNullCPString().get(),    getNullUTF32String().get(),
                               getNullUTF8String().get(),  getNullWCharString().get(), getNullLatin1String().get(),
                               getNullUTF16String().get()};
    EXPECT_EQ(strings.size(), 7u);
    EXPECT_EQ(getNullUTF8String().get(), getNullUTF8String().get());
}

TEST(ServiceRegistryInstance, MutexesOfTheProcessFactoryAreReentrant) {
    CMutexLocker outerLock(getGlobalStaticMutex());
    // The same thread locks twice; a mutex that is not reentrant would hang here.
    CMutexLocker innerLock(getGlobalStaticMutex());
    EXPECT_EQ(getMutexFactory().get(), getMutexFactory().get());
}

// Run in a child process: a service whose destructor needs other services while the module ends.
constexpr char exitChildVariable[] = "ROLLCAST_REGISTRY_EXIT_CHILD";

class CNeedsServicesAtExit : public CObject {
public:
    ~CNeedsServicesAtExit() override {
        // Runs while the process ends, too late for a test assertion, so a failure is reported by
        // aborting, which makes the child's exit code non-zero.
        if (textNeedingServices() != "still served")
            std::abort();
    }
    static std::string textNeedingServices() {
        return tests::printable(localized(String("tavo.test.key"), String("still served")) + String());
    }
};

P<CNeedsServicesAtExit>& createNeedsServicesAtExit(P<CNeedsServicesAtExit>& out) {
    out = makeP<CNeedsServicesAtExit>();
    return out;
}

TEST(ServiceRegistryExitChild, RegistersAServiceThatNeedsOthersWhenItGoes) {
    // Does nothing in a normal run; the parent test sets the variable and selects this test by its
    // filter.
    if (!tavo::testing::isChild(exitChildVariable))
        GTEST_SKIP() << "runs only as the child of ServiceRegistryInstance.ProcessExitDisposesServicesInOrder";
    static const char key = 0;
    // What the destructor needs is made first, so it is disposed after the service.
    ASSERT_EQ(CNeedsServicesAtExit::textNeedingServices(), "still served");
    ASSERT_TRUE(getService<CNeedsServicesAtExit>(&key, createNeedsServicesAtExit));
}

TEST(ServiceRegistryInstance, ProcessExitDisposesServicesThatUseOthers) {
    EXPECT_EQ(tavo::testing::runInChild(L"ServiceRegistryExitChild.*", exitChildVariable), 0u);
}

} // namespace
} // namespace tavo
