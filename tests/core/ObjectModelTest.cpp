/*
 * Checks the counted object model: CObject's reference count, the P and PFrail pointers, and
 * interfaceCast. CProbe reports its destruction to a Log that the test owns, CPuppet answers cast
 * questions from fields the test sets, and CRedThing supplies an interface that the other two
 * lack. The pointer tests read counts and destructions after each step; the cast tests change one
 * CPuppet setting at a time and look at which object answers.
 */
#include "core/errors/CObjectError.h"
#include "core/localizer/CStringLocalizer.h"
#include "core/object/CObject.h"
#include "core/object/InterfaceCast.h"
#include "core/object/P.h"
#include "tests/support/PrintableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

// IBase is a virtual base so that a class joining several interfaces still holds a single IBase,
// and converting to it stays unambiguous.
class IShape : public virtual IBase {
public:
    virtual int corners() const = 0;
};

class IColour : public virtual IBase {
public:
    virtual int red() const = 0;
};

// Lives outside the probes because it is read after they are gone; it must outlive each probe that
// points to it.
struct Log {
    int destructions = 0;
    std::vector<std::int32_t> countsSeenInDestructor;
};

void borrowBriefly(const P<IBase>&) {}

/// A counted object that records its destruction and, like a careless destructor, passes itself
/// to a function taking a P.
class CProbe : public CObject, public virtual IShape {
public:
    explicit CProbe(Log* log = nullptr, P<CProbe> child = nullptr) : log_(log), child(std::move(child)) {}
    // The copy shares the log but gets no child, and its destruction is counted like the
    // original's.
    CProbe(const CProbe& other) : CObject(other), log_(other.log_) {}
    ~CProbe() override {
        if (!log_)
            return;
        ++log_->destructions;
        // Takes a counted reference to an object already being destroyed. Dropping it again must
        // not bring the count to zero, or the destructor would be entered a second time.
        P<IBase> self(static_cast<IShape*>(this));
        log_->countsSeenInDestructor.push_back(referenceCount());
        borrowBriefly(self);
        self.reset();
        log_->countsSeenInDestructor.push_back(referenceCount());
    }
    int corners() const override { return 4; }

private:
    Log* log_;

public:
    // Released after the destructor's body has run, so a parent is logged before a child that it
    // alone owns.
    P<CProbe> child;
};

/// Answers casts through its settings: refuse, name a delegate, or list aggregates.
class CPuppet : public CObject, public virtual IShape {
public:
    // Ignores the requested type and fills both results even when it refuses, so a test can check
    // that a refusal outweighs them.
    bool getInterfaceInfo(const std::type_info&, IBase** delegate, AggregateNode** aggregates) const override {
        *delegate = delegate_;
        *aggregates = aggregates_;
        return !refuse_;
    }
    int corners() const override { return 3; }

    bool refuse_ = false;
    // Borrowed, like the aggregates: the test keeps the targets alive while casts may follow them.
    IBase* delegate_ = nullptr;
    AggregateNode* aggregates_ = nullptr;
};

class CRedThing : public CObject, public virtual IColour {
public:
    int red() const override { return 255; }
};

TEST(ObjectModel, AdoptedObjectIsDestroyedOnceByItsOnlyOwner) {
    Log log;
    P<CProbe> probe = makeP<CProbe>(&log);
    EXPECT_EQ(probe->referenceCount(), 1);
    probe.reset();
    EXPECT_EQ(log.destructions, 1);
}

TEST(ObjectModel, ReferenceTakenDuringDestructionStartsNoSecondOne) {
    Log log;
    makeP<CProbe>(&log).reset();
    EXPECT_EQ(log.destructions, 1);
    // The first count is read while self holds its reference, the second after its reset: one
    // above destroyingCount, then destroyingCount itself.
    EXPECT_EQ(log.countsSeenInDestructor,
              (std::vector<std::int32_t>{CReferencable::destroyingCount + 1, CReferencable::destroyingCount}));
}

TEST(ObjectModel, CopyOfAnObjectHasACountOfItsOwn) {
    P<CProbe> original = makeP<CProbe>();
    P<CProbe> second = original;
    P<CProbe> copy = makeP<CProbe>(*original);
    // Original and second share one object, hence 2; the copy starts afresh at 1 instead of taking
    // over that 2.
    EXPECT_EQ(original->referenceCount(), 2);
    EXPECT_EQ(copy->referenceCount(), 1);
}

TEST(SmartPointer, AssignmentSurvivesSelfAndSourcesOwnedByTheOldObject) {
    Log log;
    P<CProbe> p = makeP<CProbe>(&log);
    // Releasing the old reference before taking the new one would destroy the object here, since p
    // is its single owner.
    p = p;
    P<CProbe>& same = p;
    p = std::move(same);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->referenceCount(), 1);

    // The new object is owned only by the old one, which the assignment destroys.
    p = makeP<CProbe>(&log, makeP<CProbe>(&log));
    // The log stood at 1, from the first probe replaced above. Here the parent dies and makes it
    // 2, while the child lives on because p holds it before the parent lets go.
    p = p->child;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->corners(), 4);
    EXPECT_EQ(log.destructions, 2);

    p->child = makeP<CProbe>(&log);
    // The same with a move: the source pointer lies inside the object that the assignment
    // destroys. The parent is the third destruction, the child at the reset below the fourth.
    p = std::move(p->child);
    ASSERT_TRUE(p);
    EXPECT_EQ(log.destructions, 3);
    p.reset();
    EXPECT_EQ(log.destructions, 4);
}

