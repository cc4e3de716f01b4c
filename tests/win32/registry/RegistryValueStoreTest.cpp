#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "data/stores/CXmlValueStore.h"
#include "tests/support/Enumerations.h"
#include "tests/support/PrintableText.h"
#include "tests/support/TempFolder.h"
#include "win32/registry/CRegistryValueStore.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

#include <shlwapi.h>

using namespace tavo;
using namespace tavo::win32;
using tests::namesOf;
using tests::printable;

namespace {

const std::wstring testKey = L"Software\\RollcastTests\\store" + std::to_wstring(::GetCurrentProcessId());

/// A fresh key under HKEY_CURRENT_USER for each test, removed with everything below it.
class RegistryStore : public ::testing::Test {
protected:
    void TearDown() override { ::SHDeleteKeyW(HKEY_CURRENT_USER, testKey.c_str()); }

    P<IValueStore> open(const std::string& below, std::int32_t flags) {
        std::string path;
        for (wchar_t c : testKey)
            path += c == L'\\' ? '/' : static_cast<char>(c);
        const std::string text = "registry:HKEY_CURRENT_USER/" + path + below;
        return factory_->create(makeP<CURI>(String(text.c_str())).get(), flags);
    }
    HKEY rawKey(const std::wstring& below = L"") {
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, (testKey + below).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr);
        return key;
    }
    void rawValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        HKEY key = rawKey();
        ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(key);
    }

    P<CRegistryValueStoreFactory> factory_ = makeP<CRegistryValueStoreFactory>();
};

} // namespace

TEST_F(RegistryStore, ParsesRootsAndEscapedPaths) {
    P<IValueStore> store = open("/A%20B/C", StoreFlag::ReadWrite);
    store->setInt(String("n"), 1);
    HKEY key = nullptr;
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, (testKey + L"\\A B\\C").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_TRUE(factory_->create(makeP<CURI>(String("registry:HKEY_CURRENT_USER")).get(), StoreFlag::Read));
    EXPECT_FALSE(factory_->create(makeP<CURI>(String("file:///C:/a.xml")).get(), StoreFlag::Read));
    try {
        factory_->create(makeP<CURI>(String("registry:hkey_current_user/Software")).get(), StoreFlag::Read);
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(printable(error.getMessage()), "Unknown registry base key: hkey_current_user");
    }
}

TEST_F(RegistryStore, AMissingKeyGivesDefaultsEmptyListsAndRefusals) {
    P<IValueStore> store = open("/missing", StoreFlag::Read);
    ASSERT_TRUE(store);
    bool found = true;
    EXPECT_EQ(store->getInt(String("x"), 7, &found), 7);
    EXPECT_FALSE(found);
    EXPECT_FALSE(store->hasValue(String("x")));
    EXPECT_FALSE(store->hasSubStore(String("x")));
    EXPECT_FALSE(store->getValueNames()->hasNext());
    EXPECT_FALSE(store->openSubStore(String("x"), StoreFlag::Read));
    EXPECT_THROW(store->setInt(String("x"), 1), CError);
    EXPECT_THROW(store->removeValue(String("x")), CFileNotFoundError);
    P<IValueStore> made = open("/one/two/three", StoreFlag::ReadWrite);
    EXPECT_TRUE(open("/one/two/three", StoreFlag::Read));
}

TEST_F(RegistryStore, ValuesKeepTheirRegistryTypes) {
    P<IValueStore> store = open("", StoreFlag::ReadWrite);
    store->setBool(String("b"), true);
    EXPECT_EQ(store->getInt(String("b"), 0, nullptr), 1);
    const DWORD five = 5;
    rawValue(L"five", REG_DWORD, &five, 4);
    EXPECT_TRUE(store->getBool(String("five"), false, nullptr));
    store->setDouble(String("d"), 0.5);
    EXPECT_EQ(store->getDouble(String("d"), 0, nullptr), 0.5);
    EXPECT_EQ(store->getBinary(String("d"), nullptr, nullptr)->getSize(), 8);
    EXPECT_EQ(store->getInt64(String("d"), -1, nullptr), -1);
    store->setInt(String("i"), 3);
    EXPECT_EQ(store->getInt64(String("i"), -1, nullptr), -1);
    store->setInt64(String("q"), 1);
    bool found = true;
    EXPECT_EQ(store->getInt(String("q"), -1, &found), -1);
    EXPECT_FALSE(found);
    store->setString(String("e"), String());
    EXPECT_EQ(printable(store->getString(String("e"), String("dflt"), &found)), "");
    EXPECT_TRUE(found);
    rawValue(L"zero", REG_SZ, "", 0);
    EXPECT_EQ(printable(store->getString(String("zero"), String("dflt"), &found)), "dflt");
    EXPECT_FALSE(found);
    rawValue(L"open", REG_SZ, L"abc", 6);
    EXPECT_EQ(printable(store->getString(String("open"), String(), nullptr)), "abc");
}

TEST_F(RegistryStore, RemovingAnEmptyNameIsNotFoundAndKeepsTheKey) {
    P<IValueStore> store = open("", StoreFlag::ReadWrite);
    store->setInt(String("keep"), 1);
    EXPECT_THROW(store->removeSubStore(String()), CFileNotFoundError);
    EXPECT_EQ(store->getInt(String("keep"), 0, nullptr), 1);
    P<IValueStore> child = store->openSubStore(String("child"), StoreFlag::ReadWrite);
    child->setInt(String("x"), 1);
    store->removeSubStore(String("child"));
    EXPECT_FALSE(store->hasSubStore(String("child")));
}

