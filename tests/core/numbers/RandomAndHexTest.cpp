/*
 * Checks the random number generator against known outputs and under several threads, then the
 * conversion between hex text and bytes. The generator tests rely on a fixed seed giving a fixed
 * sequence. The hex tests look at the target block after failures as well as successes, because a
 * bad offset and a bad digit leave it in different states.
 */
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/memory/CMemoryBlock.h"
#include "core/numbers/CMersenneTwisterRandomNumberGenerator.h"
#include "core/numbers/HexText.h"
#include "tests/support/PrintableText.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace tavo;
using tests::printable;

TEST(MersenneTwister, GivesThePublishedSequences) {
    CMersenneTwisterRandomNumberGenerator generator;
    generator.seed(5489u);
    // 5489 is also the default seed of std::mt19937, whose first outputs these are.
    for (std::uint32_t expected : {3499211612u, 581869302u, 3890346734u})
        EXPECT_EQ(generator.next(), expected);
}

TEST(MersenneTwister, SharedDrawsNeitherRepeatNorLoseOutputs) {
    constexpr int threads = 4;
    constexpr int draws = 5000;
    CMersenneTwisterRandomNumberGenerator shared;
    shared.seed(1u);
    // Sized before the threads start, so each one appends to its own vector and the outer one
    // never moves.
    std::vector<std::vector<std::uint32_t>> drawn(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < draws; ++i)
                drawn[t].push_back(shared.next());
        });
    for (std::thread& worker : workers)
        worker.join();
    std::vector<std::uint32_t> all;
    for (const auto& part : drawn)
        all.insert(all.end(), part.begin(), part.end());
    CMersenneTwisterRandomNumberGenerator alone;
    alone.seed(1u);
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < threads * draws; ++i)
        expected.push_back(alone.next());
    // Which thread gets which output is a matter of timing, so only the sorted collections can be
    // compared. A lost or doubled output among the 20000 would make them differ.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

TEST(HexText, DecodesPairsFromAnOffset) {
    const P<CMemoryBlock> block = makeP<CMemoryBlock>(1, "\x11");
    // The block ends up with the offset plus one byte per pair: 2 + 2 = 4. Byte 0 survives, and
    // byte 1, in the gap, is left unchecked.
    hexToBytes(String("0aFF"), *block, 2);
    ASSERT_EQ(block->getSize(), 4);
    EXPECT_EQ(block->getData()[0], 0x11);
    EXPECT_EQ(block->getData()[2], 0x0A);
    EXPECT_EQ(block->getData()[3], 0xFF);
    // An odd last digit is dropped, and the block shrinks to the one decoded byte.
    hexToBytes(String("abc"), *block, 0);
    ASSERT_EQ(block->getSize(), 1);
    EXPECT_EQ(block->getData()[0], 0xAB);
    // Without digits the size is still set, to the offset alone.
    hexToBytes(String(""), *block, 3);
    EXPECT_EQ(block->getSize(), 3);
    try {
        hexToBytes(String("7f0g"), *block, 0);
        ADD_FAILURE() << "a bad digit was accepted";
    } catch (const CParseError& error) {
        EXPECT_EQ(printable(error.getMessage()), "Error parsing hex data.");
        // Decoding runs from left to right, so the size is already set and the first pair stored
        // when the "g" is met.
        EXPECT_EQ(block->getSize(), 2);
        EXPECT_EQ(block->getData()[0], 0x7F);
    }
}

TEST(HexText, RefusesOffsetsWithoutAPlaceInTheBlock) {
    const P<CMemoryBlock> block = makeP<CMemoryBlock>(4, "\x11\x22\x33\x44");
    // The resulting size alone would not reveal each bad offset: -1 plus two bytes is 1. INT32_MAX
    // plus two does not fit into 32 bits.
    for (std::int32_t offset : {-1, -4, INT32_MIN, INT32_MAX})
        EXPECT_THROW(hexToBytes(String("aabb"), *block, offset), CInvalidArgError) << offset;
    ASSERT_EQ(block->getSize(), 4) << "the block is left as it was";
    EXPECT_EQ(block->getData()[0], 0x11);
    EXPECT_EQ(block->getData()[3], 0x44);
}

TEST(HexText, EncodesLowerCaseDigits) {
    // The length is given, so the leading zero byte is encoded instead of ending the input.
    EXPECT_EQ(printable(bytesToHex("\x00\xAB\x7F", 3)), "00ab7f");
    EXPECT_EQ(printable(bytesToHex(nullptr, 0)), "");
}
