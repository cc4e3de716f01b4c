/*
 * Checks the small helpers beneath the system facade: GUID parsing and comparison, unique numbers
 * made from GUID bytes, Windows version tests and the greatest common divisor. Most checks are
 * pure calls with fixed inputs, so they give the same result on each machine. The exceptions ask
 * the running Windows for its version or draw fresh unique numbers.
 */
#include "core/errors/CObjectError.h"
#include "core/object/CObject.h"
#include "core/services/IUniqueNumberGenerator.h"
#include "core/services/Services.h"
#include "tests/support/PrintableText.h"
#include "win32/system/CGUID.h"
#include "win32/system/CUniqueNumberGenerator.h"
#include "win32/system/Gcd.h"
#include "win32/system/WindowsVersion.h"

#include <cstdint>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>

namespace tavo::win32 {
namespace {

using tests::printable;

// Shares the CObject base but is no GUID, so comparing it with one fails in the cast and throws,
// whereas comparing with null just gives false.
class CStranger : public CObject {};

TEST(GUID, TextWithAndWithoutBracesGivesEqualGUIDs) {
    const char* text = "6B29FC40-CA47-1067-B31D-00DD010662DA";
    P<CGUID> plain = makeP<CGUID>(String(text));
    P<CGUID> braced = makeP<CGUID>(String("{6b29fc40-ca47-1067-b31d-00dd010662da}"));
    EXPECT_TRUE(plain->equals(braced.get()));
    // The text form is normalised: braces are added and the lower-case input comes back in upper
    // case.
    EXPECT_EQ(printable(braced->toString()), std::string("{") + text + "}");
    EXPECT_FALSE(plain->equals(makeP<CGUID>().get()));
    EXPECT_FALSE(plain->equals(nullptr));
    P<CStranger> stranger = makeP<CStranger>();
    EXPECT_THROW(plain->equals(stranger.get()), CCastError);
}

TEST(GUID, BadTextRaisesOrGivesNull) {
    EXPECT_THROW(CGUID(String("not a guid")), CException);
    EXPECT_FALSE(makeGUIDFromText(String("{nope}")));
    P<IGUID> parsed = makeP<CGUID>()->fromString(String("{6B29FC40-CA47-1067-B31D-00DD010662DA}"));
    ASSERT_TRUE(parsed);
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(parsed->toString()->length(), 38);
}

TEST(UniqueNumbers, AreTheLastEightGUIDBytesLittleEndian) {
    // The first eight bytes must not affect the number. Of the rest, 0x10 comes first and is the
    // lowest byte, and 0xfe comes last and is the highest.
    std::array<std::uint8_t, 16> bytes{0, 1, 2, 3, 4, 5, 6, 7, 0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe};
    EXPECT_EQ(uniqueNumberFromGUIDBytes(bytes), static_cast<std::int64_t>(0xfedcba9876543210ull));
    std::set<std::int64_t> numbers;
    for (int i = 0; i < 100; ++i)
        numbers.insert(graphics::getUniqueNumberGenerator()->getUniqueNumber());
    EXPECT_EQ(numbers.size(), 100u);
}

TEST(WindowsVersion, TestsTheDecidingPlatformsPair) {
    // The platform decides which pair counts: vista and xp are held against the NT pair, win98
    // against the other. So win98 passes for 4.10 although 5.0 is asked of NT, and a major of -1
    // refuses the platform altogether.
    const WindowsVersion vista{platformNT, 6, 0}, xp{platformNT, 5, 1}, win98{1, 4, 10};
    struct {
        WindowsVersion version;
        std::int32_t ntMajor, ntMinor, w9xMajor, w9xMinor;
        bool atLeast;
    } cases[] = {
        {vista, 6, 0, -1, -1, true}, {xp, 6, 0, -1, -1, false}, {win98, 6, 0, -1, -1, false},
        {win98, 5, 0, 4, 10, true},  {xp, 5, 0, 4, 10, true},   {vista, -1, 0, 4, 0, false},
        {xp, 5, 2, 4, 0, false},     {vista, 5, 2, 4, 0, true},
    };
    for (auto [version, ntMajor, ntMinor, w9xMajor, w9xMinor, atLeast] : cases)
        EXPECT_EQ(isWindowsVersionAtLeast(version, ntMajor, ntMinor, w9xMajor, w9xMinor), atLeast)
            << version.major << "." << version.minor << " vs " << ntMajor << "." << ntMinor;
    // The major version has to be equal, not just high enough: 5.1 passes for 5.0, but 6.0 does
    // not.
    EXPECT_TRUE(isWindowsNTVersion(xp, 5, 0));
    EXPECT_FALSE(isWindowsNTVersion(vista, 5, 0));
    EXPECT_FALSE(isWindowsNTVersion(win98, 4, 0));
    EXPECT_TRUE(isWindowsNT());
    EXPECT_TRUE(isWindowsVersionAtLeast(6, 1, -1, -1));
}

TEST(Gcd, CombinesPeriodsAndAnswersOneForZero) {
    // 100 and 40 share 20, the longest step that meets both periods. A zero on either side gives
    // 1, not the other number as in mathematics, so the result can be used as a divisor.
    for (auto [a, b, result] : {std::tuple{100, 40, 20}, {12, 8, 4}, {7, 7, 7}, {0, 7, 1}, {5, 0, 1}, {9, 4, 1}})
        EXPECT_EQ(gcd(a, b), result) << a << ", " << b;
    // INT32_MIN % -1 would trap, at the start and after a first step.
    EXPECT_EQ(gcd(INT32_MIN, -1), -1);
    EXPECT_EQ(gcd(-1, INT32_MIN), -1);
    // The result keeps its negative sign here, since the positive value 2147483648 does not fit
    // into 32 bits.
    EXPECT_EQ(gcd(INT32_MIN, INT32_MIN), INT32_MIN);
}

} // namespace
} // namespace tavo::win32
