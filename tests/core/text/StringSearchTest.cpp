/*
 * Pins down how strings hash, compare, collate and search, with results written out as positions.
 * A position pairs a code point index with a byte offset, so a search over non-ASCII text fails if
 * either of the two is off. The list searches are checked twice: against hand-made cases for ties,
 * empty items and overruns, and then against a walk built from the single-item find over short
 * words. That walk takes find, count and replaceAll as its reference, so a failure in the plain
 * find tests is best looked at first.
 */
#include "TextTesting.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

using Pos = StringPosition;

TEST(StringSearch, HashesCodePointsWhateverTheEncoding) {
    // The same number is expected from the UTF-8 string and from its UTF-16 copy, so the hash must
    // run over code points, not stored bytes. The empty text gives 0 and a single character gives
    // its own code, 97 for "a".
    for (auto [text, hash] : {std::pair{"", 0}, {"a", 97}, {"ab", 882}, {"abc", 6959}}) {
        EXPECT_EQ(fromUTF8(text)->hashCode(), hash) << text;
        EXPECT_EQ(toWChar(fromUTF8(text))->hashCode(), hash) << text;
    }
}

TEST(StringSearch, ComparesInEveryArgumentForm) {
    const String abc = fromUTF8("abc");
    const String abd(L"abd");
    EXPECT_EQ(abc->compare(L"abd", Pos{0, 0}), -1);
    EXPECT_EQ(abc->compare(L"abd", 0), -1);
    EXPECT_EQ(abc->compare("abd", Pos{0, 0}), -1);
    EXPECT_EQ(abc->compare("abd", 0), -1);
    EXPECT_EQ(abc->compare(*abd, Pos{0, 0}), -1);
    EXPECT_EQ(abc->compare(*abd, 0), -1);
    struct Case {
        const char* mine;
        const char* theirs;
        int count;
        int result;
    };
    // A count of -1 compares up to the ends, where a text that is a prefix of the other sorts
    // first. A count of 2 stops after "ab", so "abc" and "abx" come out equal.
    for (auto [mine, theirs, count, result] : {Case{"abd", "abc", -1, 1},
                                               {"ab", "abc", -1, -1},
                                               {"abc", "ab", -1, 1},
                                               {"abc", "abx", 2, 0},
                                               {"abc", "abc", -1, 0}})
        EXPECT_EQ(fromUTF8(mine)->compare(theirs, 0, count), result) << mine << " " << theirs;
    EXPECT_EQ(fromUTF8("ABC")->compareIgnoreCase("abd"), -1);
    // Folding maps one code point to one code point, so the sharp s does not become "ss". The
    // literal is split because a hex escape swallows following hex digits, and "e" is one.
    EXPECT_NE(fromUTF8("Stra\xC3\x9F"
                       "e")
                  ->compareIgnoreCase("STRASSE"),
              0);
    // Folding reaches beyond ASCII, and the two sides may be stored in different encodings.
    EXPECT_EQ(fromUTF8("\xC3\x89T\xC3\x89")->compareIgnoreCase(L"\u00E9t\u00E9"), 0);
}

TEST(StringSearch, EqualsStartsWithAndEndsWith) {
    const String abc = fromUTF8("abc");
    // Without a count the rest of the string must match completely: from index 1 that is "bc", so
    // "b" fails until the count limits the comparison to one character.
    EXPECT_TRUE(abc->equals("bc", 1));
    EXPECT_FALSE(abc->equals("b", 1));
    EXPECT_TRUE(abc->equals("b", 1, 1));
    EXPECT_TRUE(abc->equals(L"bc", 1));
    // The empty prefix matches at the end and even at npos, unlike find, which returns npos when
    // it is told to start there.
    for (Pos at : {Pos{0, 0}, Pos{2, 2}, Pos{3, 3}, Pos::npos})
        EXPECT_TRUE(abc->startsWith("", at)) << at.charIndex;
    EXPECT_FALSE(abc->startsWith("abcd"));
    EXPECT_TRUE(abc->startsWithIgnoreCase(L"AB"));
    EXPECT_TRUE(abc->endsWith(""));
    EXPECT_TRUE(abc->endsWith(L"bc"));
    EXPECT_FALSE(fromUTF8("bc")->endsWith("abc"));
    EXPECT_TRUE(abc->endsWithIgnoreCase(*String(L"BC")));
}

