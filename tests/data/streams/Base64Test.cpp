/*
 * Tests two Base64 coders with the same examples: block functions that pad their text with '=',
 * and streams that write it unpadded and end it with a NUL. The encoding tests collect the output
 * in a memory stream and compare its bytes, while decodedByStream runs the opposite way in small
 * reads. The last tests feed in damaged text, which must still decode to something no longer than
 * itself, and lengths too large for the result to fit a string.
 */
#include "data/streams/Base64.h"
#include "core/errors/CException.h"
#include "core/memory/CMemoryBlock.h"
#include "data/streams/CBase64Streams.h"
#include "data/streams/CStringStreams.h"
#include "tests/support/Mutation.h"
#include "tests/support/PrintableText.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

using namespace tavo;

namespace {

// The size comes from the block, so zero bytes stay in the string, among them the NUL that the
// encoder appends.
std::string bytesOf(const IMemoryBlock& block) {
    return std::string(reinterpret_cast<const char*>(block.getData()), static_cast<std::size_t>(block.getSize()));
}

std::string bytesOf(CMemoryIOStream& stream) {
    return bytesOf(*stream.getMemoryBlock());
}

std::string decodedByStream(const std::string& text) {
    P<CStringInStream> source = makeP<CStringInStream>(text.data(), static_cast<std::int32_t>(text.size()));
    P<CBase64InStream> decoder = makeP<CBase64InStream>(source.get());
    std::string out;
    // Four characters decode to three bytes, so reads of five bytes end in the middle of a group
    // and make the decoder carry the rest over.
    char chunk[5];
    // A read of 0 bytes ends the loop, and the end must then be reported by isEOF too.
    while (std::int32_t n = decoder->read(chunk, sizeof chunk))
        out.append(chunk, static_cast<std::size_t>(n));
    EXPECT_TRUE(decoder->isEOF());
    return out;
}

// One plain text with both encoded forms: padded for the block functions, unpadded for the
// streams.
struct Vector {
    const char* plain;
    const char* padded;
    const char* unpadded;
};

// RFC 4648, section 10.
constexpr Vector rfc4648[] = {{"", "", ""},
                              {"f", "Zg==", "Zg"},
                              {"fo", "Zm8=", "Zm8"},
                              {"foo", "Zm9v", "Zm9v"},
                              {"foob", "Zm9vYg==", "Zm9vYg"},
                              {"fooba", "Zm9vYmE=", "Zm9vYmE"},
                              {"foobar", "Zm9vYmFy", "Zm9vYmFy"}};

} // namespace

TEST(Base64, BlockCodecFollowsTheStandardVectors) {
    for (const Vector& v : rfc4648) {
        const std::string plain = v.plain;
        EXPECT_EQ(tests::printable(base64Encode(plain.data(), static_cast<std::int32_t>(plain.size()))), v.padded);
        const std::string padded = v.padded;
        EXPECT_EQ(bytesOf(*base64Decode(padded.data(), static_cast<std::int32_t>(padded.size()))), plain) << v.padded;
    }
    // The first four characters give "abc". The single "Z" left over carries only 6 bits, too few
    // for a byte, and is dropped.
    EXPECT_EQ(bytesOf(*base64Decode("YWJjZ", 5)), "abc");
}

TEST(Base64, StreamsWriteUnpaddedTextWithANulAndReadItBack) {
    for (const Vector& v : rfc4648) {
        P<CMemoryIOStream> target = makeP<CMemoryIOStream>();
        {
            P<CBase64OutStream> encoder = makeP<CBase64OutStream>(target.get());
            encoder->write(v.plain, static_cast<std::int32_t>(std::strlen(v.plain)));
            encoder->flush();
        }
        // The encoder has been destroyed by now, so the single NUL also shows that its destructor
        // added nothing after the flush.
        EXPECT_EQ(bytesOf(*target), std::string(v.unpadded) + '\0') << v.plain;
        EXPECT_EQ(decodedByStream(std::string(v.unpadded) + '\0'), v.plain);
        EXPECT_EQ(decodedByStream(v.unpadded), v.plain);
    }
    // The stream decoder does not take '=' as padding. It decodes the whole group to three bytes,
    // where the block function would give just "a".
    EXPECT_EQ(decodedByStream("YQ=="), std::string("a\x20\x80", 3));
}

TEST(Base64, CloseFlushesOnceAndRepeatedFlushesWriteNothingNew) {
    P<CMemoryIOStream> target = makeP<CMemoryIOStream>();
    P<CBase64OutStream> encoder = makeP<CBase64OutStream>(target.get());
    encoder->write("abc", 3);
    // No flush was called, so the text and its NUL come from close, which also closes the target.
    encoder->close();
    EXPECT_TRUE(target->isClosed());
    encoder = nullptr; // the destructor must neither write to the closed target nor throw
    EXPECT_EQ(bytesOf(*target), std::string("YWJj") + '\0');

    P<CMemoryIOStream> twice = makeP<CMemoryIOStream>();
    {
        P<CBase64OutStream> flushing = makeP<CBase64OutStream>(twice.get());
        // Two bytes leave a group unfinished. The first flush completes it as "YWI", and neither
        // the second flush nor the destructor may write it again.
        flushing->write("ab", 2);
        flushing->flush();
        flushing->flush();
    }
    EXPECT_EQ(bytesOf(*twice), std::string("YWI") + '\0');
}

TEST(Base64, MutatedTextAlwaysDecodesToSomething) {
    std::mt19937 random(20261229);
    const std::string sample = "Zm9vYmFyIGJheiBxdXV4IQ==";
    for (int round = 0; round < 500; ++round) {
        const std::string text = tests::mutated(sample, random, "");
        const P<IMemoryBlock> block = base64Decode(text.data(), static_cast<std::int32_t>(text.size()));
        // Decoding shrinks text, so a result longer than its input would mean that bytes were made
        // up.
        EXPECT_LE(block->getSize(), static_cast<std::int32_t>(text.size()));
        EXPECT_LE(decodedByStream(text).size(), text.size());
    }
}

TEST(Base64, LengthsWhoseTextNoStringHoldsRaiseOutOfMemory) {
    // 1,610,612,736 bytes make exactly 2^31 characters; the text is refused before a byte is read.
    const char data[] = "abc";
    // The first length is 536,870,912 groups of three bytes. At four characters each that makes
    // 2,147,483,648, one more than a 32-bit signed length can hold. The real array has four bytes,
    // so encoding by the claimed length would run far past its end.
    for (std::int32_t length : {std::int32_t{1'610'612'736}, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_THROW(base64Encode(data, length), COutOfmemoryException) << length;
        EXPECT_THROW(CBase64OutStream::encode(data, length), COutOfmemoryException) << length;
    }
    // The same data with its true length still encodes after the refusals.
    EXPECT_EQ(tests::printable(base64Encode(data, 3)), "YWJj");
}
