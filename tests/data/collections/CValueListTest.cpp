/*
 * Tests a list of named values kept in a hash table: how names are matched, how typed getters
 * convert or fall back, when the table grows, and what copies share. Values go in through typed
 * setters or as plain objects and are read back through getters that take a default. Names are
 * read through an enumeration that doesn't depend on later changes to the list.
 */
#include "data/collections/CValueList.h"
#include "core/errors/CObjectError.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/uri/CURI.h"
#include "data/collections/CArray.h"
#include "tests/support/PrintableText.h"
#include <gtest/gtest.h>

using namespace tavo;
using tests::printable;

namespace {

// Returns the names in the order the list delivers them, not sorted. The const_cast is there
// because String is built from a non-const IString pointer.
std::vector<std::string> namesOf(const IValueList& list) {
    std::vector<std::string> names;
    for (const P<IConstEnum> all = list.getNames(); all->hasNext();)
        names.push_back(printable(String(const_cast<IString*>(interfaceCast<const IString>(all->nextConst().get())))));
    return names;
}

} // namespace

TEST(ValueList, FoldsNamesUnlessCaseSensitive) {
    CValueList folding(false);
    // The result tells whether the name was new: true here, false for the next call, which
    // replaces the value under the existing entry.
    EXPECT_TRUE(folding.setInt(String("Foo"), 1));
    EXPECT_FALSE(folding.setInt(String("FOO"), 2));
    EXPECT_EQ(namesOf(folding), std::vector<std::string>{"Foo"}) << "the entry keeps its first name";
    EXPECT_EQ(folding.getInt(String("foo"), 0), 2);
    EXPECT_TRUE(folding.has(String("fOO")));
    EXPECT_TRUE(folding.remove(String("foo")));
    EXPECT_FALSE(folding.remove(String("foo")));

    CValueList exact(true);
    exact.setInt(String("Foo"), 1);
    exact.setInt(String("foo"), 2);
    EXPECT_EQ(exact.getInt(String("Foo"), 0), 1);
    EXPECT_EQ(exact.getInt(String("foo"), 0), 2);
    EXPECT_FALSE(exact.has(String("FOO")));
}

TEST(ValueList, TypedGettersFallBackToTheirDefault) {
    CValueList list(true);
    list.setDouble(String("d"), 2.9);
    list.setInt(String("i"), 7);
    list.setString(String("s"), String("text"));
    // A null string, a null object and a missing name are three separate cases. The first two
    // create an entry, yet their typed getters still fall back to the default.
    list.setString(String("n"), String(String::null));
    list.set(String("u"), makeP<CURI>(String("s://h/")));
    list.set(String("none"), nullptr);
    // The fraction is cut off, not rounded: 2.9 reads as 2.
    EXPECT_EQ(list.getInt(String("d"), 0), 2);
    EXPECT_DOUBLE_EQ(list.getDouble(String("i"), 0), 7.0);
    // A number is not converted to a bool. Asking with both defaults proves it, since a converted
    // 7 would give the same answer twice.
    EXPECT_TRUE(list.getBool(String("i"), true));
    EXPECT_FALSE(list.getBool(String("i"), false));
    EXPECT_EQ(printable(list.getString(String("s"), String("x"))), "text");
    EXPECT_EQ(printable(list.getString(String("i"), String("x"))), "x");
    EXPECT_EQ(printable(list.getString(String("n"), String("x"))), "x");
    EXPECT_EQ(printable(list.getString(String("missing"), String("x"))), "x");
    EXPECT_EQ(printable(list.getURI(String("u"), nullptr)->toString()), "s://h/");
    EXPECT_FALSE(list.getURI(String("s"), nullptr));
    EXPECT_FALSE(list.getValueList(String("u"), nullptr));
    // The entry exists although its value is null, so has() can't tell whether a getter will find
    // something usable.
    EXPECT_TRUE(list.has(String("none")));
    EXPECT_EQ(list.getInt64(String("none"), 5), 5);
    EXPECT_EQ(printable(valueListGetString(list, String("s"))), "text");
    // This helper takes no default and gives a null string for a wrong type as well as for a
    // missing name.
    EXPECT_EQ(printable(valueListGetString(list, String("i"))), "<null>");
    EXPECT_EQ(printable(valueListGetString(list, String("missing"))), "<null>");
}

