#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/memory/CMemoryBlock.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "data/stores/IValueStore.h"
#include "tests/support/Enumerations.h"
#include "tests/support/PrintableText.h"
#include "tests/support/TempFolder.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace tavo;
using tests::namesOf;
using tests::printable;

namespace {

/// Opens one medium's store through the process's value-store manager, and again after a flush.
class StoreTable : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::string kind = GetParam();
        if (kind == "registry") {
            uri_ = makeP<CURI>(String("registry:HKEY_CURRENT_USER/Software/RollcastTests/table") +
                               CInt64::toString(::GetCurrentProcessId()));
        } else {
            uri_ = folder_.uri(kind == "xml" ? L"table.xml" : L"table.json");
        }
    }
    void TearDown() override {
        if (std::string(GetParam()) == "registry") {
            P<IValueStore> parent = open(makeP<CURI>(String("registry:HKEY_CURRENT_USER/Software/RollcastTests")));
            parent->removeSubStore(String("table") + CInt64::toString(::GetCurrentProcessId()));
        }
    }

    P<IValueStore> open(const P<IURI>& uri) {
        P<IValueStoreManager> manager = getValueStoreManager();
        P<IValueStore> store = manager->create(uri.get(), StoreFlag::ReadWrite);
        EXPECT_TRUE(store);
        return store;
    }
    P<IValueStore> open() { return open(uri_); }
    P<IValueStore> reopen(const P<IValueStore>& store) {
        store->flush();
        return open();
    }

    tests::TempFolder folder_{L"stores"};
    P<IURI> uri_;
};

} // namespace

TEST_P(StoreTable, EveryTypeSurvivesReopening) {
    P<IValueStore> store = open();
    const String greeting = fromUTF8("Gr\xC3\xBC\xC3\x9F"
                                     "e \xE2\x82\xAC");
    store->setString(String("text"), greeting);
    store->setString(String("empty"), String());
    store->setInt(String("int"), -5);
    store->setInt64(String("int64"), (std::int64_t{1} << 40) + 1);
    store->setBool(String("bool"), true);
    store->setDouble(String("double"), 0.25);
    const std::int64_t limits[] = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    for (std::size_t i = 0; i < std::size(limits); ++i) {
        const String name = String("limit") + CInt::toString(static_cast<std::int32_t>(i));
        if (i < 2)
            store->setInt(name, static_cast<std::int32_t>(limits[i]));
        else
            store->setInt64(name, limits[i]);
    }
    P<IValueStore> again = reopen(store);
    for (std::size_t i = 0; i < std::size(limits); ++i) {
        const String name = String("limit") + CInt::toString(static_cast<std::int32_t>(i));
        EXPECT_EQ(i < 2 ? again->getInt(name, 0, nullptr) : again->getInt64(name, 0, nullptr), limits[i]) << i;
    }
    bool found = false;
    EXPECT_EQ(printable(again->getString(String("text"), String(), &found)), printable(greeting));
    EXPECT_TRUE(found);
    EXPECT_EQ(again->getInt(String("int"), 0, &found), -5);
    EXPECT_TRUE(found);
    EXPECT_EQ(again->getInt64(String("int64"), 0, &found), (std::int64_t{1} << 40) + 1);
    EXPECT_TRUE(again->getBool(String("bool"), false, &found));
    EXPECT_DOUBLE_EQ(again->getDouble(String("double"), 0, &found), 0.25);
    EXPECT_TRUE(found);
    EXPECT_TRUE(again->hasValue(String("empty")));
}

TEST_P(StoreTable, MissingValuesGiveTheCallersDefaultsUnchanged) {
    P<IValueStore> store = open();
    bool found = true;
    EXPECT_EQ(printable(store->getString(String("absent"), String("dflt"), &found)), "dflt");
    EXPECT_FALSE(found);
    EXPECT_EQ(store->getInt(String("absent"), 7), 7);
    EXPECT_EQ(store->getInt64(String("absent"), -9), -9);
    EXPECT_TRUE(store->getBool(String("absent"), true));
    EXPECT_EQ(store->getDouble(String("absent"), 2.718281828), 2.718281828);
    EXPECT_FALSE(store->hasValue(String("absent")));
    EXPECT_FALSE(store->hasSubStore(String("absent")));
}

TEST_P(StoreTable, SubStoresNestListAndGo) {
    P<IValueStore> store = open();
    P<IValueStore> child = store->openSubStore(String("child"), StoreFlag::ReadWrite);
    ASSERT_TRUE(child);
    P<IValueStore> grandchild = child->openSubStore(String("grand child"), StoreFlag::ReadWrite);
    ASSERT_TRUE(grandchild);
    grandchild->setInt(String("n"), 42);
    store->setInt(String("top"), 1);
    P<IValueStore> again = reopen(store);
    EXPECT_TRUE(again->hasSubStore(String("child")));
    EXPECT_EQ(namesOf(*again->getSubStoreNames()), std::set<std::string>{"child"});
    P<IValueStore> path = again->openSubStore(String("child"), StoreFlag::Read);
    ASSERT_TRUE(path);
    P<IValueStore> deep = path->openSubStore(String("grand child"), StoreFlag::Read);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->getInt(String("n"), 0), 42);
    again->removeSubStore(String("child"));
    P<IValueStore> last = reopen(again);
    EXPECT_FALSE(last->hasSubStore(String("child")));
    EXPECT_EQ(last->getInt(String("top"), 0), 1);
}

