/*
 * Exercises a bucket that keeps its elements in named partitions. The tests run on a fixture that
 * gives each of them a new bucket and four distinct elements, so no state passes from one test to
 * the next. A null key stands for all partitions when counting, testing, removing or enumerating,
 * but is refused when adding. Elements are compared by address, through a helper that drains an
 * enumeration into raw pointers.
 */
#include "core/errors/CObjectError.h"
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "data/collections/CArray.h"
#include "data/collections/CPartitionedBucket.h"
#include "data/collections/IEnum.h"
#include <gtest/gtest.h>
#include <vector>

namespace tavo {
namespace {

class Item : public CObject {};

// A null string, not an empty one, is what addresses all partitions at once.
const String all{String::null};

// Leaves the enumeration at its end, so each check needs a new one. The raw pointers hold no
// reference; they stay valid because the fixture keeps the elements alive.
std::vector<IBase*> delivered(IConstEnum& elements) {
    std::vector<IBase*> result;
    while (elements.hasNext())
        result.push_back(const_cast<IBase*>(elements.nextConst().get()));
    return result;
}

struct Bucket : ::testing::Test {
    P<CPartitionedBucket> bucket = makeP<CPartitionedBucket>();
    P<IBase> a1 = makeP<Item>(), a2 = makeP<Item>(), b1 = makeP<Item>(), x = makeP<Item>();

    // Gives A two elements and B one, so a total of 3 can't be mistaken for the count of a single
    // partition.
    void fillTwoPartitions() {
        bucket->put("A", a1);
        bucket->put("A", a2);
        bucket->put("B", b1);
    }
};

TEST_F(Bucket, KeysCompareWithoutRegardToCase) {
    bucket->put("Sub", x);
    EXPECT_EQ(bucket->getCount("sub"), 1);
    EXPECT_TRUE(bucket->contains("SUB", x));
    EXPECT_FALSE(bucket->contains("other", x));
}

TEST_F(Bucket, TheNullKeyCountsAndTestsAllPartitions) {
    EXPECT_EQ(bucket->getCount(all), 0);
    EXPECT_TRUE(bucket->isEmpty(all));
    fillTwoPartitions();
    bucket->put("C", x);
    EXPECT_EQ(bucket->getCount(all), 4);
    EXPECT_TRUE(bucket->contains(all, b1));
    // Putting and removing the same element leaves a key with nothing under it. Such a key must
    // read as empty without making the whole bucket look empty.
    bucket->put("Empty", a1);
    bucket->remove("Empty", a1);
    EXPECT_FALSE(bucket->isEmpty(all));
    EXPECT_TRUE(bucket->isEmpty("Empty"));
    EXPECT_TRUE(bucket->isEmpty("Missing"));
}

TEST_F(Bucket, RemovingWithTheNullKeyRemovesFromEveryPartition) {
    bucket->put("A", x);
    bucket->put("B", x);
    bucket->put("B", x);
    // One occurrence goes from each partition: A falls from 1 to 0, B from 2 to 1.
    EXPECT_TRUE(bucket->remove(all, x));
    EXPECT_EQ(bucket->getCount("A"), 0);
    EXPECT_EQ(bucket->getCount("B"), 1);
    // a1 was never put into this bucket, so nothing is removed and the result is false.
    EXPECT_FALSE(bucket->remove(all, a1));
    EXPECT_FALSE(bucket->remove("Missing", x));
}

TEST_F(Bucket, RemoveAllReadsTheEnumerationOnceForEveryPartition) {
    fillTwoPartitions();
    bucket->put("B", a1);
    auto unwanted = makeP<CArray>();
    unwanted->add(a1);
    unwanted->add(b1);
    // One enumeration has to serve both partitions. If it were used up on the first, the other
    // would keep its unwanted elements. A holds a1 and a2 and keeps a2; B holds b1 and a1 and ends
    // empty.
    bucket->removeAll(all, *unwanted->createEnum());
    EXPECT_EQ(delivered(*bucket->createConstEnum("A")), (std::vector<IBase*>{a2.get()}));
    EXPECT_EQ(bucket->getCount("B"), 0);
    bucket->put("B", b1);
    bucket->removeAll("B", *unwanted->createEnum());
    EXPECT_EQ(bucket->getCount("B"), 0);
}

TEST_F(Bucket, EnumeratingAllPartitionsDeliversThemOneAfterTheOther) {
    fillTwoPartitions();
    P<IEnum> elements = bucket->createEnum(all);
    EXPECT_EQ(elements->getCount(), 3);
    std::vector<IBase*> seen = delivered(*elements);
    ASSERT_EQ(seen.size(), 3u);
    // The order of the partitions is left open, so the first element decides which sequence to
    // expect. Within a partition the order of putting must hold.
    bool aFirst = seen[0] == a1.get();
    std::vector<IBase*> expected =
        aFirst ? std::vector<IBase*>{a1.get(), a2.get(), b1.get()} : std::vector<IBase*>{b1.get(), a1.get(), a2.get()};
    EXPECT_EQ(seen, expected);
    // The const enumeration must visit the partitions in the same order as the other one.
    EXPECT_EQ(delivered(*bucket->createConstEnum(all)), expected);
}

TEST_F(Bucket, AKeyWithoutPartitionEnumeratesNothing) {
    P<IConstEnum> none = bucket->createConstEnum("Missing");
    EXPECT_FALSE(none->hasNext());
    EXPECT_EQ(none->getCount(), 0);
    EXPECT_FALSE(bucket->createEnum("Missing")->hasNext());
}

TEST_F(Bucket, RemovingAPartitionDropsItsName) {
    fillTwoPartitions();
    // The lower-case key must reach partition A, which leaves b1 as the one element counted.
    bucket->removePartition("a");
    EXPECT_EQ(bucket->getCount("A"), 0);
    EXPECT_EQ(bucket->getCount(all), 1);
    bucket->clear(all);
    EXPECT_EQ(bucket->getCount(all), 0);
    EXPECT_FALSE(bucket->createEnum(all)->hasNext());
}

TEST_F(Bucket, AddingNeedsAKey) {
    EXPECT_THROW(bucket->put(all, x), CInvalidArgError);
    auto items = makeP<CArray>();
    items->add(x);
    // Adding a whole enumeration without a key must fail just as adding a single element does.
    EXPECT_THROW(bucket->addAll(all, *items->createEnum()), CInvalidArgError);
    bucket->addAll("Items", *items->createEnum());
    EXPECT_TRUE(bucket->contains("items", x));
}

} // namespace
} // namespace tavo
