/*
 * Covers the array and the types around it: its enumerations, the const array, chained
 * enumerations, the slot storage and the array of optionally counted references. Most tests build
 * an array from a list of small numbers, change it, and turn it back into numbers to compare, with
 * -1 standing for a null element. The elements live in a separate holder, so they outlast the
 * arrays and the same object can appear several times. Some tests read reference counts or
 * capacities instead, as these show ownership and growth that the contents don't.
 */
#include "data/collections/CArray.h"
#include "core/errors/CObjectError.h"
#include "data/collections/CConstArray.h"
#include "data/collections/CEmptyEnum.h"
#include "data/collections/CMultiEnum.h"
#include "data/collections/TFrailArray.h"
#include "tests/data/collections/CollectionTestObjects.h"
#include <gtest/gtest.h>

using namespace tavo;
using tests::CAnnouncingEnum;
using tests::CNumbered;

namespace {

/// Elements A, B, C... numbered 0, 1, 2...
struct Elements {
    // Keeps one reference to each element for the length of a test, which is why the raw pointers
    // handed out by the index operator stay valid.
    std::vector<P<CNumbered>> items;
    explicit Elements(int count) {
        for (int i = 0; i < count; ++i)
            items.push_back(makeP<CNumbered>(i));
    }
    // Uses at(), so a number outside the created range throws instead of reading past the end.
    IBase* operator[](int i) const { return items.at(static_cast<std::size_t>(i)).get(); }
    /// An array of the elements named by their numbers, -1 for null.
    P<CArray> array(std::initializer_list<int> numbers) const {
        P<CArray> result = makeArray();
        for (int n : numbers)
            result->add(n < 0 ? nullptr : (*this)[n]);
        return result;
    }
};

/// The numbers of the array's elements, -1 for null.
template <class Array>
std::vector<int> numbers(const Array& array) {
    std::vector<int> result;
    for (std::int32_t i = 0; i < array.getCount(); ++i) {
        // The cast gives null both for a null slot and for an element of another kind, so both
        // come out as -1.
        const auto* element = dynamic_cast<const CNumbered*>(array.get(i));
        result.push_back(element ? element->number : -1);
    }
    return result;
}

using Numbers = std::vector<int>;

} // namespace

TEST(Array, MovesAndPutsElementsInFrontOfAPosition) {
    const Elements e(4);
    // The target is a position in the array before the move. With (3, 0) element 0 lands in front
    // of element 3, giving 1, 2, 0, 3; a target equal to the count, as in (4, 0), means the end.
    for (auto [to, from, expected] : {std::tuple{3, 0, Numbers{1, 2, 0, 3}},
                                      {1, 3, Numbers{0, 3, 1, 2}},
                                      {4, 0, Numbers{1, 2, 3, 0}},
                                      {2, 2, Numbers{0, 1, 2, 3}}}) {
        const P<CArray> array = e.array({0, 1, 2, 3});
        array->move(to, from);
        EXPECT_EQ(numbers(*array), expected) << to << " <- " << from;
    }
    const P<CArray> array = e.array({0, 1, 2});
    // The array already holds this element, so putAt moves it instead of adding a second one.
    // Position -1 means the end.
    array->putAt(-1, e[0]);
    EXPECT_EQ(numbers(*array), (Numbers{1, 2, 0}));
    // Element 3 is not in the array yet, so here the same call adds it and the count grows to 4.
    array->putAt(-1, e[3]);
    EXPECT_EQ(numbers(*array), (Numbers{1, 2, 0, 3}));
    array->putAt(0, e[0]);
    EXPECT_EQ(numbers(*array), (Numbers{0, 1, 2, 3}));
}

TEST(Array, FindsAndRemovesTheFirstOccurrence) {
    const Elements e(3);
    const P<CArray> array = e.array({0, 1, 0, -1});
    EXPECT_EQ(array->indexOf(e[0]), 0);
    // The search starts at position 1 and so passes over the match at 0. A start beyond the end,
    // such as 9 in an array of 4, finds nothing.
    EXPECT_EQ(array->indexOf(1, e[0]), 2);
    EXPECT_EQ(array->indexOf(9, e[0]), -1);
    // Null can be searched for like an element; it sits in the last slot.
    EXPECT_EQ(array->indexOf(nullptr), 3);
    EXPECT_TRUE(array->contains(e[1]));
    EXPECT_FALSE(array->contains(e[2]));
    EXPECT_TRUE(array->remove(e[0]));
    EXPECT_EQ(numbers(*array), (Numbers{1, 0, -1}));
    EXPECT_FALSE(array->remove(e[2]));
    EXPECT_FALSE(makeArray()->remove(e[2]));
    array->removeAt(0);
    EXPECT_EQ(numbers(*array), (Numbers{0, -1}));
}