TEST_P(StoreTable, WhatIsRemovedAndMadeAgainStartsAfresh) {
    P<IValueStore> store = open();
    P<IValueStore> child = store->openSubStore(String("c"), StoreFlag::ReadWrite);
    child->openSubStore(String("g"), StoreFlag::ReadWrite)->setInt(String("deep"), 1);
    child->setInt(String("old"), 1);
    store->setString(String("v"), String("old"));
    store = reopen(store);
    store->removeSubStore(String("c"));
    store->removeValue(String("v"));
    P<IValueStore> made = store->openSubStore(String("c"), StoreFlag::ReadWrite);
    ASSERT_TRUE(made);
    made->setInt(String("new"), 2);
    store->setString(String("v"), String("new"));
    P<IValueStore> again = reopen(store);
    P<IValueStore> back = again->openSubStore(String("c"), StoreFlag::Read);
    ASSERT_TRUE(back);
    EXPECT_EQ(namesOf(*back->getValueNames()), std::set<std::string>{"new"});
    EXPECT_FALSE(back->hasSubStore(String("g")));
    EXPECT_EQ(printable(again->getString(String("v"), String(), nullptr)), "new");
}

TEST_P(StoreTable, RemovedValuesLeaveTheList) {
    P<IValueStore> store = open();
    for (const char* name : {"a", "b c", "d"})
        store->setString(String(name), String("v"));
    store->removeValue(String("d"));
    P<IValueStore> again = reopen(store);
    EXPECT_EQ(namesOf(*again->getValueNames()), (std::set<std::string>{"a", "b c"}));
    EXPECT_FALSE(again->hasValue(String("d")));
}

TEST_P(StoreTable, DoublesReadBackBitForBit) {
    const double exact[] = {-0.0,
                            123.456789,
                            2.0 / 3,
                            9007199254740992.0,
                            0.1,
                            -1.5e300,
                            1e-300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::min()};
    P<IValueStore> store = open();
    for (std::size_t i = 0; i < std::size(exact); ++i)
        store->setDouble(String("d") + CInt::toString(static_cast<std::int32_t>(i)), exact[i]);
    P<IValueStore> again = reopen(store);
    for (std::size_t i = 0; i < std::size(exact); ++i) {
        bool found = false;
        const double back = again->getDouble(String("d") + CInt::toString(static_cast<std::int32_t>(i)), 0, &found);
        EXPECT_TRUE(found) << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(exact[i])) << exact[i];
    }
}

TEST_P(StoreTable, NonFiniteDoublesReadBackOrAreRefused) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nonFinite[] = {infinity, -infinity, std::numeric_limits<double>::quiet_NaN()};
    // JSON has no text for them.
    const bool refused = std::string(GetParam()) == "json";
    P<IValueStore> store = open();
    store->setInt(String("bystander"), 7);
    for (std::size_t i = 0; i < std::size(nonFinite); ++i) {
        const String name = String("d") + CInt::toString(static_cast<std::int32_t>(i));
        if (refused)
            EXPECT_THROW(store->setDouble(name, nonFinite[i]), CInvalidArgError) << i;
        else
            store->setDouble(name, nonFinite[i]);
    }
    P<IValueStore> again = reopen(store);
    for (std::size_t i = 0; i < std::size(nonFinite); ++i) {
        const String name = String("d") + CInt::toString(static_cast<std::int32_t>(i));
        EXPECT_EQ(again->hasValue(name), !refused) << i;
        const double back = again->getDouble(name, 0.5, nullptr);
        if (refused)
            EXPECT_EQ(back, 0.5) << i;
        else if (std::isnan(nonFinite[i]))
            EXPECT_TRUE(std::isnan(back)) << i;
        else
            EXPECT_EQ(back, nonFinite[i]) << i;
    }
    EXPECT_EQ(again->getInt(String("bystander"), 0), 7);
}

TEST_P(StoreTable, AwkwardTextsReadBackOrAreRefused) {
    struct Case {
        std::wstring text;
        bool xmlCannotHold; // U+0000 and half surrogate pairs
    };
    const Case cases[] = {
        {std::wstring(L"a\0b", 3), true}, {L"\xD800", true},    {L"x\xDC00y", true}, {L"\xFFFF", false},
        {L"\xFEFF\xFFFE", false},         {L"\x01\x1F", false}, {L"\r\n\t ", false}, {L"\U0001F600", false},
    };
    const bool xml = std::string(GetParam()) == "xml";
    P<IValueStore> store = open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const String name = String("t") + CInt::toString(static_cast<std::int32_t>(i));
        const String text = fromWChar(cases[i].text.data(), static_cast<int>(cases[i].text.size()));
        if (xml && cases[i].xmlCannotHold)
            EXPECT_THROW(store->setString(name, text), CInvalidArgError) << i;
        else
            store->setString(name, text);
    }
    P<IValueStore> again = reopen(store);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const String name = String("t") + CInt::toString(static_cast<std::int32_t>(i));
        const String back = toWChar(again->getString(name, String("refused"), nullptr));
        const std::wstring expected = xml && cases[i].xmlCannotHold ? L"refused" : cases[i].text;
        EXPECT_EQ(std::wstring(back.wideData(), static_cast<std::size_t>(back->byteLength()) / 2), expected) << i;
    }
}