TEST_F(RegistryStore, KeysAndValuesNamedWithLoneSurrogatesGoAsTheyCame) {
    P<IValueStore> store = open("", StoreFlag::ReadWrite);
    for (const wchar_t* units : {L"\xD800", L"\xDC00", L"\xDBFF\xDBFF", L"a\xD800", L"\xD800\\\xDC00"}) {
        const String name = fromWChar(units);
        const std::string shown = printable(name);
        ASSERT_TRUE(store->openSubStore(name, StoreFlag::ReadWrite)) << shown;
        EXPECT_TRUE(store->hasSubStore(name)) << shown;
        store->removeSubStore(name);
        EXPECT_FALSE(store->hasSubStore(name)) << shown;
        store->setInt(name, 1);
        EXPECT_TRUE(store->hasValue(name)) << shown;
        store->removeValue(name);
        EXPECT_FALSE(store->hasValue(name)) << shown;
    }
}

TEST_F(RegistryStore, NamesHoldingNulNeverReachTheValueOrKeyBeforeIt) {
    // The registry ends a name at U+0000: "a\0b" would be the bystander "a".
    P<IValueStore> store = open("", StoreFlag::ReadWrite);
    store->setString(String("a"), String("bystander"));
    store->openSubStore(String("a"), StoreFlag::ReadWrite)->setInt(String("keep"), 1);
    const String withNul = fromWChar(L"a\0b", 3);
    EXPECT_THROW(store->setString(withNul, String("other")), CInvalidArgError);
    EXPECT_THROW(store->setInt(withNul, 2), CInvalidArgError);
    EXPECT_THROW(store->openSubStore(withNul, StoreFlag::ReadWrite), CInvalidArgError);
    EXPECT_FALSE(store->openSubStore(withNul, StoreFlag::Read));
    EXPECT_EQ(printable(store->getString(withNul, String("none"), nullptr)), "none");
    EXPECT_FALSE(store->hasValue(withNul));
    EXPECT_FALSE(store->hasSubStore(withNul));
    EXPECT_THROW(store->removeValue(withNul), CFileNotFoundError);
    EXPECT_THROW(store->removeSubStore(withNul), CFileNotFoundError);
    EXPECT_THROW(open("/a%00b", StoreFlag::ReadWrite), CInvalidArgError);
    EXPECT_EQ(printable(store->getString(String("a"), String(), nullptr)), "bystander");
    P<IValueStore> child = store->openSubStore(String("a"), StoreFlag::Read);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->getInt(String("keep"), 0, nullptr), 1);
    EXPECT_THROW(store->setBinary(String("b"), static_cast<const IMemoryBlock*>(nullptr)), CInvalidArgError);
    EXPECT_THROW(store->setBinary(String("b"), nullptr, 4), CInvalidArgError);
    EXPECT_FALSE(store->hasValue(String("b")));
}

TEST_F(RegistryStore, AssignToCopiesWhatTheTargetCanHoldAndSkipsTheRest) {
    P<IValueStore> store = open("", StoreFlag::ReadWrite);
    store->setString(String("s"), String("text"));
    store->setInt(String("i"), -2);
    store->setInt64(String("q"), 1LL << 40);
    const char bytes[] = {1, 2, 3};
    store->setBinary(String("bin"), bytes, 3);
    rawValue(L"expand", REG_EXPAND_SZ, L"%PATH%", 14);
    const DWORD bigEndian = 0x01000000;
    rawValue(L"big", REG_DWORD_BIG_ENDIAN, &bigEndian, 4);
    rawValue(L"multi", REG_MULTI_SZ, L"a\0b\0", 10);
    rawValue(L"short", REG_DWORD, "\1\2", 2);
    store->openSubStore(String("sub"), StoreFlag::ReadWrite)->setInt(String("deep"), 9);

    tests::TempFolder folder(L"assign");
    P<CXmlValueStore> target = makeP<CXmlValueStore>(folder.uri(L"copy.xml").get(), StoreFlag::ReadWrite);
    store->assignTo(target.get());
    EXPECT_EQ(namesOf(*target->getValueNames()), (std::set<std::string>{"s", "i", "q", "bin", "expand", "big"}));
    EXPECT_EQ(printable(target->getString(String("expand"), String(), nullptr)), "%PATH%");
    EXPECT_EQ(target->getInt(String("big"), 0, nullptr), 1);
    EXPECT_EQ(target->getInt(String("i"), 0, nullptr), -2);
    EXPECT_EQ(target->getInt64(String("q"), 0, nullptr), 1LL << 40);
    EXPECT_EQ(target->getBinary(String("bin"), nullptr, nullptr)->getSize(), 3);
    P<IValueStore> sub = target->openSubStore(String("sub"), StoreFlag::Read);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->getInt(String("deep"), 0, nullptr), 9);
}

TEST(RegistryText, DropsOnlyARealTerminator) {
    auto bytesOf = [](const wchar_t* text, std::size_t units) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(text);
        return std::vector<std::uint8_t>(raw, raw + units * 2);
    };
    EXPECT_EQ(printable(registryText(bytesOf(L"abc", 4))), "abc");
    EXPECT_EQ(printable(registryText(bytesOf(L"abc", 3))), "abc");
    std::vector<std::uint8_t> odd = bytesOf(L"ab", 2);
    odd.push_back('x');
    EXPECT_EQ(printable(registryText(odd)), "ab");
}
