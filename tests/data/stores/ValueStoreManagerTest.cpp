/*
 * Checks how a manager picks a store for a URI: it asks its factories in the order of their
 * registration, and the first one that returns a store decides the type. interfaceCast on the
 * result tells which class was made, and an empty result means that no factory accepted the URI.
 */
#include "core/object/InterfaceCast.h"
#include "core/uri/CURI.h"
#include "data/stores/CJsonValueStore.h"
#include "data/stores/CValueStoreManager.h"
#include "data/stores/CXmlValueStore.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>

using namespace tavo;

namespace {

/// Makes a JSON store on any URI it is asked for.
struct CatchAll : CObject, IValueStoreFactory {
    P<IValueStore> create(const IURI*, std::int32_t) override { return makeP<CJsonValueStore>(makeP<CVariantMap>()); }
};

} // namespace

TEST(ValueStoreManager, ChoosesTheStoreByExtensionAndScheme) {
    tests::TempFolder folder(L"manager");
    P<CValueStoreManager> manager = makeP<CValueStoreManager>();
    manager->registerFactory(makeP<CXmlValueStoreFactory>().get());
    manager->registerFactory(makeP<CJsonValueStoreFactory>().get());
    // The extension is matched without regard to case.
    EXPECT_TRUE(interfaceCast<CXmlValueStore>(manager->create(folder.uri(L"A.XML").get(), StoreFlag::Read).get()));
    EXPECT_TRUE(interfaceCast<CJsonValueStore>(manager->create(folder.uri(L"a.Json").get(), StoreFlag::Read).get()));
    EXPECT_FALSE(manager->create(folder.uri(L"a.ini").get(), StoreFlag::Read));
    // The extension alone is not enough: the XML factory also turns down this scheme.
    EXPECT_FALSE(manager->create(makeP<CURI>(String("mem:/a.xml")).get(), StoreFlag::Read));
}

TEST(ValueStoreManager, TheFirstFactoryThatMakesAStoreWins) {
    tests::TempFolder folder(L"manager");
    P<CValueStoreManager> manager = makeP<CValueStoreManager>();
    P<CatchAll> catchAll = makeP<CatchAll>();
    manager->registerFactory(catchAll.get());
    manager->registerFactory(makeP<CXmlValueStoreFactory>().get());
    // The same factory now stands both before and after the XML one.
    manager->registerFactory(catchAll.get());
    EXPECT_TRUE(interfaceCast<CJsonValueStore>(manager->create(folder.uri(L"a.xml").get(), StoreFlag::Read).get()));
    // This removes just the first of the two registrations. The XML factory then comes first for
    // a.xml, while the remaining one still serves mem:/x.
    manager->unregisterFactory(catchAll.get());
    EXPECT_TRUE(interfaceCast<CXmlValueStore>(manager->create(folder.uri(L"a.xml").get(), StoreFlag::Read).get()));
    EXPECT_TRUE(manager->create(makeP<CURI>(String("mem:/x")).get(), StoreFlag::Read));
}
