/*
 * Drives a printf-like formatter that takes its format in the constructor and its arguments one
 * call at a time, in the order of the fields. getResult gives the text only when each field has
 * been filled; a "*" counts as an argument of its own and is pushed before the value it belongs
 * to. The tests cover integers, strings, characters and floating-point values, then refused
 * formats and mismatched arguments. The last ones press on size limits, where a field too large
 * must raise an exception, and on which characters may appear in a field.
 */
#include "core/text/CStringFormat.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/text/StringConversions.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace tavo {
namespace {

// The wstring copies the characters before the temporary conversion is destroyed at the end of the
// statement.
std::wstring text(const String& s) {
    return toWChar(s).wideData();
}

TEST(CStringFormat, ConvertsIntegersByHand) {
    struct Case {
        const char* format;
        std::int64_t value;
        bool isSigned;
        const wchar_t* expected;
    };
    // The flag passed with the value, not the conversion letter, decides the sign: "%u" prints -42
    // when it is signed, and "%d" prints 2^64 - 1 for an unsigned -1. Zero padding goes between
    // sign and digits and the sign counts toward the width, so "%05d" gives -00042. Zero with a
    // precision of 0 prints nothing.
    const Case cases[] = {
        {"%d", -42, true, L"-42"},
        {"%u", -42, true, L"-42"},
        {"%x", 255, false, L"ff"},
        {"%X", 255, false, L"FF"},
        {"%#x", 255, false, L"0xff"},
        {"%#o", 8, false, L"010"},
        {"%08X", 0x1F, false, L"0000001F"},
        {"%.2X", 10, false, L"0A"},
        {"%5d", 42, true, L"   42"},
        {"%-5d|", 42, true, L"42   |"},
        {"%.0d", 0, true, L""},
        {"%d", 0, true, L"0"},
        {"%x", -1, true, L"ffffffffffffffff"},
        {"%5d", -42, true, L"   -42"},
        {"%05d", -42, true, L"-00042"},
        {"%+d", 7, true, L"+7"},
        {"%I64d!", 1LL << 40, true, L"1099511627776!"},
        {"%d", -1, false, L"18446744073709551615"},
        {"%lld", 9, true, L"9"},
    };
    for (const auto& [format, value, isSigned, expected] : cases) {
        CStringFormat f{String(format)};
        f.doInt(value, isSigned);
        EXPECT_EQ(text(f.getResult()), expected) << format;
    }
}

TEST(CStringFormat, FillsStringsCharactersStarsAndLiterals) {
    // Runs one format from start to end; the push function supplies the arguments in field order.
    auto formatted = [](const char* format, const std::function<void(CStringFormat&)>& push) {
        CStringFormat f{String(format)};
        push(f);
        return text(f.getResult());
    };
    EXPECT_EQ(formatted("100%%", [](auto&) {}), L"100%");
    EXPECT_EQ(formatted("%5.2s", [](auto& f) { f.doString(String("abcdef")); }), L"ab");
    EXPECT_EQ(formatted("%5s", [](auto& f) { f.doString(String("ab")); }), L"   ab");
    EXPECT_EQ(formatted("%-5s|", [](auto& f) { f.doString(String("ab")); }), L"ab   |");
    // The zero flag pads strings as well as numbers.
    EXPECT_EQ(formatted("%05s", [](auto& f) { f.doString(String("ab")); }), L"000ab");
    // The first integer is taken as the width, the second as the value.
    EXPECT_EQ(formatted("%*d",
                        [](auto& f) {
                            f.doInt(5);
                            f.doInt(42);
                        }),
              L"   42");
    EXPECT_EQ(formatted("%*d",
                        [](auto& f) {
                            f.doInt(-5);
                            f.doInt(42);
                        }),
              L"42");
    EXPECT_EQ(formatted("%c", [](auto& f) { f.doChar('A'); }), L"A");
    EXPECT_EQ(formatted("%c", [](auto& f) { f.doChar(0xE9); }), L"\u00E9");
    // An integer pushed into a floating-point field is converted, not refused.
    EXPECT_EQ(formatted("%f", [](auto& f) { f.doInt(2); }), L"2.000000");
    EXPECT_EQ(formatted("%.2f", [](auto& f) { f.doDouble(3.14159); }), L"3.14");
    EXPECT_EQ(formatted("%s%08X%s",
                        [](auto& f) {
                            f.doString(String("~"));
                            f.doInt(0xBEEF, false);
                            f.doString(String(".tmp"));
                        }),
              L"~0000BEEF.tmp");
    EXPECT_EQ(formatted("a%sb", [](auto& f) { f.doString(String(L"\u0142")); }), L"a\u0142b");
    // The result is UTF-16 text, read as often as wanted; a code point that UTF-16 cannot hold (a surrogate
    // from UTF-8 text) makes it UTF-8, and a character from beyond U+10FFFF is left out.
    CStringFormat wide{String("%s%c")};
    // These four bytes are U+1F600, which UTF-16 holds as a surrogate pair, so the result can stay
    // UTF-16.
    wide.doString(fromUTF8("\xF0\x9F\x98\x80"));
    wide.doChar('!');
    EXPECT_EQ(wide.getResult()->encodingId(), EncodingId::utf16);
    // Both results are alive during the comparison, so equal pointers mean that one object is
    // handed out each time.
    EXPECT_EQ(wide.getResult().ptr(), wide.getResult().ptr());
    EXPECT_EQ(text(wide.getResult()), L"\U0001F600!");
    CStringFormat narrow{String("x%s%sy")};
    const unsigned int beyond = 0x110000;
    // The bytes are the UTF-8 form of the lone surrogate U+D800. It is kept, while 0x110000, one
    // past the last code point, is dropped, which leaves x, U+D800 and y: three characters.
    narrow.doString(fromUTF8("\xED\xA0\x80"));
    narrow.doString(fromUTF32(&beyond, 1));
    EXPECT_EQ(narrow.getResult()->encodingId(), EncodingId::utf8);
    EXPECT_EQ(narrow.getResult()->length(), 3);
    EXPECT_EQ(narrow.getResult()->charAt(1), 0xD800u);
}

TEST(CStringFormat, RejectsBadFormatsAndMismatchedArguments) {
    // An unknown letter, a field that ends too early, an unlisted size prefix and a flag list that
    // repeats the plus are all refused by the constructor, before any argument is pushed.
    for (const char* format : {"%k", "%", "%I32d", "%+-0 #+d"})
        EXPECT_THROW(CStringFormat{String(format)}, CInvalidArgError) << format;
    CStringFormat integer{String("%d")};
    EXPECT_THROW(integer.doDouble(1.0), CInvalidArgError);
    // The star waits for an integer, so even the right value for "%s" comes too early.
    CStringFormat star{String("%*s")};
    EXPECT_THROW(star.doString(String("x")), CInvalidArgError);
    CStringFormat open{String("%d and %d")};
    open.doInt(1);
    // Asking too soon throws but does no harm to the state: the next argument still completes the
    // text. Once the fields are full, a further argument is refused.
    EXPECT_THROW(open.getResult(), CInvalidObjectStateError);
    open.doInt(2);
    EXPECT_EQ(text(open.getResult()), L"1 and 2");
    EXPECT_THROW(open.doInt(3), CInvalidArgError);
}

TEST(CStringFormat, TheLargestFieldsFailAsAnAllocationAndWriteNothing) {
    // 2^31 - 1 digits and the "0x" prefix are more than a 32-bit count holds.
    for (const char* format : {"%#.2147483647x", "%#.2147483647o", "%#.*x"}) {
        CStringFormat f{String(format)};
        // The star's value is pushed outside the expectation, so taking the huge precision must
        // succeed and only the number itself may fail.
        if (std::strchr(format, '*'))
            f.doInt(0x7FFFFFFF);
        EXPECT_THROW(f.doInt(1), std::exception) << format;
    }
    // The largest width and precision of a floating-point field: a scratch size past 32 bits.
    CStringFormat floating{String("%2147483647.2147483647e")};
    EXPECT_THROW(floating.doDouble(1.0), std::exception);
}

TEST(CStringFormat, EveryWidthPadsTheRuntimesTextWhereTheRuntimeWould) {
    auto formatted = [](const char* format, std::initializer_list<std::int64_t> stars, auto value) {
        CStringFormat f{String(format)};
        // Widths and precisions from "*" go in first, in the order in which the stars stand in the
        // format.
        for (std::int64_t star : stars)
            f.doInt(star);
        // The argument's type picks the call at compile time: a double goes to doDouble, a
        // character to doChar.
        if constexpr (std::is_same_v<decltype(value), double>)
            f.doDouble(value);
        else
            f.doChar(value);
        return text(f.getResult());
    };
    // Small widths: the runtime's own padding, flags and all.
    struct Small {
        const char* format;
        double value;
        const wchar_t* expected;
    };
    // Signs and the blank of the space flag come before the padding zeros and count toward the
    // width: -3.142 in ten columns is -00003.142. The "#" flag keeps the point even without
    // decimals.
    for (const Small& c : {Small{"%10.3f|", 3.14159, L"     3.142|"},
                           {"%-10.3f|", 3.14159, L"3.142     |"},
                           {"%010.3f", -3.14159, L"-00003.142"},
                           {"%+08.2f", 1.5, L"+0001.50"},
                           {"% 08.2f", 1.5, L" 0001.50"},
                           {"%#6.0f", 3.0, L"    3."},
                           {"%-6.3G|", 1.5, L"1.5   |"}})
        EXPECT_EQ(formatted(c.format, {}, c.value), c.expected) << c.format;
    EXPECT_EQ(formatted("%-4c|", {}, 'x'), L"x   |");
    EXPECT_EQ(formatted("%4c", {}, 'x'), L"   x");

    // Widths in the millions, written and from "*": the bare text with the padding on its side.
    constexpr std::size_t wide = 3'000'000;
    // Taken from the formatter rather than written out, because runtimes differ in how many
    // exponent digits they print.
    const std::wstring e = formatted("%e", {}, 1.5);
    struct Large {
        const char* format;
        std::initializer_list<std::int64_t> stars;
        double value;
        std::wstring bare;
        wchar_t padding;
        bool left;
    };
    for (const Large& c : {Large{"%-3000000e", {}, 1.5, e, L' ', true},
                           {"%-3000000.3G", {}, 1.5, L"1.5", L' ', true},
                           {"%3000000.3G", {}, 1.5, L"1.5", L' ', false},
                           {"%-3000000f", {}, 1.5, L"1.500000", L' ', true},
                           {"%-*e", {wide}, 1.5, e, L' ', true},
                           {"%*.*f", {wide, 1}, 2.3, L"2.3", L' ', false}}) {
        const std::wstring out = formatted(c.format, c.stars, c.value);
        ASSERT_EQ(out.size(), wide) << c.format;
        // For "1.5" in a field of 3000000 this is 2999997 padding characters.
        const std::size_t padded = wide - c.bare.size();
        EXPECT_EQ(out.substr(c.left ? 0 : padded, c.bare.size()), c.bare) << c.format;
        // On the left, nothing but padding may follow the bare text, so the search finds nothing.
        // On the right, the first other character must stand exactly where the padding ends.
        EXPECT_EQ(out.find_first_not_of(c.padding, c.left ? c.bare.size() : 0), c.left ? std::wstring::npos : padded)
            << c.format;
    }
    const std::wstring zeros = formatted("%03000000.2f", {}, -1.5);
    ASSERT_EQ(zeros.size(), wide);
    // The minus takes the first column and "1.50" the last four, with zeros alone between them.
    EXPECT_EQ(zeros.front(), L'-');
    EXPECT_EQ(zeros.substr(wide - 4), L"1.50");
    EXPECT_EQ(zeros.find_first_not_of(L'0', 1), wide - 4);
    const std::wstring character = formatted("%-3000000c", {}, 'q');
    ASSERT_EQ(character.size(), wide);
    EXPECT_EQ(character.find_first_not_of(L' ', 1), std::wstring::npos);
}

TEST(CStringFormat, AFieldNoStringCouldHoldRaisesOutOfMemory) {
    // Each kind of field, its width written or from "*": more characters than a 32-bit length holds.
    for (const char* format : {"%2147483647e", "%-2147483647.3G", "%*f", "%2147483647c", "%-*c", "%2147483647s", "%-*s",
                               "%2147483647d", "%-*d", "%#.2147483647x", "%.2147483647e"}) {
        CStringFormat f{String(format)};
        if (std::strchr(format, '*'))
            f.doInt(std::numeric_limits<std::int32_t>::max());
        // The formats here end in their conversion letter, which decides the kind of argument to
        // push.
        const char kind = format[std::strlen(format) - 1];
        // Wrapped in a lambda so that only the value, not the width from "*", is pushed under the
        // expectation.
        auto push = [&] {
            if (std::strchr("efG", kind))
                f.doDouble(1.5);
            else if (kind == 'c')
                f.doChar('c');
            else if (kind == 's')
                f.doString(String("s"));
            else
                f.doInt(1);
        };
        EXPECT_THROW(push(), COutOfmemoryException) << format;
    }
}

TEST(CStringFormat, ReadsOnlyAsciiFieldCharactersAndOneListedLengthModifier) {
    // U+0164 shares its low byte with "d", U+0100 with the terminator, U+0130 with "0".
    for (const wchar_t* format : {L"%\u0164", L"%\u0100", L"%\u0100f", L"%\u0130d", L"%5\u0164", L"%.\u0164",
                                  L"%h\u0164", L"%hhhd", L"%lhd", L"%zzd", L"%llld", L"%Lld", L"%I64hd", L"%jjd"})
        EXPECT_THROW(CStringFormat{String(format)}, CInvalidArgError) << format;
    // Each listed modifier is accepted once. "hh" and "ll" are modifiers of their own, which is
    // why they pass here while a third letter is refused above.
    for (const char* format : {"%hd", "%hhd", "%ld", "%lld", "%Ld", "%jd", "%zd", "%td", "%I64d"}) {
        CStringFormat f{String(format)};
        f.doInt(5);
        EXPECT_EQ(text(f.getResult()), L"5") << format;
    }
}

} // namespace
} // namespace tavo
