/*
 * Exercises cutting, splicing, tokenising, counting, trimming, replacing and case mapping on
 * strings in several encodings. Besides the text, the cases check which encoding a result has and
 * whether an unchanged string comes back as the very same object. Positions are cursors that the
 * token calls advance until they reach npos.
 */
#include "TextTesting.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

using Pos = StringPosition;
using testing::codePoints;
using testing::fromCodePoints;

// Copies the four id bytes in memory order, so the readable forms such as "UTF8" depend on the
// byte order of the machine. The explicit length is needed because the id has no terminator.
std::string idText(const String& s) {
    const std::uint32_t id = s->encodingId();
    return std::string(reinterpret_cast<const char*>(&id), 4);
}

TEST(StringEdit, SubstringsAreSlicesAndRangesAreClamped) {
    // The second argument of substring is an exclusive end, so (1, 3) gives "bc", while
    // replaceRange takes a length there. A negative end means up to the end of the text.
    const String text = fromUTF8("abcdef");
    EXPECT_TRUE(text.substring(1, 3)->equals("bc"));
    EXPECT_TRUE(text.substring(2, -1)->equals("cdef"));
    const String whole = text.substring(0, -1);
    // A slice that covers everything is still a new object, unlike a replace or case mapping that
    // changes nothing.
    EXPECT_NE(whole.ptr(), text.ptr());
    EXPECT_TRUE(whole->equals(*text));
    struct Case {
        Pos from;
        Pos to;
        const char* expected;
    };
    // An end before the start gives an empty string, an end past the text stops at the text, and
    // an end with a negative part runs to the end. A negative or npos start is not moved to 0: it
    // gives an empty string.
    for (auto [from, to, expected] :
         {Case{{4, 4}, {2, 2}, ""}, Case{Pos::npos, {2, 2}, ""}, Case{{2, 2}, {60, 90}, "cdef"},
          Case{{1, 1}, {3, -5}, "bcdef"}, Case{{-3, 0}, Pos::npos, ""}}) {
        const String part = text.substring(from, to);
        EXPECT_TRUE(part->equals(expected)) << from.charIndex << ".." << to.charIndex;
        EXPECT_LE(part->byteLength(), text->byteLength());
    }
}

TEST(StringEdit, ASliceOfASliceHoldsThatSliceAndLongChainsGoQuietly) {
    const String text = fromUTF8("abcdef");
    const String outer = text.substring(1, -1);
    const String inner = outer.substring(1, 3);
    const auto* slice = dynamic_cast<const CStringSlice*>(inner.ptr().get());
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->parent().get(), outer.ptr().get());
    EXPECT_TRUE(inner->equals("cd"));
    // Each link holds the one before it; dropping the last must not recurse once per link.
    String chain = fromUTF8("xy");
    for (int i = 0; i < 300000; ++i)
        chain = chain.substring(0, -1);
    EXPECT_TRUE(chain->equals("xy"));
    // Drops the last handle here, so the release of all 300000 links happens inside the test body.
    chain = String();
    SUCCEED();
}

TEST(StringEdit, SplicesKeepTheEncodingWhenItCanHoldTheText) {
    const String latin1 = fromLatin1("abc");
    // Latin-1 text stays Latin-1 and turns the euro sign into a question mark, while code page
    // text moves to UTF-8 when the page cannot hold the addition.
    EXPECT_EQ(idText(latin1 + "d"), "LAT1");
    EXPECT_EQ(codePoints(*(latin1 + L"\u20AC")), U"abc?");
    const String codePage = fromCP("abc");
    EXPECT_EQ(idText(codePage + L"\u0142"), "UTF8");
    EXPECT_EQ(codePoints(*(codePage + L"\u0142")), U"abc\u0142");
    const String text = fromUTF8("abcdef");
    EXPECT_TRUE(text.replaceRange(Pos{1, 1}, 2, L"XYZ")->equals("aXYZdef"));
    EXPECT_TRUE(text->replaceRange(1, 0, "XYZ")->equals("aXYZbcdef"));
    EXPECT_TRUE(text->replaceRange(1, -1, "XYZ")->equals("aXYZ"));
    EXPECT_TRUE(text->replaceRange(4, 99, "!")->equals("abcd!"));
    // The literal is split because a hex escape takes every hex digit after it, so "\xE9a" would
    // be read as one number.
    const String eAcuteA = fromCP("\xE9"
                                  "a");
    const String redone(eAcuteA->replaceRange(1, 1, L"\u0142"));
    EXPECT_EQ(idText(redone), "UTF8");
    // The kept part has to be re-encoded along with the switch: the single byte E9 must become
    // U+00E9 in UTF-8, not be copied as it is.
    EXPECT_EQ(codePoints(*redone), U"\u00E9\u0142");
}