TEST_P(StoreTable, KeepsItsOwnCopyOfTheNamesAndTextsItIsGiven) {
    // A String made from a const pointer only borrows the caller's buffer: the caller may change or
    // free it as soon as the setter returns.
    P<IValueStore> store = open();
    std::vector<std::string> buffers;
    auto borrowed = [&](const char* text) {
        buffers.emplace_back(text);
        return String(static_cast<const char*>(buffers.back().c_str()));
    };
    buffers.reserve(16);
    const String value = borrowed("value");
    store->setString(borrowed("text"), value);
    store->setInt(borrowed("int"), 1);
    store->setInt64(borrowed("int64"), 2);
    store->setBool(borrowed("bool"), true);
    store->setDouble(borrowed("double"), 0.5);
    store->openSubStore(borrowed("sub"), StoreFlag::ReadWrite)->setInt(borrowed("inner"), 3);
    for (std::string& buffer : buffers)
        buffer.assign(buffer.size(), '#');
    P<IValueStore> again = reopen(store);
    EXPECT_EQ(printable(again->getString(String("text"), String(), nullptr)), "value");
    EXPECT_EQ(again->getInt(String("int"), 0, nullptr), 1);
    EXPECT_EQ(again->getInt64(String("int64"), 0, nullptr), 2);
    EXPECT_TRUE(again->getBool(String("bool"), false, nullptr));
    EXPECT_EQ(again->getDouble(String("double"), 0, nullptr), 0.5);
    P<IValueStore> sub = again->openSubStore(String("sub"), StoreFlag::Read);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->getInt(String("inner"), 0, nullptr), 3);
}

TEST_P(StoreTable, BlobsReadBackWhereTheMediumHoldsThem) {
    std::string every(256, '\0');
    for (int i = 0; i < 256; ++i)
        every[static_cast<std::size_t>(i)] = static_cast<char>(i);
    const std::string blobs[] = {std::string(), every, std::string(65536, '\x5A')};
    P<IValueStore> store = open();
    if (std::string(GetParam()) == "json") { // a medium without binary values
        EXPECT_THROW(store->setBinary(String("b"), every.data(), 256), CException);
        return;
    }
    for (std::size_t i = 0; i < std::size(blobs); ++i)
        store->setBinary(String("b") + CInt::toString(static_cast<std::int32_t>(i)), blobs[i].data(),
                         static_cast<std::int32_t>(blobs[i].size()));
    EXPECT_THROW(store->setBinary(String("null"), nullptr, 3), CInvalidArgError);
    P<IValueStore> again = reopen(store);
    const P<IMemoryBlock> fallback = makeP<CMemoryBlock>(3, "dft");
    for (std::size_t i = 0; i < std::size(blobs); ++i) {
        bool found = false;
        P<IMemoryBlock> back =
            again->getBinary(String("b") + CInt::toString(static_cast<std::int32_t>(i)), fallback.get(), &found);
        ASSERT_TRUE(back) << i;
        EXPECT_TRUE(found) << i;
        EXPECT_EQ(
            std::string(reinterpret_cast<const char*>(back->getData()), static_cast<std::size_t>(back->getSize())),
            blobs[i])
            << i;
    }
    EXPECT_FALSE(again->hasValue(String("null")));
}

TEST_P(StoreTable, SubStoresNestAsDeepAsTheirFilesReadBack) {
    P<IValueStore> store = open();
    if (std::string(GetParam()) == "registry")
        GTEST_SKIP() << "the registry keeps limits of its own";
    store->setInt(String("bystander"), 7);
    // Nesting until refused: a level more than the file's reader takes would lose the whole store.
    P<IValueStore> deepest = store;
    std::int32_t depth = 0;
    for (; depth < 2 * maxSubStoreDepth; ++depth) {
        try {
            deepest = deepest->openSubStore(String("d"), StoreFlag::ReadWrite);
        } catch (const CInvalidArgError&) {
            break;
        }
    }
    EXPECT_EQ(depth, maxSubStoreDepth);
    EXPECT_FALSE(deepest->hasSubStore(String("d")));
    deepest->setInt(String("n"), 1);
    P<IValueStore> again = reopen(store);
    EXPECT_EQ(again->getInt(String("bystander"), 0), 7);
    P<IValueStore> walk = again;
    for (std::int32_t level = 0; level < depth && walk; ++level)
        walk = walk->openSubStore(String("d"), StoreFlag::Read);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->getInt(String("n"), 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Media, StoreTable, ::testing::Values("xml", "json", "registry"));