TEST(StringSearch, NarrowTextsAreLatin1ExceptForCollation) {
    const String euro(L"\u20AC");
    // As a Latin-1 byte 0x80 is U+0080, not the euro sign, so find misses it. The collation below
    // reads the same byte through the ANSI code page, where Windows-1252 has the euro at 0x80.
    EXPECT_EQ(euro->find("\x80"), Pos::npos);
    EXPECT_EQ(euro->collate("\x80"), 0);
    EXPECT_EQ(fromUTF8("\xC3\xA9")->find("\xE9"), (Pos{0, 0}));
    // "B" sorts before "a", as their codes 66 and 97 do and a dictionary would not.
    EXPECT_LT(fromUTF8("B")->collate(L"a"), 0);
    EXPECT_EQ(fromUTF8("ABC")->collateIgnoreCase("abc"), 0);
}

TEST(StringSearch, FindsTextsAndCharactersForward) {
    // The attempt at 0 matches "aa" and fails on the third letter. The search has to go on at 1,
    // not behind the letters already read, or it would miss the match.
    EXPECT_EQ(fromUTF8("aaab")->find("aab"), (Pos{1, 1}));
    EXPECT_EQ(fromUTF8("abc")->find("", Pos{2, 2}), (Pos{2, 2}));
    EXPECT_EQ(fromUTF8("abc")->find("", Pos::npos), Pos::npos);
    EXPECT_EQ(String()->find("x"), Pos::npos);
    EXPECT_EQ(fromUTF8("xabc")->findIgnoreCase("ABC"), (Pos{1, 1}));
    // The text takes the bytes x, C3 A9, y, C3 A9. Starting at index 2 skips the first accented
    // letter, and the second is code point 3 at byte 4.
    EXPECT_EQ(fromUTF8("x\xC3\xA9y\xC3\xA9")->find(CodePoint(0xE9), 2), (Pos{3, 4}));
    EXPECT_EQ(fromUTF8("abc")->find(CodePoint('c'), 7), Pos::npos) << "an index past the end";
    // 0x110041 lies above the last Unicode code point and differs from 0x110061 by 0x20, just as
    // "A" differs from "a". Folding that looked at the low bits alone would wrongly match the two.
    // The final 0 ends the array.
    const unsigned int beyond[] = {0x2FA1E, 0x110041, 0};
    EXPECT_EQ(String(beyond)->findIgnoreCase(CodePoint(0x2FA1E)), (Pos{0, 0}));
    EXPECT_EQ(String(beyond)->findIgnoreCase(CodePoint(0x110061)), Pos::npos) << "no folding beyond the tables";
}

TEST(StringSearch, ListsAndSetsReportTheItemThatMatched) {
    const char* bThenAb[] = {"b", "ab"};
    const char* abThenA[] = {"ab", "a"};
    // No search reports -2, so a later -1 or index proves that the call wrote the variable.
    int which = -2;
    // "ab" starts at 1 and "b" at 2, so the earlier match wins although it is listed second.
    EXPECT_EQ(fromUTF8("xab")->findFirstOf(NarrowList(bThenAb, 2), 0, &which), (Pos{1, 1}));
    EXPECT_EQ(which, 1);
    EXPECT_EQ(fromUTF8("xab")->findFirstOf(NarrowList(abThenA, 2), 0, &which), (Pos{1, 1}));
    EXPECT_EQ(which, 0);
    EXPECT_EQ(fromUTF8("abc")->findFirstOf(NarrowSet("xyz"), 0, &which), Pos::npos);
    EXPECT_EQ(which, -1);
    // For a set the reported index is the member's place in the set: "b" is member 1 of "cb".
    EXPECT_EQ(fromUTF8("abc")->findFirstOf(WideSet(L"cb"), 0, &which), (Pos{1, 1}));
    EXPECT_EQ(which, 1);
    // With no count given, the list ends at its null pointer.
    const wchar_t* terminatedList[] = {L"c", L"b", nullptr};
    const WideList counted(terminatedList);
    EXPECT_EQ(fromUTF8("abc")->findFirstOf(counted, 0, &which), (Pos{1, 1}));
    EXPECT_EQ(counted.count, 2) << "the count is written back";
    // D83D DE00 is the pair for U+1F600. In the UTF-16 text it follows one two-byte letter, hence
    // index 1 and byte offset 2.
    const wchar_t pair[] = {0xD83D, 0xDE00, 'x', 0};
    EXPECT_EQ(String(L"a\U0001F600")->findFirstOf(WideSet(pair), 0, &which), (Pos{1, 2}));
    EXPECT_EQ(which, 0) << "a surrogate pair is one member";
}

