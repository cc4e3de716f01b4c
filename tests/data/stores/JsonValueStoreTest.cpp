/*
 * Tests a JSON value store against a real file in a temporary folder, checking both what the store
 * answers and the exact text on disk. Setters change only the content in memory, and flush writes
 * it out. That is why several tests open a second store on the same file to see what was really
 * saved. The flags given to open decide whether the file is read at the start and whether flush
 * may write it. The failure tests then show that neither a bad parse nor a blocked file costs the
 * old content.
 */
#include "core/errors/CException.h"
#include "core/errors/CURIError.h"
#include "core/text/StringConversions.h"
#include "data/filesystem/FileStreams.h"
#include "data/json/CJsonParser.h"
#include "data/stores/CJsonValueStore.h"
#include "data/streams/CStringStreams.h"
#include "tests/support/PrintableText.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

using namespace tavo;
using tests::printable;

namespace {

class JsonStore : public ::testing::Test {
protected:
    P<CJsonValueStore> open(std::int32_t flags, const wchar_t* file = L"s.json") {
        return makeP<CJsonValueStore>(folder_.uri(file).get(), flags);
    }
    tests::TempFolder folder_{L"json"};
};

} // namespace

TEST_F(JsonStore, FlagsDecideWhetherTheFileIsReadAndWritten) {
    folder_.write(L"s.json", R"({"a": 1})");
    P<CJsonValueStore> readOnly = open(StoreFlag::Read);
    EXPECT_EQ(readOnly->getInt64(String("a"), 0, nullptr), 1);
    // The change is accepted in memory, but without the Write flag the flush leaves the file as it
    // was, down to its one-line layout.
    readOnly->setInt(String("b"), 2);
    readOnly->flush();
    EXPECT_EQ(folder_.read(L"s.json"), R"({"a": 1})");

    // Without the Read flag the store starts empty although the file exists, so its flush replaces
    // the old "a" instead of merging with it.
    P<CJsonValueStore> writeOnly = open(StoreFlag::Write);
    EXPECT_FALSE(writeOnly->hasValue(String("a")));
    writeOnly->setInt(String("b"), 2);
    writeOnly->flush();
    EXPECT_EQ(folder_.read(L"s.json"), "{\n\t\"b\": 2\n}");
}

TEST_F(JsonStore, GettersFollowTheKindsOfTheMembers) {
    // "over" and "under" lie one past the ends of a 32-bit integer, so getInt must give the
    // default 7 rather than a wrapped number.
    folder_.write(L"s.json",
                  R"({"max": 2147483647, "over": 2147483648, "under": -2147483649, "t": "true", "T": "TRUE", "n": 5})");
    P<CJsonValueStore> store = open(StoreFlag::ReadWrite);
    EXPECT_EQ(store->getInt(String("max"), 0, nullptr), 2147483647);
    EXPECT_EQ(store->getInt(String("over"), 7, nullptr), 7);
    EXPECT_EQ(store->getInt(String("under"), 7, nullptr), 7);
    // A string is not converted to a number, yet getBool below does accept the string "true".
    EXPECT_EQ(store->getInt(String("t"), 7, nullptr), 7);
    EXPECT_TRUE(store->getBool(String("t"), false, nullptr));
    // The default is true, so the false result shows that "TRUE" was found and compared with
    // regard to case.
    EXPECT_FALSE(store->getBool(String("T"), true, nullptr));
    EXPECT_TRUE(store->getBool(String("n"), true, nullptr));
    EXPECT_THROW(store->getBinary(String("t"), nullptr, nullptr), CException);
    store->setDouble(String("d"), 3.0);
    store->flush();
    EXPECT_EQ(open(StoreFlag::Read)->getDouble(String("d"), -1, nullptr), 3.0);
}

TEST_F(JsonStore, HalfSurrogatePairsAreWrittenAsEscapesAndReadBack) {
    P<CJsonValueStore> store = open(StoreFlag::ReadWrite);
    // The name ends in a lone high surrogate. The value starts with a lone low one, followed by a
    // complete pair.
    const String half = fromWChar(L"x\xD800");
    store->setString(half, fromWChar(L"\xDC00\U0001F600"));
    store->flush();
    EXPECT_EQ(folder_.read(L"s.json"), "{\n\t\"x\\ud800\": \"\\udc00\xF0\x9F\x98\x80\"\n}");
    const String back = toWChar(open(StoreFlag::Read)->getString(half, String(), nullptr));
    EXPECT_EQ(std::wstring(back.wideData(), static_cast<std::size_t>(back->byteLength()) / 2), L"\xDC00\U0001F600");
}