TEST(Array, InsertsBeforeAnAnchorOrAtTheEnd) {
    const Elements e(6);
    const P<CArray> array = e.array({0, 1});
    array->insertBefore(e[1], e[2]);
    // Element 5 is not in the array, and a missing anchor puts the new element at the end.
    array->insertBefore(e[5], e[3]);
    EXPECT_EQ(numbers(*array), (Numbers{0, 2, 1, 3}));
    CAnnouncingEnum more({P<IBase>(e[4]), P<IBase>(e[5])}, 2);
    // The anchor is still missing when the search is made: it is itself among the elements being
    // inserted. Both therefore go to the end, in their own order.
    array->insertAllBefore(e[5], more);
    EXPECT_EQ(numbers(*array), (Numbers{0, 2, 1, 3, 4, 5}));
    // Position -1 appends, and null is accepted as an element.
    array->insert(-1, nullptr);
    array->insert(0, e[5]);
    EXPECT_EQ(numbers(*array), (Numbers{5, 0, 2, 1, 3, 4, 5, -1}));
    // The anchor is at position 2, so both copies of element 4 go in there and push the anchor to
    // position 4.
    array->insertAllBeforeFromArray(e[2], *e.array({4, 4}));
    EXPECT_EQ(numbers(*array), (Numbers{5, 0, 4, 4, 2, 1, 3, 4, 5, -1}));
}

TEST(Array, InsertsAnEnumerationWhateverCountItAnnounces) {
    const Elements e(5);
    // The source delivers two elements while announcing the right count, an unknown one, too many
    // and too few. The announced count may therefore serve as a hint but must not decide how many
    // elements are taken.
    for (std::int32_t announced : {2, -1, 5, 0}) {
        const P<CArray> array = e.array({0, 1, 2});
        const P<CAnnouncingEnum> source = makeP<CAnnouncingEnum>(std::vector<P<IBase>>{e[3], e[4]}, announced);
        array->insertAll(0, *source);
        EXPECT_EQ(numbers(*array), (Numbers{3, 4, 0, 1, 2})) << announced;
        // insertAll has read the source to its end; without the reset addAll would find nothing to
        // add.
        source->reset();
        array->addAll(*source);
        EXPECT_EQ(numbers(*array), (Numbers{3, 4, 0, 1, 2, 3, 4})) << announced;
    }
}

TEST(Array, TakesItsOwnContentsWithoutSkippingOrNulls) {
    const Elements e(3);
    const P<CArray> array = e.array({0, 1, 2});
    P<IEnum> partly = array->createEnum();
    // Moves past element 0, so the array should take in just the remaining 1 and 2. As the
    // enumeration is live, it must not go on to deliver the elements being appended.
    partly->next();
    array->addAll(*partly);
    EXPECT_EQ(numbers(*array), (Numbers{0, 1, 2, 1, 2}));
    // The five elements 0, 1, 2, 1, 2 go in after the first one, which makes ten. They have to be
    // the contents from before the insertion, not elements already shifted by it.
    array->insertAll(1, *array->createEnum());
    EXPECT_EQ(numbers(*array), (Numbers{0, 0, 1, 2, 1, 2, 1, 2, 1, 2}));
    // Removing elements while reading the same array would shift the rest under the reader and
    // leave some behind.
    array->removeAll(*array->createEnum());
    EXPECT_TRUE(array->isEmpty());
    const P<CArray> twice = e.array({0, 1});
    // Source and target are the same array: the two elements become four here and eight after the
    // insertion at position 2.
    twice->addAllFromArray(*twice);
    twice->insertAllFromArray(2, *twice);
    EXPECT_EQ(numbers(*twice), (Numbers{0, 1, 0, 1, 0, 1, 0, 1}));
    twice->removeAllFromArray(*twice);
    EXPECT_TRUE(twice->isEmpty());
}

