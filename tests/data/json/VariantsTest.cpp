/*
 * Pins how variant arrays and maps turn into text, order and look up their keys, and copy
 * themselves. The tests fill a container through its setters and read it back through toText(),
 * getKeys() or a typed getter. Keys are compared as text, so their order and identity depend
 * neither on insertion order nor on encoding.
 */
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "tests/support/PrintableText.h"
#include <gtest/gtest.h>

using namespace tavo;
using tests::printable;

TEST(Variants, TextsJoinItemsAndListEntries) {
    P<CVariantArray> array = newCVariantArray();
    EXPECT_EQ(printable(array->toText()), "");
    array->add(newCVariantInt64(1));
    array->add(newCVariantString(String("x")));
    array->add(newCVariantNull());
    EXPECT_EQ(printable(array->toText()), "1, x, null");
    P<CVariantMap> map = makeP<CVariantMap>();
    EXPECT_EQ(printable(map->toText()), "");
    map->set(String("k"), newCVariantBoolean(true));
    EXPECT_EQ(printable(map->toText()), "Key: k\nValue: true\n");
    // Called through IBase, toString() must not give the listing that toText() gives; the two are
    // separate texts.
    EXPECT_NE(printable(static_cast<const IBase&>(*map).toString()), "Key: k\nValue: true\n");
}

TEST(Variants, MapKeepsCodePointOrderOneEntryPerKeyAndNeverConverts) {
    P<CVariantMap> map = makeP<CVariantMap>();
    for (const char* key : {"b", "a", "B"})
        map->setInt64(String(key), 1);
    // Replaces the value stored under this key, so the count below stays at 3 for four calls.
    map->setInt64(String("a"), 7);
    P<IArray> keys = map->getKeys();
    ASSERT_EQ(keys->getCount(), 3);
    // Capital B (code point 66) sorts ahead of a (97) and b (98), so the order is not alphabetical
    // without regard to case.
    EXPECT_EQ(printable(String(interfaceCast<IString>(keys->get(0)))), "B");
    EXPECT_EQ(printable(String(interfaceCast<IString>(keys->get(2)))), "b");
    EXPECT_EQ(map->getInt64(String("a"), 0), 7);
    // The entry exists but holds an integer, so the getter for doubles returns the default, not
    // 7.0.
    EXPECT_EQ(map->getDouble(String("a"), -1.0), -1.0);
    EXPECT_TRUE(map->has(String("b")));
    EXPECT_TRUE(map->remove(String("b")));
    EXPECT_FALSE(map->remove(String("b")));
    EXPECT_FALSE(map->has(String("b")));
}

TEST(Variants, MapOrdersCharactersBeyondU_FFFFLastWhateverTheEncodingOfTheKey) {
    // In UTF-16 the smiley's first unit, D83D, lies below U+E000 and U+FFFD; as a code point it is above.
    const wchar_t* ordered[] = {L"a", L"\u00E9", L"\uE000", L"\uFFFD", L"\U0001F600", L"\U0001F600a"};
    P<CVariantMap> map = makeP<CVariantMap>();
    // Inserted out of order, so that the sorted result cannot come from the order of insertion.
    for (const wchar_t* key : {ordered[5], ordered[3], ordered[1], ordered[4], ordered[0], ordered[2]})
        map->setInt64(fromWChar(key), 1);
    P<IArray> keys = map->getKeys();
    ASSERT_EQ(keys->getCount(), 6);
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(printable(String(interfaceCast<IString>(keys->get(i)))), printable(fromWChar(ordered[i]))) << i;
    // A key set in one encoding is found and replaced in another.
    map->setInt64(fromUTF8("\xC3\xA9"), 2);
    // One key, two encodings: C3 A9 in UTF-8 and E9 in Latin-1 are both U+00E9. The count of 6
    // below shows that the first call replaced the entry and added none.
    EXPECT_EQ(map->getInt64(fromLatin1("\xE9"), 0), 2);
    EXPECT_EQ(map->getKeys()->getCount(), 6);
}

TEST(Variants, CloneIsDeep) {
    P<CVariantMap> source = makeP<CVariantMap>();
    P<CVariantArray> items = newCVariantArray();
    items->add(newCVariantInt64(1));
    source->set(String("items"), items);
    P<IVariant> copy = source->clone();
    // The raw pointer stays good because copy holds the map, and the map the array.
    auto* copiedItems =
        interfaceCast<CVariantArray>(interfaceCast<CVariantMap>(copy.get())->get(String("items")).get());
    ASSERT_TRUE(copiedItems);
    copiedItems->add(newCVariantInt64(2));
    // Had the clone shared the inner array, the item added through the copy would show here as a
    // count of 2.
    EXPECT_EQ(items->getCount(), 1);
    EXPECT_EQ(copiedItems->getCount(), 2);
}
