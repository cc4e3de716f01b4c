/*
 * Checks how numbers are parsed from text, printed back and read out of boxes. The text tests pin
 * down which spellings are accepted, what happens on overflow and which messages a CParseError
 * carries. The box tests cover the getters, which convert between numeric boxes and fall back to a
 * caller's default when the box is missing or of an unsuitable kind. One test changes the numeric
 * locale of the whole process and has to put it back, since other expectations here rely on the
 * dot.
 */
#include "core/errors/CException.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/numbers/NumberGetters.h"
#include "tests/support/PrintableText.h"
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace tavo;
using tests::printable;

TEST(IntegerText, ParsesSignedTextsThatAreDigitsOnly) {
    struct Case {
        const char* text;
        std::int32_t radix;
        // Empty means that the text must be refused.
        std::optional<std::int32_t> value;
    };
    // Overflow is not an error: 4294967296 is 2^32 and wraps to 0. In base 36, "zz" is 35 * 36 +
    // 35 = 1295. One character outside the radix spoils the whole text, so "19" in base 8 is
    // refused rather than read as 1.
    const Case cases[] = {
        {"42", 10, 42},        {"-17", 10, -17}, {"+5", 10, 5},
        {"7fFF", 16, 32767},   {"zz", 36, 1295}, {"-2147483648", 10, std::numeric_limits<std::int32_t>::min()},
        {"4294967296", 10, 0}, {"", 10, {}},     {"-", 10, {}},
        {" 1", 10, {}},        {"1 ", 10, {}},   {"12a", 10, {}},
        {"g", 16, {}},         {"19", 8, {}},
    };
    for (const Case& c : cases) {
        // Asks whether a value is present, not whether it is nonzero, so the case that expects 0
        // is compared as well.
        if (c.value) {
            EXPECT_EQ(CInt::parse(String(c.text), c.radix), *c.value) << c.text;
        } else {
            // The error is caught by hand because its message and title are checked too.
            try {
                CInt::parse(String(c.text), c.radix);
                ADD_FAILURE() << c.text << " was accepted";
            } catch (const CParseError& error) {
                EXPECT_EQ(printable(error.getMessage()), "Error parsing integer.") << c.text;
                EXPECT_EQ(printable(error.getTitle()), "Parse error") << c.text;
            }
        }
    }
}