TEST(StringEdit, CodePointsNoEncodingCanHoldAreLeftOut) {
    // Zero-terminated 32-bit text whose middle value lies one past the last code point. It is
    // dropped without a substitute, so "ab" plus this gives four characters, not five.
    const unsigned int outside[] = {'x', 0x110000, 'y', 0};
    const String wide(L"ab");
    const String appended = wide + String(outside);
    EXPECT_EQ(idText(appended), "UTF8");
    EXPECT_EQ(codePoints(*appended), U"abxy");
    EXPECT_EQ(appended->length(), 4);
    const String replaced(wide->replaceAll(*String(L"b"), *String(outside)));
    EXPECT_EQ(codePoints(*replaced), U"axy");
}

TEST(StringEdit, TokensEndAtSeparatorsAndTheCursorRunsOut) {
    struct Case {
        const char* text;
        std::vector<const char*> tokens;
    };
    // There is one token more than there are separators, so "a," ends with an empty token.
    for (const auto& [text, tokens] : {Case{"a,b", {"a", "b"}}, Case{"a,", {"a", ""}}, Case{",a", {"", "a"}}}) {
        const String source = fromUTF8(text);
        Pos cursor{0, 0};
        for (const char* token : tokens) {
            const String got(source->nextToken(cursor, CodePoint(',')));
            EXPECT_FALSE(got->isNull()) << text;
            EXPECT_TRUE(got->equals(token)) << text;
        }
        EXPECT_EQ(cursor, Pos::npos) << text;
        // Once the cursor is npos the result is a null string, which is how a caller tells the end
        // from an empty token.
        EXPECT_TRUE(String(source->nextToken(cursor, ","))->isNull()) << text;
    }
    // The order of the list decides at equal positions: "<" comes first and wins at index 1, so
    // the cursor stops at 2 with the "=" still unread. Longer operators must come first to be
    // found.
    const char* operators[] = {"<", "<="};
    Pos cursor{0, 0};
    int which = -2;
    const String first(fromUTF8("a<=b")->nextToken(cursor, NarrowList(operators, 2), &which));
    EXPECT_TRUE(first->equals("a"));
    EXPECT_EQ(which, 0);
    EXPECT_EQ(cursor, (Pos{2, 2}));
    // Because the cursor stays put, a loop that runs until npos would never end with an empty
    // separator.
    Pos still{1, 1};
    EXPECT_TRUE(String(fromUTF8("abc")->nextToken(still, ""))->isEmpty());
    EXPECT_EQ(still, (Pos{1, 1})) << "an empty separator does not move the cursor";
}

TEST(StringEdit, CountsNonOverlappingMatchesAndEmptyTextsMatchNothing) {
    EXPECT_EQ(fromUTF8("aaaa")->count("aa"), 2);
    EXPECT_EQ(fromUTF8("abA")->countIgnoreCase("A"), 2);
    EXPECT_EQ(fromUTF8("abA")->countIgnoreCase(CodePoint('a')), 2);
    EXPECT_EQ(fromUTF8("abc")->countAnyOf(NarrowSet("ab")), 2);
    EXPECT_EQ(fromUTF8("abc")->count(""), 0);
    // The empty item is passed over, so only the two "b" count.
    const char* withEmpty[] = {"", "b"};
    EXPECT_EQ(fromUTF8("abcb")->countAnyOf(NarrowList(withEmpty, 2)), 2);
}

