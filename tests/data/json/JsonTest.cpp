/*
 * Feeds short texts to the JSON parser and variants to the JSON printer, then compares the
 * resulting values, texts or errors. Text enters as UTF-8 through parse(), which gives it to a new
 * parser; parseArray() and outcome() build on that, one to reach the items of a root array, the
 * other to turn a failure into a comparable string. In the other direction printed() runs a new
 * printer over a variant. Several tests chain both directions, so a change to the number or escape
 * format on one side has to be matched on the other.
 */
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "data/json/CJsonParser.h"
#include "data/json/CJsonPrinter.h"
#include "data/streams/StreamErrors.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "tests/support/Mutation.h"
#include "tests/support/PrintableText.h"
#include <bit>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace tavo;
using tests::printable;

namespace {

// The size is passed along with the pointer, so the text's length does not depend on a terminating
// zero. An empty text gives a null result instead of an error, which callers have to expect.
P<IVariant> parse(const std::string& utf8) {
    CJsonParser parser;
    return parser.parse(fromUTF8(utf8.data(), static_cast<int>(utf8.size())));
}

// Items are tested inside an array because the parser skips text ahead of the first bracket, so a
// bare number would not be read as a root value.
P<CVariantArray> parseArray(const std::string& utf8) {
    P<IVariant> root = parse(utf8);
    // The raw pointer is good only while root holds the array, so it is wrapped in a P before root
    // goes out of scope. EXPECT is used since gtest's ASSERT macros need a function that returns
    // void; a root of another type therefore fails the test but still returns, with a null P.
    auto* array = interfaceCast<CVariantArray>(root.get());
    EXPECT_TRUE(array) << utf8;
    return P<CVariantArray>(array);
}

// A null value is accepted and printed as null, which the number and text table relies on.
std::string printed(const IVariant* value, bool pretty = false) {
    CJsonPrinter printer(pretty);
    return printable(printer.print(value));
}

/// The failure's kind and message, or "value" when the text parsed.
std::string outcome(const std::string& utf8) {
    // Handlers are tried from the top, so an error that fits two of them gets the prefix of the
    // upper one. An exception of another type leaves the function and fails the calling test.
    try {
        parse(utf8);
        return "value";
    } catch (const CJsonParserError& error) {
        return "json: " + printable(error.getMessage());
    } catch (const CEndOfStreamError& error) {
        return "end: " + printable(error.getMessage());
    } catch (const CParseError& error) {
        return "parse: " + printable(error.getMessage());
    }
}

} // namespace

TEST(JsonParser, ReadsTheExamplesOfTheStandard) {
    // RFC 8259, section 13.
    P<IVariant> image = parse(R"({
      "Image": {
          "Width":  800,
          "Height": 600,
          "Title":  "View from 15th Floor",
          "Thumbnail": {
              "Url":    "http://www.example.com/image/481989943",
              "Height": 125,
              "Width":  100
          },
          "Animated" : false,
          "IDs": [116, 943, 234, 38793]
        }
    })");
    P<CVariantMap> top(interfaceCast<CVariantMap>(image.get()));
    ASSERT_TRUE(top);
    P<CVariantMap> inner = top->getMap(String("Image"));
    ASSERT_TRUE(inner);
    // The defaults passed to the getters differ from the expected values (0 against 800, true
    // against false), so a missing key or a value of another type cannot pass unnoticed.
    EXPECT_EQ(inner->getInt64(String("Width"), 0), 800);
    EXPECT_EQ(printable(inner->getString(String("Title"), String())), "View from 15th Floor");
    EXPECT_EQ(printable(inner->getMap(String("Thumbnail"))->getString(String("Url"), String())),
              "http://www.example.com/image/481989943");
    EXPECT_FALSE(inner->getBool(String("Animated"), true));
    // The pointer outlives the temporary P it came from because inner still holds the array.
    auto* ids = interfaceCast<CVariantArray>(inner->get(String("IDs")).get());
    ASSERT_TRUE(ids);
    EXPECT_EQ(printable(ids->toText()), "116, 943, 234, 38793");

    P<CVariantArray> places = parseArray(R"([
        {"precision": "zip", "Latitude": 37.7668, "Longitude": -122.3959, "Address": "",
         "City": "SAN FRANCISCO", "State": "CA", "Zip": "94107", "Country": "US"},
        {"precision": "zip", "Latitude": 37.371991, "Longitude": -122.026020, "Address": "",
         "City": "SUNNYVALE", "State": "CA", "Zip": "94085", "Country": "US"}
    ])");
    ASSERT_EQ(places->getCount(), 2);
    P<CVariantMap> second(interfaceCast<CVariantMap>(places->get(1).get()));
    EXPECT_DOUBLE_EQ(second->getDouble(String("Latitude"), 0), 37.371991);
    EXPECT_DOUBLE_EQ(second->getDouble(String("Longitude"), 0), -122.026020);
    EXPECT_EQ(printable(second->getString(String("City"), String())), "SUNNYVALE");
}