TEST_F(JsonStore, ReadOnlySubStoreLeavesASameNamedValue) {
    P<CJsonValueStore> store = open(StoreFlag::ReadWrite);
    store->setString(String("x"), String("keep"));
    // Opened for reading only, a name that holds a string gives an empty store that is not tied to
    // the parent, so the string survives.
    P<IValueStore> detached = store->openSubStore(String("x"), StoreFlag::Read);
    ASSERT_TRUE(detached);
    EXPECT_FALSE(detached->hasValue(String("anything")));
    EXPECT_EQ(printable(store->getString(String("x"), String(), nullptr)), "keep");
    // With the Write flag the string gives way to a sub-store, which hasValue also counts as a
    // value.
    P<IValueStore> replacing = store->openSubStore(String("x"), StoreFlag::ReadWrite);
    EXPECT_TRUE(store->hasSubStore(String("x")));
    EXPECT_TRUE(store->hasValue(String("x")));
}

TEST_F(JsonStore, AFailedParseKeepsTheContentAndTheFile) {
    P<CJsonValueStore> store = open(StoreFlag::ReadWrite);
    store->setInt(String("keep"), 1);
    store->flush();
    const std::string good = folder_.read(L"s.json");
    folder_.write(L"s.json", R"({"keep": [1,})");
    EXPECT_THROW(store->reload(), CJsonParserError);
    EXPECT_EQ(store->getInt(String("keep"), 0, nullptr), 1);
    folder_.write(L"s.json", good);
    // This text ends after the colon, so load fails in mid-object. The set and flush that follow
    // show that the store still works on its file.
    P<CStringInStream> bad = makeP<CStringInStream>("{\"x\": ");
    EXPECT_THROW(store->load(bad.get()), CParseError);
    store->setInt(String("keep"), 3);
    store->flush();
    EXPECT_EQ(open(StoreFlag::Read)->getInt(String("keep"), 0, nullptr), 3);
}

TEST_F(JsonStore, AFailedWriteLeavesTheOldFileWhole) {
    P<CJsonValueStore> store = open(StoreFlag::ReadWrite);
    store->setInt(String("a"), 1);
    store->flush();
    const std::string before = folder_.read(L"s.json");
    store->setInt(String("a"), 2);
    // The exclusive handle keeps others from opening or replacing the file, which makes the flush
    // fail.
    P<IInStream> holder = openInStream(folder_.uri(L"s.json").get(), ShareMode::None);
    EXPECT_THROW(store->flush(), CError);
    holder->close();
    EXPECT_EQ(folder_.read(L"s.json"), before);
    // The failed flush did not drop the change, so a second one writes the 2 without another set.
    store->flush();
    EXPECT_EQ(open(StoreFlag::Read)->getInt(String("a"), 0, nullptr), 2);
}

TEST_F(JsonStore, ATopLevelArrayGivesAnEmptyStoreThatWritesAnObject) {
    folder_.write(L"s.json", "[1, 2]");
    P<CJsonValueStore> store = open(StoreFlag::ReadWrite);
    EXPECT_FALSE(store->getValueNames()->hasNext());
    // This flush writes even though nothing was set, and it replaces the array.
    store->flush();
    EXPECT_EQ(folder_.read(L"s.json"), "{\n\n}");
}

TEST_F(JsonStore, AFileThatCannotBeReadIsAnErrorNotAnEmptyStore) {
    folder_.write(L"s.json", R"({"keep": 1})");
    P<IInStream> holder = openInStream(folder_.uri(L"s.json").get(), ShareMode::None);
    // The error has to come at opening: a store that started empty here would erase "keep" at its
    // next flush.
    EXPECT_THROW(open(StoreFlag::ReadWrite), CError);
    holder->close();
    EXPECT_EQ(open(StoreFlag::ReadWrite)->getInt(String("keep"), 0, nullptr), 1);
}
