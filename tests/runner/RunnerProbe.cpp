// Test programs that end in each way a run can end, for the runner's own check (scripts/check-runner.sh). They are
// not part of the suite: each run selects its tests with a filter.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Deep enough to exhaust any stack; the volatile frame keeps the recursion from being folded away.
int descend(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return depth < 0 ? 0 : descend(depth + 1) + frame[0];
}

} // namespace

TEST(Passes, One) {
    EXPECT_EQ(1 + 1, 2);
}

TEST(Passes, Two) {
    EXPECT_TRUE(true);
}

TEST(Fails, AnExpectation) {
    EXPECT_EQ(1 + 1, 3);
}

// A trace gives this thread GoogleTest's thread-local state, and with it a thread that watches this one: after the
// overflow that thread ends the process, under Wine with status 0.
TEST(Crashes, OverflowsTheStackInsideATrace) {
    SCOPED_TRACE("watched");
    EXPECT_NE(descend(0), 1);
}

TEST(Crashes, EndsTheProcessWithStatusZero) {
    ::ExitProcess(0);
}

TEST(Crashes, WritesThroughANullPointer) {
    *static_cast<volatile int*>(nullptr) = 1;
}
