/*
 * Checks how the stream manager chooses among its registered factories, using a factory that
 * counts its requests. The manager asks them in the order of registration and stops at the first
 * one that gives a stream or raises. When nobody serves the URI, the try forms give null and the
 * throwing form raises. One case changes the registration from inside a request, since a factory
 * is free to do that.
 */
#include "core/errors/CURIError.h"
#include "core/uri/CURI.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/CStreamManager.h"
#include <functional>
#include <gtest/gtest.h>

using namespace tavo;

namespace {

/// Serves every URI with an empty memory stream, or raises; counts how often it was asked.
class CountingFactory : public CStreamFactoryBase {
public:
    explicit CountingFactory(bool raises = false) : raises_(raises) {}
    int asked = 0;
    // Runs once, on the next request, before the stream or the error is given.
    std::function<void()> onAsked;

    P<IInStream> tryOpenInStream(const IURI*, std::int32_t) override { return answer(); }
    P<IResetableInStream> tryOpenResetableInStream(const IURI*, std::int32_t) override { return answer(); }
    P<ISeekableInStream> tryOpenSeekableInStream(const IURI*, std::int32_t) override { return answer(); }
    P<IOutStream> tryOpenOutStream(const IURI*, std::int32_t, std::int32_t, bool) override { return answer(); }
    P<IResetableOutStream> tryOpenResetableOutStream(const IURI*, std::int32_t, std::int32_t, bool) override {
        return answer();
    }
    P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI*, std::int32_t, std::int32_t, bool) override {
        return answer();
    }
    P<IIOStream> tryOpenIOStream(const IURI*, std::int32_t, std::int32_t, bool) override { return answer(); }
    P<IResetableIOStream> tryOpenResetableIOStream(const IURI*, std::int32_t, std::int32_t, bool) override {
        return answer();
    }
    P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI*, std::int32_t, std::int32_t, bool) override {
        return answer();
    }

private:
    // The nine forms above all end here, because a memory stream can be returned as each of their
    // interfaces. The count goes up first, so a request that ends in an error is counted too.
    P<CMemoryIOStream> answer() {
        ++asked;
        // Taking the hook out of the member before the call keeps a nested request from running it
        // again.
        if (auto call = std::exchange(onAsked, nullptr))
            call();
        // This reads a member after the hook has run, so the factory must still be alive even when
        // the hook has unregistered it.
        if (raises_)
            throw CError(String("refused"));
        return makeP<CMemoryIOStream>();
    }
    bool raises_;
};

const P<IURI> someURI = makeP<CURI>(String("mem:/x"));

} // namespace

TEST(StreamManager, WithoutFactoriesTryFormsAreEmptyAndThrowingFormsRaise) {
    P<CStreamManager> manager = makeP<CStreamManager>();
    EXPECT_FALSE(manager->tryOpenInStream(someURI.get(), ShareMode::Read));
    EXPECT_FALSE(manager->tryOpenSeekableIOStream(someURI.get(), 0, 2, false));
    EXPECT_THROW(manager->openOutStream(someURI.get(), 0, 2, false), CFileNotFoundError);
}

TEST(StreamManager, TheFirstRegisteredAnswersUntilItIsUnregistered) {
    P<CStreamManager> manager = makeP<CStreamManager>();
    P<CountingFactory> first = makeP<CountingFactory>();
    P<CountingFactory> second = makeP<CountingFactory>();
    manager->registerFactory(first.get());
    manager->registerFactory(second.get());
    // A repeated registration counts as a further one behind the others, as if the list were
    // first, second, first.
    manager->registerFactory(first.get());
    EXPECT_TRUE(manager->openInStream(someURI.get(), ShareMode::Read));
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 0);
    // Takes away one registration, the earlier one. The second factory answers next, and once it
    // is gone too, the remaining registration of the first serves again.
    manager->unregisterFactory(first.get());
    manager->openInStream(someURI.get(), ShareMode::Read);
    EXPECT_EQ(second->asked, 1);
    manager->unregisterFactory(second.get());
    manager->openInStream(someURI.get(), ShareMode::Read);
    EXPECT_EQ(first->asked, 2);
    // Unregistering a factory that was never registered must pass without an error.
    manager->unregisterFactory(makeP<CountingFactory>().get());
}

TEST(StreamManager, AFactoryErrorEndsTheSearch) {
    P<CStreamManager> manager = makeP<CStreamManager>();
    P<CountingFactory> raising = makeP<CountingFactory>(true);
    P<CountingFactory> later = makeP<CountingFactory>();
    manager->registerFactory(raising.get());
    manager->registerFactory(later.get());
    // Even a try form lets the error through: null is kept for the case that no factory serves the
    // URI.
    EXPECT_THROW(manager->tryOpenInStream(someURI.get(), ShareMode::Read), CError);
    EXPECT_EQ(later->asked, 0);
}

TEST(StreamManager, AFactoryThatUnregistersWhileAskedIsSafe) {
    P<CStreamManager> manager = makeP<CStreamManager>();
    P<CountingFactory> first = makeP<CountingFactory>(true);
    P<CountingFactory> second = makeP<CountingFactory>();
    manager->registerFactory(first.get());
    manager->registerFactory(second.get());
    // The raw pointer is captured by value because first is set to null before the hook runs;
    // reading first inside it would give null.
    first->onAsked = [&, self = first.get()] {
        manager->unregisterFactory(self);
        manager->unregisterFactory(second.get());
    };
    first = nullptr; // the manager's snapshot keeps the factory alive while it runs
    // The error is thrown after the hook, so it shows that the factory ran to its end although
    // both were unregistered by then. The next request finds nobody and gives null.
    EXPECT_THROW(manager->tryOpenInStream(someURI.get(), ShareMode::Read), CError);
    EXPECT_FALSE(manager->tryOpenInStream(someURI.get(), ShareMode::Read));
}