TEST(Array, EnumerationsAreLiveAndKeepTheElementsAlive) {
    const Elements e(3);
    P<CArray> array = e.array({0});
    const P<IEnum> forward = array->createEnum();
    // Added after the enumeration was created, yet counted and delivered by it.
    array->add(e[1]);
    EXPECT_EQ(forward->getCount(), 2);
    EXPECT_EQ(forward->next().get(), e[0]);
    EXPECT_EQ(forward->getCount(), 2) << "the whole count, whatever the position";
    EXPECT_EQ(forward->next().get(), e[1]);
    EXPECT_FALSE(forward->hasNext());
    EXPECT_THROW(forward->next(), CEndOfEnumError);
    forward->reset();
    EXPECT_EQ(forward->next().get(), e[0]);
    const P<IConstEnum> backward = array->createReverseConstEnum();
    // Gives up the test's own reference to the array. The enumerations must keep the array alive
    // to go on reading.
    array.reset();
    EXPECT_EQ(backward->nextConst().get(), e[1]);
    EXPECT_EQ(backward->nextConst().get(), e[0]);
    EXPECT_FALSE(backward->hasNext());
    const P<IEnum> empty = makeArray()->createReverseEnum();
    EXPECT_FALSE(empty->hasNext());
    EXPECT_THROW(empty->next(), CEndOfEnumError);
    CEmptyEnum nothing;
    EXPECT_EQ(nothing.getCount(), 0);
    EXPECT_THROW(nothing.next(), CEndOfEnumError);
    EXPECT_THROW(nothing.nextConst(), CEndOfEnumError);
}

TEST(Array, ReleasesWhatItLetsGo) {
    const P<CNumbered> element = makeP<CNumbered>(0);
    const P<CArray> array = makeArray();
    for (int i = 0; i < 3; ++i)
        array->add(element);
    // One reference is held by the test and three by the slots.
    EXPECT_EQ(element->referenceCount(), 4);
    array->removeAt(0);
    // Shrinking from two slots to one must release the element in the dropped slot: one slot and
    // the test's own reference make 2.
    array->setCount(1);
    EXPECT_EQ(element->referenceCount(), 2);
    // Growing fills the new slots with null.
    array->setCount(3);
    EXPECT_EQ(array->get(2), nullptr);
    array->clear();
    EXPECT_EQ(element->referenceCount(), 1);
}

TEST(Array, SortsByComparableWithNullsAtTheLowEnd) {
    // The nulls come first when sorting upwards and last when sorting downwards, so they behave
    // like the lowest value.
    const Elements e(4);
    const P<CArray> array = e.array({-1, 1, -1, 0});
    array->sort(true);
    EXPECT_EQ(numbers(*array), (Numbers{-1, -1, 0, 1}));
    array->sort(false);
    EXPECT_EQ(numbers(*array), (Numbers{1, 0, -1, -1}));
    // Pairs of equal elements check that sorting neither loses nor doubles them.
    const P<CArray> many = e.array({3, 1, 2, 0, 2, 3, 1, 0});
    many->sort(true);
    EXPECT_EQ(numbers(*many), (Numbers{0, 0, 1, 1, 2, 2, 3, 3}));
    // Subtracting the first number from the second reverses the order, so higher numbers come
    // first. The comparison leaves its third argument unread.
    many->sort(
        [](const P<IBase>* a, const P<IBase>* b, std::uint32_t) {
            return dynamic_cast<CNumbered*>(b->get())->number - dynamic_cast<CNumbered*>(a->get())->number;
        },
        0);
    EXPECT_EQ(numbers(*many), (Numbers{3, 3, 2, 2, 1, 1, 0, 0}));
    // An array and a numbered element have no common order, so the sort has to throw instead of
    // leaving an arbitrary result.
    const P<CArray> mixed = makeArray();
    mixed->add(makeArray());
    mixed->add(e[0]);
    EXPECT_THROW(mixed->sort(true), CCastError);
}