// Pins which spellings become CVariantInt64 and which CVariantDouble. The value alone does not
// decide: 1e1 gives the integer 10 while 1e2 gives the double 100, and 10e-1 gives the integer 1
// while 1 followed by 400 zeros and e-400 gives the double 1.
TEST(JsonParser, DecidesIntegerOrDoubleByTheValueAndItsForm) {
    struct Case {
        std::string text;
        bool integer;
        double value;
    };
    // 400 digits exceed the decimal range of a double (about 1e308), so digits and exponent have
    // to be weighed together. "0.", the zeros and "1e400" make 10^-401 * 10^400 = 0.1, although
    // neither part fits a double by itself. With "1e10" at the end the value is 10^-391, which
    // rounds to 0 despite the positive exponent.
    const std::string zeros(400, '0');
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1", true, 1},
        {"2.0", true, 2},
        {"2.5", false, 2.5},
        {"1e1", true, 10},
        {"1e2", false, 100},
        {"1e+06", false, 1e6},
        {"1e+006", false, 1e6},
        {"-0", true, 0},
        {"-", true, 0},
        {"1e-1", false, 0.1},
        {"5e-1", false, 0.5},
        {"10e-1", true, 1},
        {"1.000001", false, 1.000001},
        {"1.0000001", false, 1.0000001},
        {"1e400", false, infinity},
        {"1e-99999999999", false, 0},
        // Beyond the range of doubles the value's magnitude decides, not the exponent's sign.
        {"1" + zeros, false, infinity},
        {"-1" + zeros + "e-5", false, -infinity},
        {"0." + zeros + "1e10", false, 0},
        {"-0." + zeros + "1", false, 0},
        {"0." + zeros + "1e400", false, 0.1},
        {"1" + zeros + "e-400", false, 1},
        // More digits than any saturation of the exponent alone would allow for.
        {"1" + std::string(100000, '0') + "e-100005", false, 1e-5},
        {"0." + std::string(100000, '0') + "1e100002", false, 10},
        {"-0." + std::string(100000, '0') + "1e99999999999999999999", false, -infinity},
    };
    // The text of the case is added to each check, since the loop would otherwise not tell which
    // one failed. The longest texts have more than 100000 characters.
    for (const Case& c : cases) {
        P<CVariantArray> array = parseArray("[" + c.text + "]");
        P<IVariant> item = array->get(0);
        if (c.integer) {
            auto* integer = interfaceCast<CVariantInt64>(item.get());
            ASSERT_TRUE(integer) << c.text;
            EXPECT_EQ(integer->getValue(), static_cast<long long>(c.value)) << c.text;
        } else {
            auto* number = interfaceCast<CVariantDouble>(item.get());
            ASSERT_TRUE(number) << c.text;
            // Equal infinities pass this comparison, and zeros of either sign count as equal, so
            // the sign of a zero is not checked here. The round trip of finite doubles compares
            // bits for that.
            EXPECT_DOUBLE_EQ(number->getValue(), c.value) << c.text;
        }
    }
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through one would give
// 9007199254740992. The next two are the limits of a signed 64-bit integer, and the last is one
// past the upper limit, where the parser changes to a double instead of wrapping or failing.
TEST(JsonParser, ReadsSixtyFourBitIntegersExactlyAndLargerOnesAsDoubles) {
    P<CVariantArray> array =
        parseArray("[9007199254740993, 9223372036854775807, -9223372036854775808, 9223372036854775808]");
    EXPECT_EQ(interfaceCast<CVariantInt64>(array->get(0).get())->getValue(), 9007199254740993LL);
    EXPECT_EQ(interfaceCast<CVariantInt64>(array->get(1).get())->getValue(), std::numeric_limits<long long>::max());
    EXPECT_EQ(interfaceCast<CVariantInt64>(array->get(2).get())->getValue(), std::numeric_limits<long long>::min());
    auto* beyond = interfaceCast<CVariantDouble>(array->get(3).get());
    ASSERT_TRUE(beyond);
    EXPECT_DOUBLE_EQ(beyond->getValue(), 9223372036854775808.0);
}