TEST(StringEdit, TrimsAndKeepsTheEncodingWhenEverythingGoes) {
    const String padded = fromUTF8("  ab  ");
    EXPECT_TRUE(padded.trim(CodePoint(' '))->equals("ab"));
    EXPECT_TRUE(String(padded->trimStart(CodePoint(' ')))->equals("ab  "));
    EXPECT_TRUE(String(padded->trimEnd(CodePoint(' ')))->equals("  ab"));
    EXPECT_TRUE(String(fromUTF8("xXaXx")->trimIgnoreCase(CodePoint('x')))->equals("a"));
    EXPECT_TRUE(String(fromCP(" \t a \t")->trim(NarrowSet(" \t")))->equals("a"));
    // The emptied string is still UTF-16 and not null, so U+0142 can be appended without loss.
    const String blank(L"   ");
    const String gone = blank.trim(CodePoint(' '));
    EXPECT_TRUE(gone->isEmpty());
    EXPECT_FALSE(gone->isNull());
    EXPECT_EQ(idText(gone), "UF16");
    EXPECT_EQ(codePoints(*(gone + L"\u0142")), U"\u0142") << "text appended later is not narrowed";
}

TEST(StringEdit, ReplacesEveryMatchOrReturnsTheSameString) {
    EXPECT_TRUE(fromUTF8("aXa").replace("a", "bb")->equals("bbXbb"));
    const String abc = fromUTF8("abc");
    EXPECT_EQ(abc.replace("z", "y").ptr(), abc.ptr());
    // An empty search text matches nowhere, so the original object comes back.
    EXPECT_EQ(String(abc->replaceAll("", "y")).ptr(), abc.ptr());
    // Matching goes from left to right without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_TRUE(fromUTF8("aaa").replace("aa", "b")->equals("ba"));
    EXPECT_TRUE(String(abc->replaceAnyChar(NarrowSet("ab"), CodePoint('-')))->equals("--c"));
    EXPECT_TRUE(String(fromUTF8("AbA")->replaceAllIgnoreCase(CodePoint('a'), CodePoint('o')))->equals("obo"));
    const char* words[] = {"", "cat", "dog"};
    EXPECT_TRUE(String(fromUTF8("cat or dog")->replaceAny(NarrowList(words, 3), "pet"))->equals("pet or pet"));
    EXPECT_EQ(codePoints(*String(fromLatin1("a-b")->replaceAll(L"-", L"\u20AC"))), U"a?b");
}

TEST(StringEdit, AReplacementPastAnyStringLengthFailsAsAnAllocation) {
    // 4096 matches of a 1 MB replacement make exactly 2^32 bytes, which a 32-bit length takes for 0.
    std::string commas;
    for (int i = 0; i < 4096; ++i)
        commas += "a,";
    const String text = fromUTF8(commas.c_str());
    const std::string with(std::size_t{1} << 20, 'x');
    EXPECT_THROW(text->replaceAll(",", with.c_str()), std::bad_alloc);
    // The first item never occurs, so every match comes from the second; the list path must fail
    // on size just as the single search does.
    const char* separators[] = {";", ","};
    EXPECT_THROW(text->replaceAny(NarrowList(separators, 2), with.c_str()), std::bad_alloc);
}

TEST(StringEdit, MapsCaseOneCodePointAtATime) {
    EXPECT_TRUE(fromUTF8("ABC").toLower()->equals("abc"));
    const String lower = fromUTF8("abc");
    EXPECT_EQ(lower.toLower().ptr(), lower.ptr());
    EXPECT_EQ(String().toLower().ptr(), String().ptr());
    const String sharpS = fromUTF8("\xC3\x9F");
    // Sharp s has no upper case of a single code point, so nothing changes and the same object is
    // returned.
    EXPECT_EQ(String(sharpS->toUpperCase()).ptr(), sharpS.ptr());
    // U+0130 takes two bytes and its lower case "i" one, so a mapped text can be shorter in bytes
    // than its source.
    EXPECT_EQ(codePoints(*String(fromUTF8("\xC4\xB0\xC4\xB1")->toLowerCase())), U"i\u0131");
    // Latin-1 keeps the characters whose upper case it cannot hold.
    const String latin1 = fromLatin1("\xFF\xB5"
                                     "a");
    EXPECT_EQ(codePoints(*String(latin1->toUpperCase())), U"\u00FF\u00B5A");
    // The code page lacks upper-case mu: the mapping is made in UTF-8.
    const String micro(fromCP("\xB5"
                              "a")
                           ->toUpperCase());
    EXPECT_EQ(idText(micro), "UTF8");
    EXPECT_EQ(codePoints(*micro), U"\u039CA");
    EXPECT_EQ(micro->length(), 2);
}

} // namespace
} // namespace tavo
