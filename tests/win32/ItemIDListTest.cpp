/*
 * Checks editing, copying and splitting of shell item lists and their conversion to and from
 * shellid URIs. The helper listOf builds lists from strings and itemsOf reads them back, so
 * expectations compare the data bytes of the items in order. Several tests turn on the difference
 * between a null list, which holds no list at all, and an empty one, which has no items.
 */
#include "core/errors/CException.h"
#include "core/errors/CURIError.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "win32/shell/CItemIDList.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavo::win32 {
namespace {

/// The data bytes of each item, in order.
std::vector<std::string> itemsOf(const CItemIDList& list) {
    std::vector<std::string> items;
    // The field cb counts its own two bytes, so the data is cb - 2 bytes long. The walk ends when
    // nextItem returns null.
    for (const SHITEMID* item = list.getFirstItem(); item; item = CItemIDList::nextItem(item))
        items.emplace_back(reinterpret_cast<const char*>(item->abID), item->cb - sizeof(USHORT));
    return items;
}

/// A list of items built from their data bytes.
P<CItemIDList> listOf(const std::vector<std::string>& items) {
    // Items given as plain literals must not contain a zero byte, because std::string would end
    // there.
    auto list = makeEmptyItemIDList();
    for (const std::string& data : items) {
        std::vector<BYTE> item(sizeof(USHORT) + data.size());
        // For "ab" the size is 4 and the item becomes the bytes 04 00 61 62. The buffer is gone
        // after each pass, so the list has to keep its own copy.
        const auto size = static_cast<USHORT>(item.size());
        std::memcpy(item.data(), &size, sizeof size);
        std::memcpy(item.data() + sizeof size, data.data(), data.size());
        list->append(reinterpret_cast<const SHITEMID*>(item.data()));
    }
    return list;
}

std::string uriText(const CItemIDList& list, bool folder) {
    return toUTF8(itemIDListToURI(list, folder)->toString()).narrowData();
}

TEST(ItemIDList, EditsKeepItemsInOrder) {
    auto list = listOf({"\x01", "\x02\x03", "\x04"});
    EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"\x01", "\x02\x03", "\x04"}));
    EXPECT_TRUE(list->removeLast());
    EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"\x01", "\x02\x03"}));
    list->appendList(*listOf({"\x05", "\x06"}));
    EXPECT_EQ(itemsOf(*list), (std::vector<std::string>{"\x01", "\x02\x03", "\x05", "\x06"}));

    CItemIDList none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.removeLast());
    // Appending to a null list starts a new one. The temporary list lives until the end of this
    // statement, which keeps the item pointer valid during the call.
    none.append(listOf({"\x07"})->getFirstItem());
    EXPECT_EQ(itemsOf(none), (std::vector<std::string>{"\x07"}));
    EXPECT_FALSE(makeEmptyItemIDList()->removeLast());
}

TEST(ItemIDList, CopiesAreIndependentAndSelfAssignmentKeepsTheList) {
    auto list = listOf({"ab", "cd"});
    CItemIDList copy(*list);
    list->removeLast();
    EXPECT_EQ(itemsOf(copy), (std::vector<std::string>{"ab", "cd"}));
    CItemIDList& same = copy;
    copy = same;
    EXPECT_EQ(itemsOf(copy), (std::vector<std::string>{"ab", "cd"}));
    // The argument points into the list's own storage, so the items must be copied before the old
    // memory is released.
    copy.assign(copy.get());
    EXPECT_EQ(itemsOf(copy), (std::vector<std::string>{"ab", "cd"}));
    copy.assign(nullptr);
    EXPECT_TRUE(copy.isNull());
}