TEST(JsonParser, FollowsItsOwnRulesOnLeadingTextCaseAndDuplicates) {
    // An empty text yields a null value, whereas a text with characters but no bracket is an
    // error, as the table of failures shows.
    EXPECT_FALSE(parse(""));
    EXPECT_TRUE(interfaceCast<CVariantMap>(parse("  {}").get()));
    // Text ahead of the first bracket is dropped, be it blanks or letters.
    EXPECT_EQ(printable(parseArray("xyz[1]")->toText()), "1");
    P<IVariant> twice = parse(R"({"a": 1, "a": 2})");
    // The later of two equal keys wins.
    EXPECT_EQ(interfaceCast<CVariantMap>(twice.get())->getInt64(String("a"), 0), 2);
    // The word null is taken in capitals too, unlike the booleans: [True] is refused in the
    // failure table.
    EXPECT_TRUE(interfaceCast<CVariantNull>(parseArray("[NULL]")->get(0).get()));
    EXPECT_EQ(printable(interfaceCast<CVariantString>(parseArray(R"(["\u00e9"])")->get(0).get())->getValue()),
              "\xC3\xA9");
}

// Positions in the messages count bytes of UTF-16 text and include the offending character. In
// [01] the parser has read three characters when it meets the 1, hence 6; in [nul] the closing
// bracket is the fifth, hence 10. The prefix before the colon comes from outcome() and tells the
// exception types apart, so a change of type fails the test even if the message stays.
TEST(JsonParser, ReportsEachFailureWithItsKindAndText) {
    struct Case {
        const char* text;
        const char* outcome;
    };
    const Case cases[] = {
        {"no brackets", "parse: unexpected end of stream"},
        {"[01]", "parse: Expected char ']' not found at postion 6 - found '1'"},
        {R"(["\x"])", "json: unknown char in excaped string: x"},
        {"[True]", "json: could not parse boolean value"},
        {"[nul]", "json: Expected char 'l' not found at postion 10 - found ']'"},
        {"[1,]", "json: unknown object for parse value"},
        {R"({"a":1,})", "parse: Expected char '\"' not found at postion 16 - found '}'"},
        {"[tru", "end: Unexpected end of data stream."},
        {R"(["\u12"])", "json: could not parse unicode escaped string"},
        {R"(["ab)", "parse: unexpected end of stream"},
        {"[ ", "parse: end of stream found while advancing ignored chars"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome(c.text), c.outcome) << c.text;
}

TEST(JsonParser, ValuesAcrossEveryBoundaryOfItsReadingReadTheSame) {
    // Leading blanks from 0 to 5000 in steps of 7, and 0 to 4 blanks between the tokens, move each
    // token over the boundaries at which the text is taken from its stream.
    const std::string value = R"({"k\u00e9y": ["a\"b\\c", -12.5e-1, true, false, null, 123456789012]})";
    for (std::size_t pad = 0; pad <= 5000; pad += 7) {
        std::string text = "[" + std::string(pad, ' ');
        // Each blank becomes pad % 5 blanks: none at pad 0, two at pad 7, four at pad 14. As 7 and
        // 5 share no factor, the five widths take turns while the leading padding grows.
        for (char c : value)
            text += c == ' ' ? std::string(pad % 5, ' ') : std::string(1, c);
        text += "]";
        CJsonPrinter printer(false);
        ASSERT_EQ(printable(printer.print(parse(text).get())),
                  "[{\"k\xC3\xA9y\":[\"a\\\"b\\\\c\",-1.25,true,false,null,123456789012]}]")
            << pad;
    }
    // One bracket, 5000 blanks, the 0 and the 1 are 5003 characters, so the position is 10006. It
    // counts from the start of the text, not from the last refill.
    EXPECT_EQ(outcome("[" + std::string(5000, ' ') + "01]"),
              "parse: Expected char ']' not found at postion 10006 - found '1'");
    EXPECT_EQ(outcome("[\"" + std::string(5000, 'x') + "\\"), "json: unexspected end of stream");
    EXPECT_EQ(outcome("[\"" + std::string(5000, 'x') + "\\u12"), "json: stream size to small for reading unicode char");
}