TEST(StringSearch, ListsMatchEarliestFirstListedOnATieAndDropItemsThatRunPastTheEnd) {
    struct Case {
        const char* text;
        std::vector<const char*> items;
        int from;
        bool ignoreCase;
        Pos found;
        // Expected index of the matching item, or -1 when nothing matches.
        int which;
    };
    const Case cases[] = {
        {"aaab", {"x", "aab"}, 0, false, {1, 1}, 1}, // a partial match at 0 resumes at 1
        {"abc", {"bcx", "c"}, 0, false, {2, 2}, 1},  // "bcx" runs past the end, "c" still matches
        {"abc", {"bcx", "abcd"}, 0, false, Pos::npos, -1},
        {"ab", {"b", ""}, 0, false, {0, 0}, 1}, // the empty item matches where the search starts
        {"ab", {"a", ""}, 0, false, {0, 0}, 0}, // a tie goes to the item listed first
        {"ab", {"", "a"}, 1, false, {1, 1}, 0},
        {"ab", {"x", ""}, 2, false, {2, 2}, 1}, // also at the end
        {"ab", {"a"}, 2, false, Pos::npos, -1},
        {"axB", {"XB", "b"}, 0, true, {1, 1}, 0},
        {"axB", {"XB", "b"}, 0, false, Pos::npos, -1},
    };
    for (const auto& [text, items, from, ignoreCase, found, which] : cases) {
        const NarrowList list(items.data(), static_cast<std::int32_t>(items.size()));
        int matched = -2;
        const String s = fromUTF8(text);
        EXPECT_EQ(ignoreCase ? s->findFirstOfIgnoreCase(list, from, &matched) : s->findFirstOf(list, from, &matched),
                  found)
            << text << " from " << from;
        EXPECT_EQ(matched, which) << text << " from " << from;
    }
}

/// Every text over {a, B} of up to five letters, and every needle of one to three letters.
std::vector<std::string> wordsUpTo(std::size_t longest, std::size_t shortest) {
    std::vector<std::string> words{""};
    // Words of the longest size add no children, which ends the loop. It goes by index because
    // push_back may move the vector's storage.
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].size() < longest)
            for (char c : {'a', 'B'})
                words.push_back(words[i] + c);
    // Short words can go only now, since the longer ones were grown from them, starting with the
    // empty word.
    std::erase_if(words, [&](const std::string& w) { return w.size() < shortest; });
    return words;
}