TEST(IntegerText, UnsignedAndWideFormsFollowTheSameDigits) {
    EXPECT_EQ(CInt::parseUnsigned(String("8080"), 10), 8080u);
    EXPECT_EQ(CInt::parseUnsigned(String("4294967295"), 10), 4294967295u);
    // Unsigned parsing takes no sign at all, not even a plus.
    EXPECT_THROW(CInt::parseUnsigned(String("+1"), 10), CParseError);
    EXPECT_THROW(CInt::parseUnsigned(String("-1"), 10), CParseError);
    // The same text wraps to 0 in CInt, but fits into 64 bits.
    EXPECT_EQ(CInt64::parse(String("4294967296"), 10), 4294967296LL);
    EXPECT_EQ(CInt64::parse(String("-9223372036854775808"), 10), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(CInt64::parseUnsigned(String("ffffffffffffffff"), 16), std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW(CInt64::parseUnsigned(String("-1"), 10), CParseError);
    EXPECT_EQ(printable(CInt::toString(-42)), "-42");
    EXPECT_EQ(printable(CInt64::toString(-9000000000LL)), "-9000000000");
}

TEST(FloatText, AcceptsOnlyWholeNumbers) {
    // Digits may be missing on one side of the point. "d" marks an exponent as "e" does, so "2d2"
    // is 200, and an exponent mark without digits changes nothing, so "1e" is 1.
    const std::pair<const char*, double> accepted[] = {
        {"1.5", 1.5},   {"-2", -2},   {".5", 0.5}, {"1.", 1}, {"1e5", 1e5},
        {"1E-3", 1e-3}, {"2d2", 200}, {"+7", 7},   {"1e", 1}, {"1e+006", 1e6},
    };
    for (auto [text, value] : accepted)
        EXPECT_DOUBLE_EQ(CDouble::parse(String(text)), value) << text;
    // At least one digit is needed in the number itself, and nothing may be left over, not even a
    // space. "1,5" is refused here because the locale's decimal point is not a comma.
    for (const char* text : {"", ".", "-", "e5", " 1", "1 ", "0x10", "1,5", "1.5.", "--1"}) {
        try {
            CDouble::parse(String(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const CParseError& error) {
            EXPECT_EQ(printable(error.getMessage()), "Error parsing floating point value.") << text;
        }
    }
}

TEST(FloatText, PrintsSixSignificantDigitsThatReadBack) {
    EXPECT_EQ(printable(CDouble::toString(0.1234567)), "0.123457");
    EXPECT_EQ(printable(CDouble::toString(2.5)), "2.5");
    // Six digits lose at most 5 parts in a million. 123456789 prints as 123457000 in effect, 211
    // away, where the tolerance allows about 1234.
    for (double value : {1e6, -1.5e-10, 123456789.0})
        EXPECT_NEAR(CDouble::parse(CDouble::toString(value)), value, std::fabs(value) * 1e-5) << value;
}

TEST(FloatText, ReadsTheLocaleDecimalPointBesideTheDot) {
    // The two spellings name the same locale for different runtimes; a system that knows neither
    // skips the test.
    if (!std::setlocale(LC_NUMERIC, "German_Germany.1252") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no German locale";
    const double comma = CDouble::parse(String("1,5"));
    const double dot = CDouble::parse(String("-1.5"));
    const String printed = CDouble::toString(2.5);
    // Restored before the expectations, because the setting applies to the whole process and would
    // reach later tests and their output.
    std::setlocale(LC_NUMERIC, "C");
    // Had parsing stopped at the comma, the value would be exactly 1.0, so anything above shows
    // that the fraction was read.
    EXPECT_GT(comma, 1.0);
    EXPECT_LT(dot, -1.0);
    EXPECT_EQ(printable(printed), "2,5");
}

TEST(BoxedNumbers, GettersConvertWhateverBoxTheyFind) {
    const P<CDouble> minus = makeP<CDouble>(-2.7);
    const P<CFloat> almostFour = makeP<CFloat>(3.9f);
    const P<CInt> seven = makeP<CInt>(7);
    const P<CInt64> wide = makeP<CInt64>(0x100000005LL);
    const P<CBool> yes = makeP<CBool>(true);
    // Floating-point values lose their fraction toward zero: -2.7 gives -2 and 3.9 gives 3.
    EXPECT_EQ(getInt(minus.get(), 0), -2);
    EXPECT_EQ(getInt64(almostFour.get(), 0), 3);
    // Narrowing a wide integer keeps the low 32 bits, so 0x100000005 becomes 5.
    EXPECT_EQ(getInt(wide.get(), 0), 5);
    EXPECT_EQ(getInt64(seven.get(), 0), 7);
    EXPECT_FLOAT_EQ(getFloat(wide.get(), 0), 4294967301.0f);
    EXPECT_DOUBLE_EQ(getDouble(seven.get(), 0), 7.0);
    EXPECT_TRUE(getBool(yes.get(), false));
    // A numeric box gives the default even when it is nonzero, and a boolean box likewise gives a
    // numeric getter's default.
    EXPECT_FALSE(getBool(seven.get(), false)) << "only a boolean box answers";
    EXPECT_DOUBLE_EQ(getDouble(nullptr, 1.25), 1.25);
    EXPECT_EQ(getInt(yes.get(), -1), -1);
}

TEST(BoxedNumbers, IntegerGettersLimitValuesOutsideTheirRange) {
    const P<CDouble> huge = makeP<CDouble>(1e20);
    const P<CDouble> notANumber = makeP<CDouble>(std::nan(""));
    // Floating-point values out of range stop at the nearest limit, unlike wide integers, which
    // lose their high bits.
    EXPECT_EQ(getInt(huge.get(), 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(getInt64(makeP<CDouble>(-1e30).get(), 0), std::numeric_limits<std::int64_t>::min());
    // Not-a-number gives 0 and not the default of 9, since the default stands for a box that
    // cannot answer.
    EXPECT_EQ(getInt(notANumber.get(), 9), 0);
}