// The limit itself is still accepted: maxDepth open brackets parse, while 100000 stop with an
// error the caller can catch.
TEST(JsonParser, DeepNestingIsAnErrorNotAStackOverflow) {
    const std::string deep(100000, '[');
    EXPECT_EQ(outcome(deep), "json: nesting too deep");
    const std::string fine = std::string(CJsonParser::maxDepth, '[') + std::string(CJsonParser::maxDepth, ']');
    EXPECT_EQ(outcome(fine), "value");
}

TEST(JsonPrinter, RefusesNestingTheReaderWouldRefuseAndValuesThatHoldThemselves) {
    // Builds depth arrays in all, the root included: a depth of 1 runs the loop zero times and
    // gives an empty root, a depth of 3 gives [[[]]].
    auto nested = [](std::int32_t depth) {
        P<CVariantArray> root = newCVariantArray();
        P<CVariantArray> at = root;
        for (std::int32_t level = 1; level < depth; ++level) {
            P<CVariantArray> inner = newCVariantArray();
            at->add(inner);
            at = inner;
        }
        return root;
    };
    // Printer and parser have to share the same limit. What is printed at maxDepth must parse
    // again, and one level more is refused by the printer already.
    EXPECT_EQ(outcome(printed(nested(CJsonParser::maxDepth).get())), "value");
    CJsonPrinter printer(false);
    EXPECT_THROW(printer.print(nested(CJsonParser::maxDepth + 1).get()), CInvalidArgError);
    P<CVariantMap> loop = makeP<CVariantMap>();
    // The map now contains itself, so a walk over it has no end and the depth limit is what can
    // stop it. Removing the key below also ends the map's hold on itself.
    loop->set(String("self"), loop);
    EXPECT_THROW(printer.print(loop.get()), CInvalidArgError);
    loop->remove(String("self"));
    EXPECT_EQ(printed(loop.get()), "{}"); // the printer is whole again after a refusal
}

TEST(JsonParser, EveryTruncationOfADocumentIsAnError) {
    // Cut at every UTF-16 unit, inside escapes, numbers, words and surrogate pairs, on both sides of
    // the boundaries at which the text is taken from its stream.
    std::wstring text = L"[";
    // Every round ends in a comma and a blank, so the 0 and bracket appended after the loop are
    // needed to make the text valid. The raw parts keep their backslash escapes for the parser to
    // decode, while the middle literal puts a real surrogate pair into the text.
    for (int i = 0; text.size() < 4300; ++i)
        text += LR"({"k\u00e9": ["a\"\uD83D\uDE00)"
                L"\U0001F600"
                LR"(", -12.5e-1, true, false, null, )" +
                std::to_wstring(i) + L"]}, ";
    text += L"0]";
    ASSERT_EQ(printable(fromWChar(text.data(), static_cast<int>(text.size()))).back(), ']');
    CJsonParser parser;
    // The complete text has to parse, otherwise the errors below would prove nothing about the
    // cuts. The same parser is then used for every cut, so it must also be able to start afresh
    // after an exception.
    EXPECT_TRUE(parser.parse(fromWChar(text.data(), static_cast<int>(text.size()))));
    // Starts at 1 because an empty text is no error, and stops one short of the full length, so
    // each cut lacks at least the final bracket.
    for (std::size_t length = 1; length < text.size(); ++length)
        EXPECT_THROW(parser.parse(fromWChar(text.data(), static_cast<int>(length))), CException) << length;
}

// The keys are set as b, then a, and come out sorted. An empty map in pretty form still gets its
// two line breaks.
TEST(JsonPrinter, WritesCompactAndPrettyFormsInKeyOrder) {
    P<CVariantMap> map = makeP<CVariantMap>();
    map->set(String("b"), newCVariantString(String("x\"y")));
    P<CVariantArray> array = newCVariantArray();
    array->add(newCVariantBoolean(true));
    array->add(newCVariantNull());
    map->set(String("a"), array);
    EXPECT_EQ(printed(map.get()), R"({"a":[true,null],"b":"x\"y"})");
    EXPECT_EQ(printed(map.get(), true), "{\n\t\"a\": [\n\t\ttrue,\n\t\tnull\n\t],\n\t\"b\": \"x\\\"y\"\n}");
    EXPECT_EQ(printed(makeP<CVariantMap>().get(), true), "{\n\n}");
}