TEST(ItemIDList, SplitGivesParentAndLastItem) {
    P<CItemIDList> parent, last;
    listOf({"a", "b"})->split(parent, last);
    EXPECT_EQ(itemsOf(*parent), (std::vector<std::string>{"a"}));
    EXPECT_EQ(itemsOf(*last), (std::vector<std::string>{"b"}));

    // A single item leaves an empty parent, not a null one.
    listOf({"a"})->split(parent, last);
    EXPECT_TRUE(parent->isEmpty());
    EXPECT_EQ(itemsOf(*last), (std::vector<std::string>{"a"}));

    // Splitting an empty list sets parent to null, although it still held a list from the call
    // before.
    makeEmptyItemIDList()->split(parent, last);
    EXPECT_TRUE(last->isEmpty());
    EXPECT_FALSE(parent);
}

TEST(ShellIDURI, ItemsAreWrittenAsLowerCaseHexSegments) {
    EXPECT_EQ(uriText(*makeEmptyItemIDList(), false), "shellid:/");
    // The root already ends in a slash, so the folder flag adds no second one.
    EXPECT_EQ(uriText(*makeEmptyItemIDList(), true), "shellid:/");
    EXPECT_EQ(uriText(CItemIDList(), true), "shellid:/");
    EXPECT_EQ(uriText(*listOf({"\xab\x01"}), false), "shellid:/ab01");
    EXPECT_EQ(uriText(*listOf({"\xab\x01"}), true), "shellid:/ab01/");
    EXPECT_EQ(uriText(*listOf({"\x1f\x50", "\x2f\x43\x3a\x5c"}), true), "shellid:/1f50/2f433a5c/");
}

TEST(ShellIDURI, ParsingReadsEitherCaseAndIgnoresAnOddLastDigit) {
    // Two digits make one byte. In "ab0" the pair ab gives one byte and the single 0 is dropped.
    for (auto [text, items] : {std::pair<const char*, std::vector<std::string>>{"shellid:/ab01", {"\xab\x01"}},
                               {"shellid:/ab01/", {"\xab\x01"}},
                               {"SHELLID:/AB01", {"\xab\x01"}},
                               {"shellid:/ab0", {"\xab"}},
                               {"shellid:/1f50/2f433a5c/", {"\x1f\x50", "\x2f\x43\x3a\x5c"}}}) {
        CURI uri{String(text)};
        EXPECT_EQ(itemsOf(*uriToItemIDList(&uri)), items) << text;
    }
    CURI desktop{String("shellid:/")};
    // The root reads back as a null list, although an empty list is written as the same text.
    EXPECT_TRUE(uriToItemIDList(&desktop)->isNull());
}

TEST(ShellIDURI, MalformedURIsRaiseTheirErrors) {
    CURI notHex{String("shellid:/zz")};
    try {
        uriToItemIDList(&notHex);
        FAIL() << "no error";
    } catch (const CParseError& error) {
        EXPECT_EQ(error.getMessage(), String("Error parsing hex data."));
    }
    CURI file{String("file:///C:/x")};
    EXPECT_THROW(uriToItemIDList(&file), CURITypeNotSupportedError);
    // Without the slash after the scheme the text is refused before its digits matter, with a
    // format error instead of a parse error.
    CURI relative{String("shellid:ab")};
    try {
        uriToItemIDList(&relative);
        FAIL() << "no error";
    } catch (const CURIFormatError& error) {
        EXPECT_EQ(error.getMessage(), String("The URI ('shellid:ab') has an invalid format."));
    }
    // The size field holds at most 65,535 bytes, its own two included.
    CURI largest{String("shellid:/") + String(std::string(2 * 65533, 'a').c_str())};
    EXPECT_EQ(uriToItemIDList(&largest)->getFirstItem()->cb, 65535);
    // 65,534 data bytes plus the two of the size field make 65,536, which would wrap to 0 in a
    // USHORT, and a size of 0 marks the end of a list.
    CURI tooLong{String("shellid:/") + String(std::string(2 * 65534, 'a').c_str())};
    EXPECT_THROW(uriToItemIDList(&tooLong), CURIFormatError);
}

} // namespace
} // namespace tavo::win32