TEST(ValueList, GrowsItsTableAtEightyPercent) {
    CValueList list(true);
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"};
    // Seven entries stay below 80 percent of 10 buckets. The eighth reaches it and doubles the
    // table to 20, and the sixteenth does the same at 20 and brings 40.
    for (int i = 0; i < 7; ++i)
        list.setInt(String(names[i]), i);
    EXPECT_EQ(list.getBucketCount(), 10);
    list.setInt(String(names[7]), 7);
    EXPECT_EQ(list.getBucketCount(), 20);
    for (int i = 8; i < 16; ++i)
        list.setInt(String(names[i]), i);
    EXPECT_EQ(list.getBucketCount(), 40);
    // Growing spreads the entries over new buckets, so each name must still lead to its own value.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(list.getInt(String(names[i]), -1), i) << names[i];
    list.clear();
    // Clearing gives up the table itself, and the next entry starts again with 10 buckets.
    EXPECT_EQ(list.getBucketCount(), 0);
    EXPECT_TRUE(namesOf(list).empty());
    list.setInt(String("a"), 1);
    EXPECT_EQ(list.getBucketCount(), 10);
}

TEST(ValueList, NamesOutliveChangesAndTheListItself) {
    P<CValueList> list = makeP<CValueList>(true);
    list->setInt(String("one"), 1);
    list->setInt(String("two"), 2);
    // Recorded before the removal, as the enumeration must still deliver both names afterwards and
    // in the same order.
    const std::vector<std::string> before = namesOf(*list);
    const P<IConstEnum> names = list->getNames();
    // The names are not counted in advance, so -1 stands for an unknown count.
    EXPECT_EQ(names->getCount(), -1);
    list->remove(String("one"));
    list.reset();
    std::vector<std::string> delivered;
    while (names->hasNext())
        delivered.push_back(
            printable(String(const_cast<IString*>(interfaceCast<const IString>(names->nextConst().get())))));
    EXPECT_EQ(delivered, before);
    EXPECT_THROW(names->nextConst(), CEndOfEnumError);
    names->reset();
    EXPECT_TRUE(names->hasNext());
}

TEST(ValueList, AssignsAndClonesSharingTheValues) {
    CValueList source(false);
    const P<CInt> value = makeP<CInt>(3);
    source.set(String("Key"), value);
    CValueList target(true);
    target.setInt(String("old"), 1);
    // The target takes over the source's case rule along with its entries, and its own old entry
    // goes.
    target.assign(source);
    EXPECT_FALSE(target.isCaseSensitive());
    EXPECT_FALSE(target.has(String("old")));
    // Comparing addresses shows that the value object is shared, not copied.
    EXPECT_EQ(target.get(String("KEY")).get(), static_cast<IBase*>(value.get()));
    // Clearing the target before reading the source would lose the entries here, as both are the
    // same list.
    target.assign(target);
    EXPECT_EQ(target.getInt(String("key"), 0), 3) << "assigning a list to itself keeps it";
    const P<IValueList> copy = source.clone();
    // Puts another value under the name in the source; the clone keeps its own entry and still
    // reads 3.
    source.setInt(String("key"), 4);
    EXPECT_EQ(copy->getInt(String("key"), 0), 3);
    EXPECT_EQ(namesOf(*copy), std::vector<std::string>{"Key"});
}

TEST(ValueList, KeepsArraysOfValueLists) {
    CValueList list(true);
    const P<CValueList> inner = makeP<CValueList>(true);
    const P<IArray> mixed = makeEmptyArray();
    mixed->add(inner);
    mixed->add(makeP<CInt>(1));
    mixed->add(nullptr);
    list.setArray(String("lists"), mixed.get());
    // The positions survive: the number in the middle turns into null, so the count stays 3.
    const P<IArray> stored = list.getValueListArray(String("lists"));
    ASSERT_EQ(stored->getCount(), 3);
    EXPECT_EQ(stored->get(0), static_cast<IBase*>(inner.get()));
    EXPECT_EQ(stored->get(1), nullptr) << "what is no value list is kept as null";
    EXPECT_EQ(stored->get(2), nullptr);
    // Stored as a plain object, the same array is not accepted as an array of value lists, and
    // reading it throws instead of falling back.
    list.set(String("raw"), mixed);
    EXPECT_THROW(list.getValueListArray(String("raw")), CCastError);
    // A missing name gives an empty array rather than null, so callers can loop over it without a
    // check.
    const P<IArray> none = list.getValueListArray(String("missing"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getCount(), 0);
}