TEST(JsonPrinter, WritesNumbersAndTextSoThatTheyReadBack) {
    struct Case {
        P<IVariant> value;
        const char* text;
    };
    // Infinities and NaN have no JSON form and become null, so they do not survive a round trip.
    // The lowest 64-bit integer is built by a subtraction because its magnitude does not fit a
    // long long literal. The last text is given its length of 6 since it contains a zero
    // character, which must come out as an escape and not end the string.
    const Case cases[] = {
        {newCVariantDouble(3.0), "3"},
        {newCVariantDouble(0.5), "0.5"},
        {newCVariantDouble(1e6), "1e+06"},
        {newCVariantDouble(3.14159265), "3.14159265"},
        {newCVariantDouble(123.456789), "123.456789"},
        {newCVariantDouble(2.0 / 3), "0.6666666666666666"},
        {newCVariantDouble(9007199254740992.0), "9007199254740992"},
        {newCVariantDouble(-2.5e-300), "-2.5e-300"},
        {newCVariantDouble(-0.0), "-0e2"}, // "-0" would read as the integer 0
        {newCVariantDouble(std::numeric_limits<double>::infinity()), "null"},
        {newCVariantDouble(std::nan("")), "null"},
        {nullptr, "null"},
        {newCVariantInt64(-9223372036854775807LL - 1), "-9223372036854775808"},
        {newCVariantString(fromWChar(L"a/b\x01\0c", 6)), R"("a/b\u0001\u0000c")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.value.get()), c.text);
    P<CVariantArray> back = parseArray(R"(["a/b\u0001\u0000c"])");
    EXPECT_EQ(interfaceCast<CVariantString>(back->get(0).get())->getValue()->length(), 6);
}

TEST(JsonPrinter, EveryFiniteDoubleReadsBackTheSame) {
    // The engine's output for a fixed seed is laid down by the C++ standard, so the same doubles
    // are tested on each run.
    std::mt19937_64 random(53);
    P<CVariantArray> array = newCVariantArray();
    std::vector<double> values = {-0.0,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  0.1,
                                  1e23,
                                  4.35,
                                  1e-5};
    while (values.size() < 5000) {
        // Random bits, not random values, spread the samples over all exponents, very small and
        // very large ones included. Patterns that are infinite or NaN are dropped because the
        // printer writes them as null.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (double value : values)
        array->add(newCVariantDouble(value));
    CJsonPrinter printer(false);
    P<CVariantArray> back = parseArray(printable(printer.print(array.get())));
    ASSERT_EQ(back->getCount(), static_cast<std::int32_t>(values.size()));
    for (std::int32_t i = 0; i < back->getCount(); ++i) {
        P<IVariant> item = back->get(i);
        // A whole double reads back as an integer of the same value.
        const auto* integer = interfaceCast<CVariantInt64>(item.get());
        const auto* number = interfaceCast<CVariantDouble>(item.get());
        ASSERT_TRUE(integer || number) << i;
        const double back = integer ? static_cast<double>(integer->getValue()) : number->getValue();
        // Bits are compared because == would accept 0.0 for -0.0. The first value checks this: if
        // -0.0 were printed as -0, it would return as the integer 0 and lose its sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(values[i]))
            << printed(array->get(i).get());
    }
}

// Passes when each damaged text either parses or raises a CException; another exception type, a
// crash or a hang is a failure. The results are not looked at, since a changed text may still be
// valid.
TEST(JsonParser, MutatedTextGivesAnErrorOrAValue) {
    std::mt19937 random(4242);
    const std::string sample = R"({"a": [1, 2.5, -3e2, true, false, null], "b": {"c": "d\n\u00e9"}, "e": []})";
    const std::string pieces = "{}[],:\"\\-0123456789.eEtfnul \n";
    for (int round = 0; round < 2000; ++round) {
        const std::string text = tests::mutated(sample, random, pieces, 5);
        try {
            parse(text);
        } catch (const CException&) {
        }
    }
}
