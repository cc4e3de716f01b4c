/*
 * Runs the UTF-8, UTF-16, UTF-32, Latin-1 and Windows code page codecs over fixed byte sequences,
 * in both directions where possible. Decoders take a byte position and return the next one, or -1
 * when there is no character; encoders return the position after the written bytes, or the old
 * position when the room is too small. The two helpers chain these positions to convert whole
 * texts. The last test drops the expected values and walks each codec over malformed bytes beside
 * an inaccessible page.
 */
#include "TextTesting.h"
#include "core/text/CharEncodings.h"
#include "core/text/TextServices.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::GuardedBytes;

// Feeds each returned position into the next call until it turns negative. Because the skipping
// decoder is used, malformed bytes leave no mark in the result: 0x81, space, 'a' in page 932 gives
// just the space and the 'a'.
std::u32string decodeAll(const ICharEncoding& codec, const Bytes& bytes) {
    std::u32string result;
    CodePoint c;
    for (int pos = 0; (pos = codec.decodeSkipping(c, bytes.data(), static_cast<int>(bytes.size()), pos)) >= 0;)
        result += static_cast<char32_t>(c);
    return result;
}

// Four bytes per character plus four spare means that lack of room is never why a character is
// missing. The final position is the byte count, so the buffer is cut to it before the comparison.
Bytes encodeAll(const ICharEncoding& codec, const std::u32string& text) {
    Bytes out(4 * text.size() + 4);
    int pos = 0;
    for (char32_t c : text)
        pos = codec.encode(c, out.data(), static_cast<int>(out.size()), pos);
    out.resize(static_cast<std::size_t>(pos));
    return out;
}

struct Sample {
    const char* name;
    std::u32string text;
    Bytes bytes;
};

TEST(CharEncoding, Utf8MatchesTheExamplesOfRfc3629) {
    const CUTF8CharEncoding& utf8 = *getUTF8CharEncoding();
    const Sample samples[] = {
        {"A, not identical to, Alpha, full stop",
         U"\u0041\u2262\u0391\u002E",
         {0x41, 0xE2, 0x89, 0xA2, 0xCE, 0x91, 0x2E}},
        {"Korean hangugeo", U"\uD55C\uAD6D\uC5B4", {0xED, 0x95, 0x9C, 0xEA, 0xB5, 0xAD, 0xEC, 0x96, 0xB4}},
        {"Japanese nihongo", U"\u65E5\u672C\u8A9E", {0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC, 0xE8, 0xAA, 0x9E}},
        {"byte order mark and U+233B4", U"\uFEFF\U000233B4", {0xEF, 0xBB, 0xBF, 0xF0, 0xA3, 0x8E, 0xB4}},
    };
    for (const auto& sample : samples) {
        EXPECT_EQ(decodeAll(utf8, sample.bytes), sample.text) << sample.name;
        EXPECT_EQ(encodeAll(utf8, sample.text), sample.bytes) << sample.name;
    }
}

TEST(CharEncoding, Utf16MatchesTheExampleOfRfc2781InLittleEndianOrder) {
    const CUTF16CharEncoding& utf16 = *getUTF16CharEncoding();
    // U+12345 minus 0x10000 is 0x2345. Its upper ten bits, 0x08, give the unit 0xD808 and its
    // lower ten, 0x345, give 0xDF45; with the low byte first that is 08 D8 45 DF.
    const Bytes ra = {0x08, 0xD8, 0x45, 0xDF, 0x3D, 0x00, 0x52, 0x00, 0x61, 0x00};
    EXPECT_EQ(decodeAll(utf16, ra), U"\U00012345=Ra");
    EXPECT_EQ(encodeAll(utf16, U"\U00012345=Ra"), ra);
    // The highest code point uses the last unit of both surrogate ranges, 0xDBFF and 0xDFFF.
    EXPECT_EQ(encodeAll(utf16, U"\U0010FFFF"), (Bytes{0xFF, 0xDB, 0xFF, 0xDF}));
}