TEST(Array, TrimsItsSlotsAndGrowsByTheIncrement) {
    TSimpleArray<P<IBase>> slots;
    for (int i = 0; i < 3; ++i)
        slots.append(nullptr);
    // The first append makes room for ten slots, and the next two fit in without growing.
    EXPECT_EQ(slots.capacity(), 10);
    slots.trimToSize();
    EXPECT_EQ(slots.capacity(), 3);
    // The trimmed storage is full, so this append adds a whole increment: 3 + 10 = 13.
    slots.append(nullptr);
    EXPECT_EQ(slots.capacity(), 13);
    // One increment would give 23, which is too few, so the capacity becomes the requested 30 and
    // not the 33 of two increments.
    slots.setCount(30);
    EXPECT_EQ(slots.capacity(), 30);
}

TEST(ConstArray, SharesTheArrayOperations) {
    const Elements e(3);
    const P<IConstArray> array = newArray();
    array->add(e[2]);
    array->insertAllFromArray(0, *e.array({0, 1}));
    EXPECT_EQ(numbers(*array), (Numbers{0, 1, 2}));
    array->sort(false);
    EXPECT_EQ(numbers(*array), (Numbers{2, 1, 0}));
    const P<IConstEnum> all = enumerateArray(array);
    EXPECT_EQ(all->getCount(), 3);
    EXPECT_EQ(all->nextConst().get(), e[2]);
}

TEST(MultiEnum, ChainsEnumerationsAndAddsTheirCounts) {
    const Elements e(5);
    CMultiEnum chain;
    chain.addEnum(e.array({0, 1})->createEnum());
    // An empty part in the middle must be passed over without ending the chain early. The counts
    // add up to 2 + 0 + 3 = 5.
    chain.addEnum(makeArray()->createEnum());
    chain.addEnum(e.array({2, 3, 4})->createEnum());
    EXPECT_EQ(chain.getCount(), 5);
    std::vector<IBase*> delivered;
    while (chain.hasNext())
        delivered.push_back(chain.next().get());
    EXPECT_EQ(delivered, (std::vector<IBase*>{e[0], e[1], e[2], e[3], e[4]}));
    EXPECT_THROW(chain.next(), CEndOfEnumError);
    chain.reset();
    EXPECT_EQ(chain.next().get(), e[0]) << "reset starts every part again";
    // Parts can't be added once the chain has been read from.
    EXPECT_THROW(chain.addEnum(makeArray()->createEnum()), CInvalidObjectStateError);

    CConstMultiEnum unknown;
    unknown.addEnum(e.array({0, 1})->createConstEnum());
    // One part with an unknown count makes the total unknown as well, -1 and not 2 - 1 + 3 = 4.
    // The elements still all arrive, 2 + 1 + 3 = 6.
    unknown.addEnum(makeP<CAnnouncingEnum>(std::vector<P<IBase>>{e[2]}, -1));
    unknown.addEnum(e.array({3, 4, 0})->createConstEnum());
    EXPECT_EQ(unknown.getCount(), -1);
    int count = 0;
    for (; unknown.hasNext(); unknown.nextConst())
        ++count;
    EXPECT_EQ(count, 6);
}

TEST(FrailArray, HoldsAReferenceOnlyWhenAskedTo) {
    const P<CNumbered> held = makeP<CNumbered>(0);
    const P<CNumbered> frail = makeP<CNumbered>(1);
    TFrailArray<IComparable> listeners;
    // The flag decides about ownership: with true the count rises to 2, with false it stays at 1
    // and the caller has to keep the element alive.
    listeners.add(held.get(), true);
    listeners.add(frail.get(), false);
    EXPECT_EQ(held->referenceCount(), 2);
    EXPECT_EQ(frail->referenceCount(), 1);
    EXPECT_EQ(listeners.get(1).get(), static_cast<IComparable*>(frail.get()));
    // Removing must give back the reference taken by add, and leave the uncounted entry in place.
    EXPECT_TRUE(listeners.remove(held.get()));
    EXPECT_EQ(held->referenceCount(), 1);
    EXPECT_FALSE(listeners.remove(held.get()));
    EXPECT_EQ(listeners.getCount(), 1);
    TFrailArray<IEnum> enumerations;
    // A numbered element is no enumeration. Adding it is accepted, and the mismatch shows when it
    // is read.
    enumerations.add(frail.get(), false);
    EXPECT_FALSE(enumerations.get(0)) << "an element of another kind reads null";
}
