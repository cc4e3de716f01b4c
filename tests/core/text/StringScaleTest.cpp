/*
 * Checks that string operations stay linear on large texts and stay inside their bytes on damaged
 * ones. A codec that counts the code points it decodes sits beneath a ten-megabyte string, and
 * each operation gets a budget of decoding steps per character. Generous time limits back this up
 * for work the counter does not see. The last test runs malformed samples through many calls with
 * positions inside and outside the text.
 */
#include "TextTesting.h"
#include "core/text/CStringFormat.h"
#include "core/text/CharEncodings.h"
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace tavo {
namespace {

/// UTF-8 that counts the code points it hands out, so the cost of an operation can be measured in
/// decoding steps instead of time.
class CountingUTF8 : public CObject, public virtual ICharEncoding {
public:
    // Mutable because the counting happens in const methods. The test sets it back to 0 before
    // each step.
    mutable long long decoded = 0;

    std::uint32_t getId() const override { return utf8_.getId(); }
    const char* getName() const override { return utf8_.getName(); }
    std::int32_t getMaxCharSize() const override { return 4; }
    std::int32_t encode(CodePoint c, void* b, std::int32_t n, std::int32_t p) const override {
        return utf8_.encode(c, b, n, p);
    }
    std::int32_t getEncodedSize(CodePoint c) const override { return utf8_.getEncodedSize(c); }
    // Not counted, and neither are resync and previousCharStart: an operation that leaned on these
    // alone would stay within its budget and show up only in the time limit.
    std::int32_t getCharSize(const void* d, std::int32_t n, std::int32_t p) const override {
        return utf8_.getCharSize(d, n, p);
    }
    // Charges one step for each character found, so repeated counting over the whole text soon
    // breaks a budget.
    std::int32_t countChars(const void* d, std::int32_t n, std::int32_t p) const override {
        const std::int32_t count = utf8_.countChars(d, n, p);
        decoded += count;
        return count;
    }
    std::int32_t getTerminatedLength(const void* d) const override { return utf8_.getTerminatedLength(d); }
    // Charges the index asked for, since finding character k in UTF-8 means passing the k
    // characters before it. Looking up each position from the start would make the total
    // quadratic.
    std::int32_t getByteOffset(const void* d, std::int32_t n, std::int32_t k) const override {
        decoded += k;
        return utf8_.getByteOffset(d, n, k);
    }
    std::int32_t resync(const void* d, std::int32_t n, std::int32_t p) const override { return utf8_.resync(d, n, p); }
    // A failed decode costs a step too, as the increment comes before the call.
    std::int32_t decode(CodePoint& c, const void* d, std::int32_t n, std::int32_t p) const override {
        ++decoded;
        return utf8_.decode(c, d, n, p);
    }
    std::int32_t decodeSkipping(CodePoint& c, const void* d, std::int32_t n, std::int32_t p) const override {
        ++decoded;
        return utf8_.decodeSkipping(c, d, n, p);
    }
    bool canStepBackwards() const override { return true; }
    std::int32_t previousCharStart(const void* d, std::int32_t n, std::int32_t p) const override {
        return utf8_.previousCharStart(d, n, p);
    }
    std::int32_t decodeBackward(CodePoint& c, const void* d, std::int32_t n, std::int32_t p) const override {
        ++decoded;
        return utf8_.decodeBackward(c, d, n, p);
    }
    std::int32_t decodeBackwardSkipping(CodePoint& c, const void* d, std::int32_t n, std::int32_t p) const override {
        ++decoded;
        return utf8_.decodeBackwardSkipping(c, d, n, p);
    }
    std::int32_t decodeMany(CodePoint* c, std::int32_t m, std::int32_t& k, const void* d, std::int32_t n,
                            std::int32_t p, std::int32_t* o) const override {
        // The call has to come first, because it sets k to the number of code points delivered,
        // and that number is what gets charged.
        const std::int32_t r = utf8_.decodeMany(c, m, k, d, n, p, o);
        decoded += k;
        return r;
    }
    std::int32_t decodeManyBackward(CodePoint* c, std::int32_t m, std::int32_t& k, const void* d, std::int32_t n,
                                    std::int32_t p, std::int32_t* o) const override {
        const std::int32_t r = utf8_.decodeManyBackward(c, m, k, d, n, p, o);
        decoded += k;
        return r;
    }

private:
    CUTF8CharEncoding utf8_;
};

TEST(StringScale, WalkingSearchingAndReplacingTenMegabytesIsLinear) {
    constexpr int size = 10 * 1024 * 1024;
    std::string bytes;
    bytes.reserve(size);
    // Stops at 1048575 groups of ten bytes, 10485750 in all. With "needle" appended n is 10485756,
    // so (n - 6) / 10 gives the number of commas back exactly.
    while (bytes.size() + 10 < size)
        bytes += "abcdefghi,";
    bytes += "needle";
    const int n = static_cast<int>(bytes.size());
    // The handle keeps the concrete type so that the counter can still be read after the string
    // has received the codec as an ICharEncoding.
    P<CountingUTF8> codec;
    codec.adopt(new CountingUTF8());
    const String text = testing::stringOver(bytes.data(), n, P<ICharEncoding>(codec));
    // The first item never occurs: each search must still not look for it to the end of the text.
    const char* const separatorItems[] = {";", ","};
    const NarrowList separators(separatorItems, 2);
    const auto started = std::chrono::steady_clock::now();

    struct Step {
        const char* name;
        std::function<void()> run;
        long long budget; // decoding steps per character of the text
    };
    // The expected values follow from the layout: the last comma is at n - 7, the last "i," at n -
    // 8, and trimming "ab," removes just the two leading letters because the text ends in
    // "needle". Each comma replaced by ";;" adds one character.
    const Step steps[] = {
        {"walk",
         [&] {
             StringPosition at{0, 0};
             // nextChar moves the position itself and returns false at the end, so the body stays
             // empty.
             while (text->nextChar(at)) {
             }
         },
         1},
        {"find at the end", [&] { EXPECT_EQ(text->find("needle").charIndex, n - 6); }, 2},
        {"find ignoring case", [&] { EXPECT_EQ(text->findIgnoreCase("NEEDLE").charIndex, n - 6); }, 2},
        {"find last", [&] { EXPECT_EQ(text->findLast(CodePoint(',')).charIndex, n - 7); }, 2},
        {"find last text", [&] { EXPECT_EQ(text->findLast("i,").charIndex, n - 8); }, 4},
        {"count characters", [&] { EXPECT_EQ(text->count(CodePoint(',')), (n - 6) / 10); }, 3},
        {"replace characters",
         [&] { EXPECT_EQ(String(text->replaceAll(CodePoint(','), CodePoint(';')))->length(), n); }, 6},
        {"count", [&] { EXPECT_EQ(text->count(","), (n - 6) / 10); }, 3},
        {"replace", [&] { EXPECT_EQ(String(text->replaceAll(",", ";;"))->length(), n + (n - 6) / 10); }, 6},
        {"tokens",
         [&] {
             StringPosition at{0, 0};
             int k = 0;
             // The last token, "needle", has no comma after it. The call that returns it sets the
             // position to npos, which ends the loop and makes the count one more than the number
             // of commas.
             while (!at.isNpos()) {
                 text->nextToken(at, CodePoint(','));
                 ++k;
             }
             EXPECT_EQ(k, (n - 6) / 10 + 1);
         },
         3},
        {"count any of a list", [&] { EXPECT_EQ(text->countAnyOf(separators), (n - 6) / 10); }, 3},
        {"replace any of a list",
         [&] { EXPECT_EQ(String(text->replaceAny(separators, ";;"))->length(), n + (n - 6) / 10); }, 6},
        {"tokens by a list",
         [&] {
             StringPosition at{0, 0};
             int k = 0;
             // Receives the index of the separator that ended the token. Every match here is item
             // 1, the comma, since ";" never occurs in the text.
             std::int32_t which = -1;
             while (!at.isNpos()) {
                 text->nextToken(at, separators, &which);
                 ++k;
             }
             EXPECT_EQ(k, (n - 6) / 10 + 1);
         },
         3},
        {"upper case", [&] { EXPECT_EQ(String(text->toUpperCase())->length(), n); }, 3},
        {"trim", [&] { EXPECT_EQ(String(text->trim(NarrowSet("ab,")))->length(), n - 2); }, 2},
    };
    for (const auto& [name, run, budget] : steps) {
        // Starting from 0 keeps each budget independent of the steps before it.
        codec->decoded = 0;
        run();
        // The fixed 64 leaves room for start-up work and part-filled batches. A budget of 2 allows
        // 20971576 steps here, while one rescan of the text per comma would need over a million
        // times n.
        EXPECT_LE(codec->decoded, budget * n + 64) << name;
    }
    // Covers what the counter misses, such as copying bytes over and over.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << "far beyond a linear cost";
}

TEST(StringScale, AFormatOfManyFieldsCostsEachPieceOnce) {
    // Appending each piece to the whole result so far copied it once per field: 42 s at this size.
    constexpr int fields = 100000;
    std::string format;
    for (int i = 0; i < fields; ++i)
        format += "ab%%%d";
    const auto started = std::chrono::steady_clock::now();
    CStringFormat f{fromUTF8(format.c_str())};
    // One call for each "%d"; the result is read only after the last field has been filled.
    for (int i = 0; i < fields; ++i)
        f.doInt(7);
    EXPECT_EQ(f.getResult()->length(), 4 * fields);
    // Two groups side by side show that the pieces are joined in order, with nothing between them.
    EXPECT_EQ(f.getResult()->find("ab%7ab%7"), (StringPosition{0, 0}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

/// Strings over bytes that end at an inaccessible page, asked with positions in, at and outside
/// their range: every answer must come from inside the bytes, and every call must return.
TEST(StringScale, MalformedTextAndStrayPositionsStayInsideTheBuffer) {
    using testing::GuardedBytes;
    // Each sample is broken for at least one codec: cut UTF-8 sequences, stray continuation bytes,
    // a high surrogate without its partner and a page 932 lead byte at the end.
    const std::vector<std::uint8_t> samples[] = {
        {'a', 0xC3}, {0xF0, 0x9F, 0x98}, {'x', 0x80, 0x80, 'y', 0xE2}, {'a', 0, 0x00, 0xD8}, {0x93, 'a', 0x93}};
    const P<ICharEncoding> codecs[] = {
        P<ICharEncoding>(makeUTF8CharEncoding()), P<ICharEncoding>(makeUTF16CharEncoding()),
        P<ICharEncoding>(makeUTF32CharEncoding()), P<ICharEncoding>(makeCPCharEncoding(932))};
    // Besides npos and ordinary positions there are pairs whose two halves disagree, such as {1,
    // 40}, pairs past the longest sample of five bytes, and pairs with a negative half.
    const StringPosition positions[] = {
        StringPosition::npos, {0, 0}, {1, 1}, {2, 2}, {1, 40}, {9, 9}, {-4, 2}, {2, -3}};
    for (const auto& codec : codecs)
        for (const auto& bytes : samples)
            for (auto guard : {GuardedBytes::Guard::after, GuardedBytes::Guard::before}) {
                // Declared before the string, so it is destroyed after it and the bytes outlast
                // every use.
                const GuardedBytes guarded(bytes, guard);
                const String text = testing::stringOver(guarded.data(), guarded.size(), codec);
                for (StringPosition at : positions) {
                    // nextChar changes its argument, so it works on a copy, and the copy is set
                    // back before each further call that moves it.
                    StringPosition cursor = at;
                    text->nextChar(cursor);
                    if (text->canStepBackwards()) {
                        cursor = at;
                        text->previousChar(cursor);
                    }
                    text->charAt(at);
                    text->advance(at, 3);
                    text->advance(at, -3);
                    // Combines every start with every end, 64 pairs, including ends before starts.
                    // However odd the pair, the slice may not be longer than its source.
                    for (StringPosition to : positions)
                        EXPECT_LE(text.substring(at, to)->byteLength(), text->byteLength());
                    text->find("a", at);
                    text->findLast(CodePoint('a'), at);
                    text->findLast("a", at);
                    text->compare("ab", at);
                    text->startsWith(L"a", at);
                    text.replaceRange(at, 2, L"zz");
                    cursor = at;
                    // Ends only if each call moves the cursor on or sets it to npos, even from a
                    // stray start; a call that stood still would hang here.
                    while (!cursor.isNpos())
                        text->nextToken(cursor, CodePoint('a'));
                }
                text.toLower();
                text->trim(NarrowSet("a"));
                text->replaceAll("a", "bc");
                text->count("a");
                toWChar(text);
                // The integer form of charAt gets its own pass, from two before the first
                // character to two past the length, so both edges are crossed.
                for (int index = -2; index <= text->length() + 2; ++index)
                    text->charAt(index);
            }
}

} // namespace
} // namespace tavo