TEST(CharEncoding, Utf8RejectsOverlongSurplusAndCutSequences) {
    const CUTF8CharEncoding& utf8 = *getUTF8CharEncoding();
    // C1 9C would be an overlong backslash, 0x5C, and F4 90 80 80 would be 0x110000, one past the
    // last code point. F8 starts a five-byte form, 80 has no lead byte, and E2 89 lacks its third
    // byte.
    const Bytes invalid[] = {{0xC0, 0x80},
                             {0xC1, 0x9C},
                             {0xE0, 0x80, 0x80},
                             {0xF0, 0x80, 0x80, 0x80},
                             {0xF4, 0x90, 0x80, 0x80},
                             {0xF8, 0x88, 0x80, 0x80, 0x80},
                             {0x80},
                             {0xE2, 0x89}};
    for (const auto& bytes : invalid) {
        CodePoint c;
        EXPECT_EQ(utf8.decode(c, bytes.data(), static_cast<int>(bytes.size()), 0), -1) << int(bytes[0]);
        // A count of zero shows that the bytes after a rejected lead are not taken as characters
        // of their own.
        EXPECT_EQ(utf8.countChars(bytes.data(), static_cast<int>(bytes.size()), 0), 0) << int(bytes[0]);
    }
    // A surrogate in three-byte form is let through on decoding, although RFC 3629 forbids it: ED
    // A0 80 gives 0xD800. Text read this way can therefore hold code points that are not
    // characters.
    const Bytes surrogate = {0xED, 0xA0, 0x80};
    EXPECT_EQ(decodeAll(utf8, surrogate), U"\xD800");
    const Bytes stray = {'a', 0x80, 'b'};
    EXPECT_EQ(utf8.countChars(stray.data(), 3, 0), 2);
    CodePoint points[4];
    // Has one entry more than the output array, the same proportion that walkEverywhere uses with
    // 17 offsets for 16 code points.
    int offsets[5];
    int count = 0;
    EXPECT_EQ(utf8.decodeMany(points, 4, count, stray.data(), 3, 0, offsets), 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(offsets[1], 1) << "the skipped byte belongs to the character after it";
    // With no room for output the call consumes nothing: it returns the position it was given, 1,
    // so a caller that loops must always offer at least one slot.
    EXPECT_EQ(utf8.decodeMany(points, 0, count, stray.data(), 3, 1, offsets), 1);
    EXPECT_EQ(count, 0);
}

TEST(CharEncoding, StrictBackwardDecodingFindsTheCharacterThatEndsThere) {
    const CUTF8CharEncoding& utf8 = *getUTF8CharEncoding();
    const CUTF16CharEncoding& utf16 = *getUTF16CharEncoding();
    CodePoint c = 0;
    // Going back from position 3, the two stray continuation bytes are passed and 'A' is reported
    // with its start, 0.
    const Bytes asciiThenStrays = {'A', 0x80, 0x80};
    EXPECT_EQ(utf8.decodeBackward(c, asciiThenStrays.data(), 3, 3), 0);
    EXPECT_EQ(c, U'A');
    // C3 takes exactly one continuation byte, so its sequence ends at 2 and not at the position
    // asked for. The strict call answers -1 instead of returning a character that ends earlier.
    const Bytes leadThenTwo = {0xC3, 0x80, 0x80};
    EXPECT_EQ(utf8.decodeBackward(c, leadThenTwo.data(), 3, 3), -1);
    // The strict call reports the unpaired high surrogate at byte 2 as a character. The skipping
    // call rejects it and goes on to the 'x' at 0, so the two are not interchangeable on damaged
    // text.
    const Bytes loneHigh = {'x', 0, 0x00, 0xD8};
    EXPECT_EQ(utf16.decodeBackward(c, loneHigh.data(), 4, 4), 2);
    EXPECT_EQ(c, 0xD800u);
    EXPECT_EQ(utf16.decodeBackwardSkipping(c, loneHigh.data(), 4, 4), 0);
    EXPECT_EQ(c, U'x');
    // An unpaired low surrogate is refused in both directions, unlike the high one above.
    const Bytes loneLow = {0x00, 0xDC};
    EXPECT_EQ(utf16.decode(c, loneLow.data(), 2, 0), -1);
    EXPECT_EQ(utf16.decodeBackward(c, loneLow.data(), 2, 2), -1);
    EXPECT_EQ(utf16.countChars(loneLow.data(), 2, 0), 0);
}

TEST(CharEncoding, EncodingNeedsRoomAndAnEncodableCodePoint) {
    struct Case {
        P<ICharEncoding> codec;
        CodePoint c;
        int size;
        int terminator;
    };
    // Size is the encoded length of the code point; terminator is the length of an encoded zero,
    // which follows the unit width: 1, 2 or 4 bytes. The last row relies on the page behind
    // getCPCharEncoding holding U+00E9 in one byte.
    const Case cases[] = {{P<ICharEncoding>(getLatin1CharEncoding()), 0xE9, 1, 1},
                          {P<ICharEncoding>(getUTF8CharEncoding()), 0x1F600, 4, 1},
                          {P<ICharEncoding>(getUTF16CharEncoding()), 0x1F600, 4, 2},
                          {P<ICharEncoding>(getUTF32CharEncoding()), 0x1F600, 4, 4},
                          {P<ICharEncoding>(getCPCharEncoding()), 0xE9, 1, 1}};
    for (const auto& [codec, c, size, terminator] : cases) {
        EXPECT_EQ(codec->getEncodedSize(0), terminator) << codec->getName();
        std::uint8_t buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        // Writing starts at 2 and the stated buffer end is one byte short of what the character
        // needs. The position must come back unchanged and the 0xAA must survive, so nothing is
        // written in part.
        EXPECT_EQ(codec->encode(c, buffer, size - 1 + 2, 2), 2) << codec->getName();
        EXPECT_EQ(buffer[2], 0xAA) << codec->getName();
        EXPECT_EQ(codec->encode(c, buffer, size + 2, 2), size + 2) << codec->getName();
    }
    std::uint8_t byte = 0;
    // Latin-1 writes a question mark for the euro sign and moves on by one byte, whereas UTF-8 and
    // UTF-16 report size 0 for values they cannot encode.
    EXPECT_EQ(getLatin1CharEncoding()->encode(0x20AC, &byte, 1, 0), 1);
    EXPECT_EQ(byte, '?');
    EXPECT_EQ(getUTF8CharEncoding()->getEncodedSize(0x110000), 0);
    EXPECT_EQ(getUTF16CharEncoding()->getEncodedSize(0xDC00), 0);
}

TEST(CharEncoding, OffsetsOfCharactersEndAtTheByteLength) {
    const Bytes text = {'a', 0xC3, 0xA9, 'b'};
    const CUTF8CharEncoding& utf8 = *getUTF8CharEncoding();
    // The characters start at bytes 0, 1 and 3. Index 3, one past the last character, gives the
    // byte length 4, and only a larger index gives -1.
    EXPECT_EQ(utf8.getByteOffset(text.data(), 4, 2), 3);
    EXPECT_EQ(utf8.getByteOffset(text.data(), 4, 3), 4);
    EXPECT_EQ(utf8.getByteOffset(text.data(), 4, 4), -1);
    // The width is fixed, so the offset is plain arithmetic, 2 * 4 = 8, and the null data pointer
    // is never read.
    EXPECT_EQ(getUTF32CharEncoding()->getByteOffset(nullptr, 8, 2), 8);
    EXPECT_EQ(getUTF32CharEncoding()->getByteOffset(nullptr, 8, 3), -1);
    // Looks at the lead byte alone: E0 promises three bytes even where the bytes after it make the
    // sequence invalid, as in E0 80 80. A continuation byte cannot start a sequence.
    EXPECT_EQ(utf8SequenceLength(0xE0), 3);
    EXPECT_EQ(utf8SequenceLength(0xBF), -1);
}

TEST(CharEncoding, AnsiPagesDecodeThroughWindowsAndEncodeOnlyWhatComesBack) {
    struct Case {
        std::uint32_t codePage;
        Bytes bytes;
        std::u32string text;
    };
    const Case cases[] = {
        {1252, {0x80, 'a', 0xE9}, U"\u20ACa\u00E9"},
        {1251, {0xC0, 0xFF, '1'}, U"\u0410\u044F1"},
        {932, {0x93, 0xFA, 0x96, 0x7B, 'x', 0xB1}, U"\u65E5\u672Cx\uFF71"},
        {936, {0xD6, 0xD0, 'a', 0xA8, 0xA6}, U"\u4E2Da\u00E9"},
        {949, {0xC7, 0xD1, '1'}, U"\uD55C1"},
        {950, {'z', 0xA4, 0xA4}, U"z\u4E2D"},
    };
    for (const auto& [codePage, bytes, text] : cases) {
        const P<CCPCharEncoding> codec = makeCPCharEncoding(codePage);
        EXPECT_EQ(decodeAll(*codec, bytes), text) << codePage;
        EXPECT_EQ(encodeAll(*codec, text), bytes) << codePage;
        EXPECT_EQ(codec->countChars(bytes.data(), static_cast<int>(bytes.size()), 0), static_cast<int>(text.size()));
        // In page 932 above, the trail byte 0x7B is also the code of '{', so a byte looked at from
        // behind does not tell where its character starts. The single-byte pages answer no as
        // well, so callers must ask before stepping back.
        EXPECT_FALSE(codec->canStepBackwards());
    }
    // Best-fit substitutes (A for A-macron, e for e-acute in Cyrillic) are not encodings.
    EXPECT_EQ(makeCPCharEncoding(1252)->getEncodedSize(0x0100), 0);
    EXPECT_EQ(makeCPCharEncoding(1251)->getEncodedSize(0x00E9), 0);
    EXPECT_EQ(makeCPCharEncoding(1252)->getEncodedSize(0x1F600), 0);
    EXPECT_EQ(makeCPCharEncoding(932)->getMaxCharSize(), 2);
    // A lead byte at the very end has no trail byte and is not counted, which leaves just the 'a'.
    const Bytes cutLead = {'a', 0x93};
    EXPECT_EQ(makeCPCharEncoding(932)->countChars(cutLead.data(), 2, 0), 1);
    // A lead byte whose trail byte is not one is no character; the byte after it starts the next one.
    const Bytes badTrail = {0x81, ' ', 'a'};
    EXPECT_EQ(makeCPCharEncoding(932)->getCharSize(badTrail.data(), 3, 0), -1);
    EXPECT_EQ(decodeAll(*makeCPCharEncoding(932), badTrail), U" a");
    // A two-byte character needs room for both bytes.
    std::uint8_t room[2] = {0xAA, 0xAA};
    EXPECT_EQ(makeCPCharEncoding(949)->encode(0xD55C, room, 2, 1), 1);
    EXPECT_EQ(room[1], 0xAA);
}

TEST(CharEncoding, UnicodePagesReadAndWriteCharactersOfUpToFourBytes) {
    struct Case {
        std::uint32_t codePage;
        Bytes bytes;
        std::u32string text;
    };
    const Case cases[] = {
        {65001, {'a', 'b', 'c'}, U"abc"},
        {65001, {0xC3, 0xA9}, U"\u00E9"},
        {65001, {'x', 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 'y'}, U"x\u20AC\U0001F600y"},
        {54936, {'a', 0xA8, 0xA6, 0x81, 0x30, 0x81, 0x30, 0x94, 0x39, 0xFC, 0x36}, U"a\u00E9\u0080\U0001F600"},
    };
    for (const auto& [codePage, bytes, text] : cases) {
        // A page the system lacks is passed over without a failure, so the remaining rows still
        // run.
        if (!::IsValidCodePage(codePage))
            continue; // Wine has no GB18030
        const P<CCPCharEncoding> codec = makeCPCharEncoding(codePage);
        EXPECT_EQ(decodeAll(*codec, bytes), text) << codePage;
        EXPECT_EQ(encodeAll(*codec, text), bytes) << codePage;
        EXPECT_EQ(codec->countChars(bytes.data(), static_cast<int>(bytes.size()), 0), static_cast<int>(text.size()));
        EXPECT_EQ(codec->getMaxCharSize(), 4) << codePage;
    }
    // A cut or broken sequence is no character; what follows it still is.
    const P<CCPCharEncoding> utf8 = makeCPCharEncoding(65001);
    // The first three bytes promise a fourth that never comes, and the final C3 lacks its
    // continuation byte. Only the 'a' between them is a character.
    const Bytes broken = {0xF0, 0x9F, 0x98, 'a', 0xC3};
    EXPECT_EQ(decodeAll(*utf8, broken), U"a");
    EXPECT_EQ(utf8->getCharSize(broken.data(), 5, 0), -1);
    EXPECT_EQ(utf8->getEncodedSize(0xD800), 0);
}

TEST(CharEncoding, EachPageIsAskedOnlyWithTheFlagsItAccepts) {
    struct Case {
        std::uint32_t codePage;
        std::uint32_t single;
        std::uint32_t strict;
    };
    // MultiByteToWideChar fails with an invalid-flags error when a page gets a flag it does not
    // support. UTF-8 and GB18030 take the strict flag but not MB_PRECOMPOSED, and the last four
    // pages take no flags at all.
    const Case cases[] = {{1252, MB_PRECOMPOSED, MB_ERR_INVALID_CHARS},
                          {932, MB_PRECOMPOSED, MB_ERR_INVALID_CHARS},
                          {65001, 0, MB_ERR_INVALID_CHARS},
                          {54936, 0, MB_ERR_INVALID_CHARS},
                          {65000, 0, 0},
                          {50220, 0, 0},
                          {57004, 0, 0},
                          {42, 0, 0}};
    for (const auto& [codePage, single, strict] : cases) {
        EXPECT_EQ(decoderFlags(codePage).single, single) << codePage;
        EXPECT_EQ(decoderFlags(codePage).strict, strict) << codePage;
    }
}

/// Every operation at every offset in and around the data, over bytes that end (or begin) at an
/// inaccessible page: nothing may read outside or fail to return.
void walkEverywhere(const ICharEncoding& codec, const GuardedBytes& guarded) {
    const std::uint8_t* data = guarded.data();
    const int length = guarded.size();
    CodePoint c;
    CodePoint points[16];
    int offsets[17];
    int count;
    // Two positions before the start and two past the end are tried too, so each operation has to
    // check its position before it touches the data.
    for (int pos = -2; pos <= length + 2; ++pos) {
        codec.getCharSize(data, length, pos);
        codec.decode(c, data, length, pos);
        codec.decodeSkipping(c, data, length, pos);
        codec.resync(data, length, pos);
        codec.countChars(data, length, pos);
        codec.decodeMany(points, 16, count, data, length, pos, offsets);
        // Stepping back is asked only of codecs that say they can do it.
        if (codec.canStepBackwards()) {
            codec.previousCharStart(data, length, pos);
            codec.decodeBackward(c, data, length, pos);
            codec.decodeBackwardSkipping(c, data, length, pos);
            codec.decodeManyBackward(points, 16, count, data, length, pos, offsets);
        }
        // Here the same number serves as a character index, not as a byte position.
        codec.getByteOffset(data, length, pos);
    }
}

TEST(CharEncoding, MalformedBytesNeverReadOutsideTheirBuffer) {
    // Cut sequences tempt a decoder to read past the end, and runs of continuation bytes tempt a
    // backward search to run past the start. Odd lengths leave half a UTF-16 unit, and samples
    // under four bytes never fill a UTF-32 unit.
    const Bytes samples[] = {{0xF0, 0x9F, 0x98},
                             {0xE2, 0x89},
                             {0xC3},
                             {0x80, 0x80, 0x80},
                             {0x00, 0xD8},
                             {0x00, 0xDC, 0x00},
                             {0x3D, 0x00, 0x00, 0xD8, 0x41},
                             {0x41, 0x00, 0x00},
                             {0x93},
                             {0xFF, 0xFE, 0xFD}};
    const P<ICharEncoding> codecs[] = {
        P<ICharEncoding>(getLatin1CharEncoding()),   P<ICharEncoding>(getUTF8CharEncoding()),
        P<ICharEncoding>(getUTF16CharEncoding()),    P<ICharEncoding>(getUTF32CharEncoding()),
        P<ICharEncoding>(makeCPCharEncoding(932)),   P<ICharEncoding>(makeCPCharEncoding(65001)),
        P<ICharEncoding>(makeCPCharEncoding(54936)), P<ICharEncoding>(makeCPCharEncoding(936)),
        P<ICharEncoding>(makeCPCharEncoding(949)),   P<ICharEncoding>(makeCPCharEncoding(950)),
        P<ICharEncoding>(getCPCharEncoding())};
    for (const auto& codec : codecs)
        for (const auto& bytes : samples)
            for (auto guard : {GuardedBytes::Guard::after, GuardedBytes::Guard::before}) {
                const GuardedBytes guarded(bytes, guard);
                walkEverywhere(*codec, guarded);
            }
    // There is no value to compare: an outside read faults on the guard page and a call that never
    // returns hangs the run, so arriving here is the result.
    SUCCEED();
}

} // namespace
} // namespace tavo