TEST(SmartPointer, FrailEntryReleasesOnlyAReferenceItHolds) {
    P<CProbe> probe = makeP<CProbe>();
    PFrail<CProbe> borrowed(probe.get(), false);
    PFrail<CProbe> held(probe.get(), true);
    // The makeP reference plus the one from held; borrowed was told to take none, so its reset
    // below changes nothing.
    EXPECT_EQ(probe->referenceCount(), 2);
    borrowed.reset();
    EXPECT_EQ(probe->referenceCount(), 2);
    held.reset();
    EXPECT_EQ(probe->referenceCount(), 1);
    // The flag tells which kind of entry this is, not whether it points to something now, so it
    // survives the reset.
    EXPECT_TRUE(held.holdsReference());
}

TEST(InterfaceCast, NullObjectGivesNullWithoutThrowing) {
    EXPECT_EQ(interfaceCast<IShape>(nullptr), nullptr);
    EXPECT_EQ(interfaceCastOrThrow<IShape>(nullptr), nullptr);
}

TEST(InterfaceCast, ThrowingFormNamesBothTypes) {
    P<CRedThing> red = makeP<CRedThing>();
    try {
        interfaceCastOrThrow<IShape>(red.get());
        FAIL() << "no cast error";
    } catch (const CCastError& error) {
        // The names are built from typeid because their spelling depends on the compiler.
        std::string expected = std::string("Error casting a '") + typeid(CRedThing).name() + "' object to '" +
                               typeid(IShape).name() + "'.";
        EXPECT_EQ(std::string(error.what()), expected);
        EXPECT_EQ(tests::printable(error.getTitle()), "Cast error");
    }
}

TEST(InterfaceCast, ObjectsAnswerFirstThenDelegatesThenAggregates) {
    P<CPuppet> puppet = makeP<CPuppet>();
    P<CRedThing> red = makeP<CRedThing>();
    P<CPuppet> aggregatedWithDelegate = makeP<CPuppet>();

    puppet->refuse_ = true;
    EXPECT_EQ(interfaceCast<IShape>(puppet.get()), nullptr) << "a refusal holds even for a class that has T";
    EXPECT_THROW(interfaceCastOrThrow<IBase>(puppet.get()), CCastError);

    puppet->refuse_ = false;
    // The puppet is a shape itself, yet with a delegate set the question goes to the red thing,
    // which is no shape: hence null for IShape and the red thing for IColour and IBase.
    puppet->delegate_ = static_cast<IColour*>(red.get());
    EXPECT_EQ(interfaceCast<IShape>(puppet.get()), nullptr) << "the delegate's answer is final";
    EXPECT_EQ(interfaceCast<IColour>(puppet.get()), red.get());
    EXPECT_EQ(interfaceCast<IBase>(puppet.get()), static_cast<IBase*>(red.get()));

    // An aggregate is asked without following its own delegate (which leads to a colour).
    AggregateNode second{static_cast<IColour*>(red.get()), nullptr};
    // This aggregate delegates to the puppet, which delegates to the red thing. Following that
    // chain would find a colour, so the null below shows that it is not followed.
    AggregateNode first{static_cast<IShape*>(aggregatedWithDelegate.get()), nullptr};
    aggregatedWithDelegate->delegate_ = static_cast<IShape*>(puppet.get());
    P<CPuppet> owner = makeP<CPuppet>();
    owner->aggregates_ = &first;
    // The owner is a shape itself and answers before its aggregates are asked, though the first
    // one is a shape too.
    EXPECT_EQ(interfaceCast<IShape>(owner.get()), static_cast<IShape*>(owner.get()));
    EXPECT_EQ(interfaceCast<IColour>(owner.get()), nullptr);
    first.next = &second;
    EXPECT_EQ(interfaceCast<IColour>(owner.get()), static_cast<IColour*>(red.get()));
    // With false the object's own delegate is passed over, so the cast reaches the puppet itself.
    EXPECT_EQ(interfaceCast<CPuppet>(static_cast<IShape*>(aggregatedWithDelegate.get()), false),
              aggregatedWithDelegate.get());
}

TEST(ObjectModel, TextOfAnObjectIsItsTypeNameAndObject) {
    P<CStringLocalizer> localizer = makeP<CStringLocalizer>();
    EXPECT_EQ(tests::printable(localizer->toString()), std::string(typeid(CStringLocalizer).name()) + " object");
}

} // namespace
} // namespace tavo