TEST(StringSearch, ListFormsAgreeWithTheItemByItemSearchOverEveryShortText) {
    // This gives 63 texts and 14 needles, so the pair check below runs over 12,348 combinations.
    // The letters are ASCII, so index and byte offset agree. The two cases of letter catch a
    // search that folds when it should not.
    const auto texts = wordsUpTo(5, 0);
    const auto needles = wordsUpTo(3, 1);
    for (const std::string& t : texts) {
        const String text = fromUTF8(t.c_str());
        for (const std::string& x : needles) {
            // One item: the list forms are the single-item forms.
            const char* one[] = {x.c_str()};
            const NarrowList single(one, 1);
            for (int from = 0; from <= static_cast<int>(t.size()); ++from)
                ASSERT_EQ(text->findFirstOf(single, from, nullptr), text->find(x.c_str(), from)) << t << " " << x;
            ASSERT_EQ(text->countAnyOf(single), text->count(x.c_str())) << t << " " << x;
            ASSERT_TRUE(String(text->replaceAny(single, "-"))->equals(*String(text->replaceAll(x.c_str(), "-"))));
            ASSERT_EQ(text->findFirstOfIgnoreCase(single, 0, nullptr), text->findIgnoreCase(x.c_str(), 0));
            for (const std::string& y : needles) {
                // Two items: the earliest match, the first listed on a tie, and counting goes on after it.
                const char* two[] = {x.c_str(), y.c_str()};
                const NarrowList pair(two, 2);
                // Walks the text as countAnyOf and replaceAny are expected to. For "aaa" with "aa"
                // listed before "a" it takes "aa" at 0 and "a" at 2, so the count is 2 and the
                // result "--". With the order reversed it finds three matches.
                Pos at{0, 0};
                int count = 0;
                std::string replaced;
                while (true) {
                    const Pos px = text->find(x.c_str(), at);
                    const Pos py = text->find(y.c_str(), at);
                    // npos has to be ruled out before the indexes are compared. The <= gives a tie
                    // to x, the item listed first.
                    const bool takeX = !px.isNpos() && (py.isNpos() || px.charIndex <= py.charIndex);
                    const Pos p = takeX ? px : py;
                    int which = -2;
                    ASSERT_EQ(text->findFirstOf(pair, at, &which), p) << t << " " << x << " " << y;
                    ASSERT_EQ(which, p.isNpos() ? -1 : takeX ? 0 : 1) << t << " " << x << " " << y;
                    if (p.isNpos())
                        break;
                    replaced += t.substr(static_cast<std::size_t>(at.charIndex),
                                         static_cast<std::size_t>(p.charIndex - at.charIndex)) +
                                "-";
                    const auto length = static_cast<std::int32_t>((takeX ? x : y).size());
                    // Matches do not overlap: the walk resumes behind the one just taken. Needles
                    // have at least one letter, so it moves forward on each round and ends.
                    at = {p.charIndex + length, p.byteOffset + length};
                    ++count;
                }
                replaced += t.substr(static_cast<std::size_t>(at.charIndex));
                ASSERT_EQ(text->countAnyOf(pair), count) << t << " " << x << " " << y;
                ASSERT_TRUE(String(text->replaceAny(pair, "-"))->equals(replaced.c_str())) << t << " " << x << " " << y;
            }
        }
    }
}

TEST(StringSearch, FindsTheLastMatchAtOrBeforeTheLimit) {
    const String aaaa = fromUTF8("aaaa");
    EXPECT_EQ(aaaa->findLast("aa"), (Pos{2, 2}));
    // The limit bounds where a match may start, not where it ends: the match at 1 covers the
    // letters 1 and 2.
    EXPECT_EQ(aaaa->findLast("aa", 1), (Pos{1, 1}));
    EXPECT_EQ(aaaa->findLast(""), (Pos{4, 4}));
    EXPECT_EQ(fromUTF8("abc")->findLast("abcde"), Pos::npos);
    // Stepping back with previousChar throws on a code-page string, yet these backward searches
    // must give the same answers for it as for UTF-8.
    for (const String& abab : {fromUTF8("abab"), fromCP("abab")}) {
        EXPECT_EQ(abab->findLast(CodePoint('a'), 2), (Pos{2, 2}));
        EXPECT_EQ(abab->findLast(CodePoint('a'), 1), (Pos{0, 0}));
        EXPECT_EQ(abab->findLast(CodePoint('b')), (Pos{3, 3}));
        int which = -2;
        const char* ab[] = {"a", "b"};
        // A limit of -1 stands for the end of the text.
        EXPECT_EQ(abab->findLastOf(NarrowList(ab, 2), -1, &which), (Pos{3, 3}));
        EXPECT_EQ(which, 1);
        EXPECT_EQ(abab->findLastOfIgnoreCase(NarrowSet("A"), -1, &which), (Pos{2, 2}));
        EXPECT_EQ(which, 0);
    }
}

} // namespace
} // namespace tavo
